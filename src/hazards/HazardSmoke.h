#pragma once

namespace rotavo {

namespace platform {
class GameObject;
class TemplateRef;
class Transform;
}  // namespace platform

// The smoke of a wrecked hazard: the template made a child of `owner` at its position and
// rotation, at `scale` times its own size. Null when the template is missing.
platform::GameObject* AttachSmoke(const platform::TemplateRef& smoke, platform::Transform& owner,
                                  float scale = 1.f);

}  // namespace rotavo
