#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

namespace rotavo::platform {

// Draws the mesh of the MeshFilter on its object, coloured by the material (and the mesh's vertex
// colours), textured by the material's main texture, else by `sprite`, else flat. Texture
// coordinates outside 0..1 are held at the texture's edge (no tiling).
class MeshRenderer : public Renderer {
public:
    SpriteRef sprite;

    void Reflect(Fields& fields) override;
    void Submit(DrawList& list) const override;

private:
    mutable const void* reportedMesh_ = nullptr;  // a broken mesh is told once
};

}  // namespace rotavo::platform
