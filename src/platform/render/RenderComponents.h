#pragma once

namespace rotavo::platform {

// Registers the render component kinds for content ("Camera", "SpriteRenderer", "MeshFilter",
// "MeshRenderer", "LineRenderer", "TrailRenderer", "ParticleEmitter", "Animator") and the asset
// kinds content validation checks ("sprite", "sortingLayer", "animation"). Call once at start.
void RegisterRenderComponents();

}  // namespace rotavo::platform
