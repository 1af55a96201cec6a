#include "progress/ProgressComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "progress/PersistentToggle.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterProgressComponents() {
    ComponentRegistry::Register<PersistentToggle>("PersistentToggle");
}

}  // namespace rotavo
