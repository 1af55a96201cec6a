#include "frontend/mainmenu/GameServicesView.h"

#include <string>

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
    fields.Operation("Close", [this] { Close(); });
}

void GameServicesView::Show(Content content) {
    content_ = content;
    if (ui::Text* text = title.Get())
        text->localizationKey = content == Content::LEADERBOARDS ? "ui.services.leaderboards"
                                                                 : "ui.services.achievements";
    if (ui::Text* text = userText.Get()) {
        std::string line = Localization::Get("ui.services.signedInAs");
        if (size_t marker = line.find("{}"); marker != std::string::npos)
            line.replace(marker, 2, GameServices::LocalUserName());
        text->text = line;
    }
    gameObject().SetActive(true);
}

void GameServicesView::Close() {
    gameObject().SetActive(false);
}

bool GameServicesView::IsOpen() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace rotavo
