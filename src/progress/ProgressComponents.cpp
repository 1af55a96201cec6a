/*
 * Ties the names used in content to the progress component classes; a new progress component needs
 * its own line here before content can name it.
 */
#include "progress/ProgressComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "progress/PersistentToggle.h"
#include "progress/TimerButton.h"
#include "progress/TimerCountdown.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterProgressComponents() {
    ComponentRegistry::Register<PersistentToggle>("PersistentToggle");
    ComponentRegistry::Register<TimerButton>("TimerButton");
    ComponentRegistry::Register<TimerCountdown>("TimerCountdown");
}

}  // namespace rotavo
