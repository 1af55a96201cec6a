/*
 * Shows and hides the dialog by switching its own game object active or inactive, and registers
 * both operations by name, bound to this instance.
 */
#include "services/promotion/CrossPromoDialog.h"

#include "platform/engine/GameObject.h"

namespace rotavo {

void CrossPromoDialog::Reflect(platform::Fields& fields) {
    fields.Operation("OpenCrossPromoDialog", [this] { OpenCrossPromoDialog(); });
    fields.Operation("CloseCrossPromoDialog", [this] { CloseCrossPromoDialog(); });
}

void CrossPromoDialog::OpenCrossPromoDialog() {
    gameObject().SetActive(true);
}

void CrossPromoDialog::CloseCrossPromoDialog() {
    gameObject().SetActive(false);
}

}  // namespace rotavo
