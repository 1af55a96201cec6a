/*
 * Turns an effect message into a call of the matching virtual method on each receiver of the
 * target. The calls run one after another within Send, so the reactions are done when it returns.
 */
#include "hazards/EffectReceiver.h"

#include <vector>

#include "platform/engine/GameObject.h"

namespace rotavo {

void EffectReceiver::Send(platform::GameObject& target, EffectMessage message) {
    // Taken first: a receiver may add components to its object while it reacts.
    std::vector<EffectReceiver*> receivers = target.GetComponents<EffectReceiver>();
    // A receiver added during the loop is not in the list and misses this message.
    for (EffectReceiver* receiver : receivers) {
        // A new message needs a case here and a method with an empty default, or receivers never
        // hear of it.
        switch (message) {
            case EffectMessage::EXPLOSION:
                receiver->ApplyExplosionEffect();
                break;
            case EffectMessage::BURNED:
                receiver->ApplyBurnedEffect();
                break;
            case EffectMessage::SAWBLADE:
                receiver->ApplySawbladeEffect();
                break;
            case EffectMessage::EMP:
                receiver->ApplyEmpEffect();
                break;
        }
    }
}

}  // namespace rotavo
