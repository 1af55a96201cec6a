#pragma once

#include "helicopter/HingedChain.h"

namespace rotavo {

class Human;
class SimpleRotavoControls;
class VirtualButton;
class WinchHead;

// A winch: a rope of hinged pieces with a hook head at its end, drawn as a line through the
// pieces. The rope lets out while the action input lasts and takes itself in otherwise; every new
// action first drops what the hook, or a person on it, holds. The rope is as many whole pieces as
// its length needs, the hook held partway up the last one: reeling moves the hook along that
// piece and adds or takes away a piece at the end, and the rest of the rope stays as it hangs.
class WinchHook : public HingedChain {
public:
    enum class WinchState { REELING_IN, REELING_OUT };

    // The motor is heard only while the rope is between these shares of its length.
    static constexpr float MOTOR_MIN_EXTEND = 0.1f;
    static constexpr float MOTOR_MAX_EXTEND = 0.9f;

    platform::TemplateRef ropePiece;
    platform::TemplateRef hookHead;
    // Change of extendState per second.
    float speed = 1.f;
    WinchState state = WinchState::REELING_IN;
    platform::Ref<WinchHead> winchHead;
    // The person that grabbed last.
    platform::Ref<Human> human;
    platform::Ref<SimpleRotavoControls> controls;
    platform::Ref<VirtualButton> button;  // the on-screen action button, if any

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

    // A person has grabbed the hook.
    void OnGrab(Human& person);

private:
    // The action key is held, or the tool switch is on.
    bool ActionHeld() const;
    void Reel(bool action);
    void RunMotor();
    // Gives the rope the length extendState asks for.
    void FitLength();
    // Whole pieces a rope of that length (in pieces) needs.
    size_t PiecesFor(float length) const;
    void ShareWeight();
    // One more piece at the end of the rope, in line with the last.
    bool AddPiece();

    // Pieces of the rope let fully out, and the mass of each then.
    int fullPieces = 0;
    float pieceMass = 0.f;
    // The share of its full length the rope was last given.
    float shownExtend = 1.f;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::WinchHook::WinchState, "REELING_IN", "REELING_OUT");
