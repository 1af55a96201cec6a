#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo::platform::ui {

// Shows one of its pages at a time and hides the others: tabs, the pages of a help screen, the
// variants of a title. Buttons bind to its operations "NextPage" and "PreviousPage" (both wrap
// around) and "FirstPage"; the field "page" is the page shown (content sets the first).
class PageSwitcher : public Component {
public:
    std::vector<Ref<GameObject>> pages;

    void Reflect(Fields& fields) override;
    void Awake() override;

    int Page() const { return page_; }
    // Any index: it wraps around the pages.
    void ShowPage(int index);
    void NextPage() { ShowPage(page_ + 1); }
    void PreviousPage() { ShowPage(page_ - 1); }

private:
    int page_ = 0;
};

}  // namespace rotavo::platform::ui
