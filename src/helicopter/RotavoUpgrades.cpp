/*
 * Matches a part to the selected model by the id on the root of its hierarchy, and sizes chains
 * accordingly.
 */
#include "helicopter/RotavoUpgrades.h"

#include "platform/engine/GameObject.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/RotavoModel.h"

namespace rotavo {

using namespace platform;

const Rotavo* RotavoUpgrades::SelectedModelOf(GameObject& part) {
    const auto* model = part.transform().Root().gameObject().GetComponent<RotavoModel>();
    const Rotavo& selected = GlobalPlayerState::Instance().SelectedRotavo();
    return model && model->rotavoId == selected.Id() ? &selected : nullptr;
}

// A Ladder value of 2 gives 5 + 2 = 7 pieces; without a match it stays 5.
int RotavoUpgrades::ChainLength(GameObject& part) {
    const Rotavo* model = SelectedModelOf(part);
    return BASE_CHAIN_PIECES + (model ? model->Ladder : 0);
}

}  // namespace rotavo
