#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class SelectRotavo;

namespace platform::ui {
class Text;
}

// The rank the model on display asks for, in red while the player's rank is lower.
class RequiredRank : public platform::Component {
public:
    void Start() override;
    void Update() override;

private:
    platform::Ref<SelectRotavo> selectRotavo;
    platform::Ref<platform::ui::Text> text;
};

}  // namespace rotavo
