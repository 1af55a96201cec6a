#include "frontend/FrontendComponents.h"

#include "frontend/DisableByProperty.h"
#include "frontend/FillByProperty.h"
#include "frontend/TextBinder.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

void RegisterFrontendComponents() {
    platform::ComponentRegistry::Register<TextBinder>("TextBinder");
    platform::ComponentRegistry::Register<DisableByProperty>("DisableByProperty");
    platform::ComponentRegistry::Register<FillByProperty>("FillByProperty");
}

}  // namespace rotavo
