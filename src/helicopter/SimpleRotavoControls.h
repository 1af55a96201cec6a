#pragma once

#include "helicopter/ControlScheme.h"
#include "platform/engine/Math.h"

namespace rotavo {

class TutorialScene;
class VirtualJoystick;

// The default scheme: hold the pointer (a finger) where the helicopter should fly, or steer with
// the "Horizontal" and "Vertical" axes on a desktop. A tap on the helicopter, Space, V or a
// controller's A toggles the tool switch. A player who chose the on-screen stick steers with it,
// and the keys and a controller still steer while it is centred. Hover force cancels the weight of
// the whole helicopter; steering adds a force whose strength grows with the engine power.
class SimpleRotavoControls : public ControlScheme {
public:
    // Share of the weight that steering always adds, whatever the engine.
    static constexpr float BASE_STEERING_RATIO = 0.75f;

    float enginerPowerRatio = 1.f;
    int baseEnginePower = 0;
    // Radius, in screen fractions, of the tap zone around the helicopter.
    float actionZone = 0.1f;
    platform::Vector2 hoverForce;
    float moveForceMagnitude = 0.f;
    platform::Vector2 moveDirection;
    float h = 0.f;
    float v = 0.f;
    // The tool switch (the winch reads it).
    bool isActionActive = false;
    // The on-screen stick, when the scene has one.
    platform::Ref<VirtualJoystick> virtualJoystick;
    // Set in the tutorial scene, which decides when the pointer may steer.
    bool tutorialMode = false;
    platform::Ref<TutorialScene> tutorial;

    void Reflect(platform::Fields& fields) override;
    bool ReadControls() override;
    void MovePlayer() override;
    void OnStart() override;

    // The keys and a controller alone: the tool switch and the axes; true when the axes steer.
    // A scheme that steers by pointer otherwise hands them to this one.
    bool ReadKeysAndPad();
    // The player chose the on-screen stick and the scene has one.
    bool StickSteers() const;
    // The pointer at `screen` (pixels) is on the helicopter, where it does not steer; pressing
    // there switches the tool.
    bool TapOnHelicopter(platform::Vector2 screen);

private:
    // The selected model's engine level when this helicopter shows it, else 0.
    int EngineUpgradeLevel() const;
    void SwitchToolOnKeys();
    // The axes, on platforms played with a controller; true when they steer.
    bool ReadAxes();
};

}  // namespace rotavo
