/*
 * Registers the promotion components with the engine's registry, each under a string equal to its
 * class name, so that they can be found by that name.
 */
#include "services/promotion/PromotionComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "services/promotion/CrossPromo.h"
#include "services/promotion/CrossPromoDialog.h"
#include "services/promotion/PromotionManager.h"

namespace rotavo {

void RegisterPromotionComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<PromotionManager>("PromotionManager");
    ComponentRegistry::Register<CrossPromo>("CrossPromo");
    ComponentRegistry::Register<CrossPromoDialog>("CrossPromoDialog");
}

}  // namespace rotavo
