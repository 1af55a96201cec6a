#pragma once

#include "helicopter/HingedChain.h"

namespace rotavo {

class UfoBeam;

// A suction tube: a short hose of hinged pieces under the helicopter, drawn as a line, with a
// head whose tractor beam sucks people up while the helicopter carries nobody. The first one
// to touch the head grabs it; suction stops until they are saved or let go.
class VacuumTube : public HingedChain {
public:
    // The hose does not grow with ladder upgrades.
    static constexpr int HOSE_PIECES = 3;

    platform::TemplateRef hosePiece;
    platform::TemplateRef vacuumHead;
    platform::Ref<UfoBeam> beam;
    bool sucking = true;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ScalePieces();
    // Suction follows the helicopter's carrying: on while it carries nobody.
    void ChangeState(bool suck);
};

}  // namespace rotavo
