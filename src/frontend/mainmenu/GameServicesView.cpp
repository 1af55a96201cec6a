/*
 * One view serves two kinds of content. Show records which is wanted, sets the heading and the
 * user line, switches the pages and has the lists of the visible one rebuild themselves. Close
 * only deactivates the object, so the content last shown is still reported by Showing.
 */
#include "frontend/mainmenu/GameServicesView.h"

#include <string>

#include "frontend/mainmenu/AchievementList.h"
#include "frontend/mainmenu/LeaderboardContent.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "services/gameservices/GameServices.h"

namespace rotavo {

using namespace platform;

void GameServicesView::Reflect(Fields& fields) {
    fields.Field("title", title);
    fields.Field("userText", userText);
    fields.Field("leaderboardsPage", leaderboardsPage);
    fields.Field("achievementsPage", achievementsPage);
    fields.Field("leaderboards", leaderboards);
    fields.Field("achievementList", achievementList);
    fields.Operation("Close", [this] { Close(); });
}

void GameServicesView::Show(Content content) {
    content_ = content;
    bool boards = content == Content::LEADERBOARDS;
    if (ui::Text* text = title.Get())
        text->localizationKey = boards ? "ui.services.leaderboards" : "ui.services.achievements";
    if (ui::Text* text = userText.Get()) {
        std::string line = Localization::Get("ui.services.signedInAs");
        // A translation without the marker is shown as it stands, without the user's name.
        if (size_t marker = line.find("{}"); marker != std::string::npos)
            line.replace(marker, 2, GameServices::LocalUserName());
        text->text = line;
    }
    gameObject().SetActive(true);
    // Both pages are switched on every call, since the other one may still be active from the last
    // showing.
    if (GameObject* page = leaderboardsPage.Get()) page->SetActive(boards);
    if (GameObject* page = achievementsPage.Get()) page->SetActive(!boards);
    if (boards) {
        for (const Ref<LeaderboardContent>& board : leaderboards)
            if (LeaderboardContent* list = board.Get()) list->Refresh();
    } else if (AchievementList* list = achievementList.Get()) {
        // Goes through ShowPage, not Refresh, so the list opens on its first page wherever it was
        // left.
        list->ShowPage(0);
    }
}

void GameServicesView::Close() {
    gameObject().SetActive(false);
}

bool GameServicesView::IsOpen() const {
    // Asks for the whole hierarchy: a view under an inactive parent does not count as open.
    return gameObject().ActiveInHierarchy();
}

}  // namespace rotavo
