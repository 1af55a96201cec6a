#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

class AchievementList;
class LeaderboardContent;

// The game's own screen for the game services over the menu: the leaderboards of the three
// levels, or the achievements page by page. CLOSE or the back key leaves it.
class GameServicesView : public platform::Component {
public:
    enum class Content { LEADERBOARDS, ACHIEVEMENTS };

    platform::Ref<platform::ui::Text> title;
    // Says who is signed in.
    platform::Ref<platform::ui::Text> userText;
    // The two pages; the one shown is filled anew each time the view opens.
    platform::Ref<platform::GameObject> leaderboardsPage;
    platform::Ref<platform::GameObject> achievementsPage;
    std::vector<platform::Ref<LeaderboardContent>> leaderboards;
    platform::Ref<AchievementList> achievementList;

    void Reflect(platform::Fields& fields) override;

    void Show(Content content);
    void Close();
    bool IsOpen() const;
    Content Showing() const { return content_; }

private:
    Content content_ = Content::LEADERBOARDS;
};

}  // namespace rotavo
