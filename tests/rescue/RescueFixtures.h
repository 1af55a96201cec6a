#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "rescue/Human.h"

namespace rotavo::test {

// A person as the templates build one (scale 5, a body, a collider, "GroundCheck" and "Head"),
// wearing one look allowed in every level; it starts on the next frame.
Human& MakePerson(platform::Vector2 position);
// A wide static floor on the "Ground" layer whose top is at `top`.
platform::GameObject& MakeGround(float top);
// A trigger box tagged "Sea" with its top at `top`.
platform::GameObject& MakeSeaZone(float top);

}  // namespace rotavo::test
