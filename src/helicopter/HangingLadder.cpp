/*
 * Hangs rungs through HingedChain::HangPieces with a fixed half length of 0.125, then picks out
 * the top hinge and tags the bottom rung. With no rungs made, the ladder comes back empty and
 * firstJoint unset.
 */
#include "helicopter/HangingLadder.h"

#include "helicopter/HingedChain.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/HingeJoint2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

HangingLadder HangingLadder::Build(const Template& rung, GameObject& anchor, Rigidbody2D& hangFrom,
                                   int count) {
    HangingLadder ladder;
    ladder.rungs = HingedChain::HangPieces(rung, anchor.transform(), hangFrom, count, RUNG_TOP.y);
    if (ladder.rungs.empty()) return ladder;
    ladder.firstJoint = ladder.rungs.front()->GetComponent<HingeJoint2D>();
    ladder.rungs.back()->SetTag(Constants::TAG_LADDER);
    return ladder;
}

}  // namespace rotavo
