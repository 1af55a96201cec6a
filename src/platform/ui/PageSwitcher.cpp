/*
 * Start-up, direct calls and the three operations all go through ShowPage, which wraps the index
 * and then sets the active state of each page object.
 */
#include "platform/ui/PageSwitcher.h"

#include "platform/engine/GameObject.h"

namespace rotavo::platform::ui {

void PageSwitcher::Reflect(Fields& fields) {
    fields.Field("pages", pages);
    fields.Field("page", page_, Range::NON_NEGATIVE);
    fields.Operation("NextPage", [this] { NextPage(); });
    fields.Operation("PreviousPage", [this] { PreviousPage(); });
    fields.Operation("FirstPage", [this] { ShowPage(0); });
}

void PageSwitcher::Awake() {
    ShowPage(page_);
}

void PageSwitcher::ShowPage(int index) {
    int count = static_cast<int>(pages.size());
    if (count == 0) return;
    // In C++ -1 % 3 is -1, so adding count and wrapping again gives page 2.
    page_ = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i)
        if (GameObject* object = pages[static_cast<size_t>(i)].Get()) object->SetActive(i == page_);
}

}  // namespace rotavo::platform::ui
