#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// The game services' achievements, a page of rows at a time: each row (from `rowTemplate`, with
// the texts "Title", "Description" and "Status" and the image "Icon") shows an achievement,
// unlocked ones bright with their date, locked ones dimmed. Buttons page with the operations
// "NextPage" and "PreviousPage" (both wrap around).
class AchievementList : public platform::Component {
public:
    platform::TemplateRef rowTemplate;
    int rowsPerPage = 7;
    float rowHeight = 60.f;
    platform::Ref<platform::ui::Text> pageText;     // "1 / 4"
    platform::Ref<platform::ui::Text> summaryText;  // "3 OF 28 UNLOCKED"
    platform::Color lockedColor{1.f, 1.f, 1.f, 0.45f};

    void Reflect(platform::Fields& fields) override;

    // Rebuilds the current page from what the services keep now.
    void Refresh();
    void ShowPage(int page);
    int Page() const { return page_; }
    int PageCount() const;

private:
    int page_ = 0;
};

}  // namespace rotavo
