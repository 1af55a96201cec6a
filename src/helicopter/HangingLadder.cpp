#include "helicopter/HangingLadder.h"

#include "helicopter/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

HangingLadder HangingLadder::Build(const Template& rung, GameObject& anchor, Rigidbody2D& hangFrom,
                                   int count) {
    HangingLadder ladder;
    Vector3 top = anchor.transform().Position();
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        // Each rung starts where its hinge holds it, so the chain hangs still from the start.
        float drop = RUNG_SPACING * (static_cast<float>(i) + 0.5f);
        GameObject* piece =
            Templates::Instantiate(rung, top - Vector3(0.f, drop, 0.f), 0.f, &anchor.transform());
        HingeJoint2D* hinge = piece ? piece->GetComponent<HingeJoint2D>() : nullptr;
        if (!hinge) {
            Logger::Warning("Ladder rung \"" + rung.AssetPath() + "\" has no hinge joint");
            if (piece) Destroy(*piece);
            break;
        }
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetAnchor(RUNG_TOP);
        if (i == 0) {
            hinge->SetConnectedBody(&hangFrom);
            hinge->SetConnectedAnchor(anchor.transform().LocalPosition().XY());
            ladder.firstJoint = hinge;
        } else {
            hinge->SetConnectedBody(previous);
            hinge->SetConnectedAnchor(RUNG_BOTTOM);
        }
        previous = piece->GetComponent<Rigidbody2D>();
        ladder.rungs.emplace_back(piece);
    }
    if (!ladder.rungs.empty()) ladder.rungs.back()->SetTag(Constants::TAG_LADDER);
    return ladder;
}

}  // namespace rotavo
