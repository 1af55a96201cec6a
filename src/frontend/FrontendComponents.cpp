#include "frontend/FrontendComponents.h"

#include "frontend/DisableByProperty.h"
#include "frontend/TextBinder.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

void RegisterFrontendComponents() {
    platform::ComponentRegistry::Register<TextBinder>("TextBinder");
    platform::ComponentRegistry::Register<DisableByProperty>("DisableByProperty");
}

}  // namespace rotavo
