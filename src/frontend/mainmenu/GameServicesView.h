#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// The game's own screen for the game services' leaderboards and achievements, over the menu.
// Until there are boards and achievements to list it says so; CLOSE or the back key leaves it.
class GameServicesView : public platform::Component {
public:
    enum class Content { LEADERBOARDS, ACHIEVEMENTS };

    platform::Ref<platform::ui::Text> title;
    // Says who is signed in.
    platform::Ref<platform::ui::Text> userText;

    void Reflect(platform::Fields& fields) override;

    void Show(Content content);
    void Close();
    bool IsOpen() const;
    Content Showing() const { return content_; }

private:
    Content content_ = Content::LEADERBOARDS;
};

}  // namespace rotavo
