#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The credits: who made the game and what it is built on; back (or the back key) returns to the
// settings.
class CreditsMenu : public platform::Component {
public:
    platform::Ref<platform::GameObject> backButton;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void BackToGonfigureMenu();
};

}  // namespace rotavo
