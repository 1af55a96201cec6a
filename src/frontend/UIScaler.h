#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

// Scales the listed elements by one factor once, when it starts.
class UIScaler : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> uiElements;
    float scaleAmount = 1.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
};

}  // namespace rotavo
