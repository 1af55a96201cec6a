/*
 * Builds a ladder under this object in Awake and keeps its rungs in ladderPieces. The number of
 * rungs comes from RotavoUpgrades::ChainLength, as for the helicopter's own ladder. Without a rung
 * template or a body to hang from, it warns and ladderPieces is left alone.
 */
#include "helicopter/ExternalLadder.h"

#include "helicopter/HangingLadder.h"
#include "helicopter/RotavoUpgrades.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void ExternalLadder::Reflect(Fields& fields) {
    fields.Field("connectedBody", connectedBody);
    fields.Field("ladderRung", ladderRung);
}

void ExternalLadder::Awake() {
    const Template* rung = ladderRung.Get();
    Rigidbody2D* hangFrom = connectedBody.Get();
    if (!rung || !hangFrom) {
        Logger::Warning("External ladder \"" + gameObject().Name() +
                        "\" needs a rung and a body to hang from");
        return;
    }
    ladderPieces = HangingLadder::Build(*rung, gameObject(), *hangFrom,
                                        RotavoUpgrades::ChainLength(gameObject()))
                       .rungs;
}

}  // namespace rotavo
