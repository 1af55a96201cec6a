#pragma once

#include <string_view>

#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "progress/Rotavo.h"
#include "rescue/Human.h"
#include "support/EngineTest.h"

namespace rotavo::test {

// A headless engine with a main camera at the origin (half height 5 units, so the helicopter at
// the origin sits in the middle of the 1280 x 720 screen), a fresh player state and no input held.
class HelicopterTest : public EngineTest {
protected:
    static constexpr float G = 9.81f;
    static constexpr float STEP = platform::Time::FIXED_DELTA_TIME;

    HelicopterTest();
    ~HelicopterTest() override;

    // A helicopter with a "Body" child (fuselage scale 0.8), an engine sound that waits for the
    // first steering, a body of `mass`, a collider and the scheme; it starts on the next frame.
    template <class Scheme = SimpleRotavoControls>
    PlayerLogic& MakeHelicopter(platform::Vector2 position = {},
                                platform::RigidbodyType2D type = platform::RigidbodyType2D::Dynamic,
                                float mass = 1.f) {
        platform::GameObject& root = HelicopterObject(position, type, mass);
        root.AddComponent<Scheme>();
        return root.AddComponent<PlayerLogic>();
    }
    template <class Scheme = SimpleRotavoControls>
    static Scheme& SchemeOf(const PlayerLogic& helicopter) {
        return *helicopter.GetComponent<Scheme>();
    }
    static platform::Rigidbody2D& BodyOf(const PlayerLogic& helicopter) {
        return *helicopter.RigidBody();
    }
    // An object with the tag at x (the raft is tagged "Raft").
    platform::GameObject& Marker(const char* tag, float x, float y = 0.f);
    // A person to rescue, tagged "Ukko", standing still at x.
    Human& Person(float x, float y = 0.f);
    // Makes the catalogue's model the selected one and returns it for its upgrade levels.
    static Rotavo& SelectModel(std::string_view id);
    // Root objects of the scene with the name (effects are counted by it).
    static int CountNamed(std::string_view name);
    // Presses (or releases) a key and runs the frame that sees it.
    void Press(platform::KeyCode key);
    void Release(platform::KeyCode key);

    platform::Camera* camera = nullptr;

private:
    platform::GameObject& HelicopterObject(platform::Vector2 position,
                                           platform::RigidbodyType2D type, float mass);
};

}  // namespace rotavo::test
