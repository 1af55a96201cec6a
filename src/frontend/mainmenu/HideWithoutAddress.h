#pragma once

#include "frontend/mainmenu/WebLinks.h"
#include "platform/engine/Component.h"

namespace rotavo {

// Hides a link button when the build has no address for its page.
class HideWithoutAddress : public platform::Component {
public:
    WebLinks::Link link = WebLinks::Link::WEB;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
};

}  // namespace rotavo
