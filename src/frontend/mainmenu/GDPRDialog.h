#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The data-consent question of the first start: yes is kept and the menu starts over without
// it; no ends the game.
class GDPRDialog : public platform::Component {
public:
    void Reflect(platform::Fields& fields) override;

    void OnClickYes();
    void OnClickNo();
};

}  // namespace rotavo
