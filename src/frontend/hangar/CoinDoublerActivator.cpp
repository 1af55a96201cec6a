/*
 * Polls each frame whether coins are doubled and switches an indicator object to match. Since
 * nothing is pushed to it, a change of model or a timer running out shows at the next update.
 */
#include "frontend/hangar/CoinDoublerActivator.h"

#include "frontend/hangar/SelectRotavo.h"
#include "platform/engine/GameObject.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"

namespace rotavo {

using namespace platform;

void CoinDoublerActivator::Reflect(Fields& fields) {
    fields.Field("coinDoublerIndicator", coinDoublerIndicator);
    fields.Field("selectRotavo", selectRotavo);
}

void CoinDoublerActivator::Update() {
    GameObject* indicator = coinDoublerIndicator.Get();
    if (!indicator) return;
    const SelectRotavo* screen = selectRotavo.Get();
    // The displayed model may differ from the selected one, so either counts; without a hangar
    // screen, only the selection and the timer decide.
    bool doubled = (screen && screen->DisplayedRotavo && screen->DisplayedRotavo->CoinDoubler) ||
                   GlobalPlayerState::Instance().SelectedRotavo().CoinDoubler ||
                   Timers::GetRemaining(Timer::COIN_DOUBLER_AD) > 0;
    if (indicator->ActiveSelf() != doubled) indicator->SetActive(doubled);
}

}  // namespace rotavo
