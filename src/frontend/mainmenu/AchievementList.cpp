/*
 * Builds one page of achievement rows from a template and fills in the texts around them. The
 * paging operations go through ShowPage, which wraps the page number and calls Refresh. Refresh
 * throws the old rows away, creates the new ones from the catalogue and the locally kept unlocks,
 * then writes the summary and the page number. The page number is the only state kept between
 * calls; the rest is read anew.
 */
#include "frontend/mainmenu/AchievementList.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/achievements/AchievementUtil.h"
#include "services/gameservices/GameServices.h"
#include "services/gameservices/LocalAchievements.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr Range ROWS_PER_PAGE{1.0, 20.0};
constexpr Range ROW_HEIGHT{10.0, 400.0};

// The key's text with each "{}" replaced by the next value.
std::string Fill(const std::string& key, std::initializer_list<std::string> values) {
    std::string text = Localization::Get(key);
    size_t from = 0;
    for (const std::string& value : values) {
        size_t marker = text.find("{}", from);
        // Values left over once the markers run out are dropped.
        if (marker == std::string::npos) break;
        text.replace(marker, 2, value);
        // The search goes on behind the inserted value, so a "{}" inside a value is not taken for
        // the next marker.
        from = marker + value.size();
    }
    return text;
}

// Multiplies channel by channel: white with alpha 0.45 keeps the hue and only fades the graphic.
Color Tint(Color color, Color by) {
    return {color.r * by.r, color.g * by.g, color.b * by.b, color.a * by.a};
}

// Null when the path or the component is missing, so a template may leave out any of the texts.
template <typename T>
T* Child(GameObject& row, std::string_view path) {
    Transform* child = row.transform().Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void AchievementList::Reflect(Fields& fields) {
    fields.Field("rowTemplate", rowTemplate);
    fields.Field("rowsPerPage", rowsPerPage, ROWS_PER_PAGE);
    fields.Field("rowHeight", rowHeight, ROW_HEIGHT);
    fields.Field("pageText", pageText);
    fields.Field("summaryText", summaryText);
    fields.Field("lockedColor", lockedColor);
    fields.Operation("NextPage", [this] { ShowPage(page_ + 1); });
    fields.Operation("PreviousPage", [this] { ShowPage(page_ - 1); });
}

int AchievementList::PageCount() const {
    int count = static_cast<int>(AchievementUtil::AndroidIds().size());
    // Rounds up: with 7 rows a page, 28 entries make 34 / 7 = 4 pages and 29 make 5. An empty
    // catalogue still counts as one page, which keeps the modulo in ShowPage from dividing by
    // zero.
    return std::max(1, (count + rowsPerPage - 1) / rowsPerPage);
}

void AchievementList::ShowPage(int page) {
    // The remainder of a negative number is negative in C++, hence the added count: of 4 pages, -1
    // becomes 3 and 4 becomes 0.
    page_ = (page % PageCount() + PageCount()) % PageCount();
    Refresh();
}

void AchievementList::Refresh() {
    // The loop runs over a vector of its own, not over the live list of children.
    std::vector<Transform*> oldRows = transform().Children();
    for (Transform* child : oldRows) {
        // Hidden at once: the old rows would be drawn this frame, behind the new ones.
        child->gameObject().SetActive(false);
        Destroy(child->gameObject());
    }
    const auto& catalogue = AchievementUtil::AndroidIds();
    const LocalAchievements& kept = GameServices::Achievements();
    const Template* source = rowTemplate.Get();
    size_t first = static_cast<size_t>(page_ * rowsPerPage);
    // The last page may be short: with 7 a page and 10 entries, page 1 covers entries 7 to 9.
    size_t last = std::min(catalogue.size(), first + static_cast<size_t>(rowsPerPage));
    // Without a template no rows are made, but the summary and page texts below are still written.
    for (size_t i = first; source && i < last; ++i) {
        const AchievementUtil::Entry& entry = catalogue[i];
        GameObject* row = Templates::Instantiate(*source, &transform());
        row->SetName(entry.id);
        // Rows are stacked downwards from the first of this page, not of the catalogue: at height
        // 60 the third row sits at -120.
        if (auto* rect = row->GetComponent<ui::RectTransform>())
            rect->SetAnchoredPosition({0.f, -rowHeight * static_cast<float>(i - first)});
        bool unlocked = kept.IsUnlocked(entry.id);
        if (auto* title = Child<ui::Text>(*row, "Title")) title->localizationKey = entry.titleKey;
        if (auto* description = Child<ui::Text>(*row, "Description"))
            description->localizationKey = entry.descriptionKey;
        // The status is set as finished text, not as a key, because the unlock date has to be
        // filled in.
        if (auto* status = Child<ui::Text>(*row, "Status"))
            status->text = unlocked ? Fill("ui.services.unlockedOn", {kept.UnlockDate(entry.id)})
                                    : Localization::Get("ui.services.locked");
        // The tint multiplies the template's own colours, and since each refresh starts from new
        // rows, the dimming does not build up.
        if (!unlocked)
            for (auto* graphic : row->GetComponentsInChildren<ui::Graphic>())
                graphic->color = Tint(graphic->color, lockedColor);
    }
    // Counts over the whole catalogue, not just the page on show.
    size_t unlockedCount = std::count_if(catalogue.begin(), catalogue.end(),
                                         [&](const auto& e) { return kept.IsUnlocked(e.id); });
    if (ui::Text* text = summaryText.Get())
        text->text = Fill("ui.services.unlockedCount",
                          {std::to_string(unlockedCount), std::to_string(catalogue.size())});
    // Pages are counted from 0 inside and shown from 1.
    if (ui::Text* text = pageText.Get())
        text->text =
            Fill("ui.services.page", {std::to_string(page_ + 1), std::to_string(PageCount())});
}

}  // namespace rotavo
