#pragma once

#include <string>

#include "frontend/PropertySolver.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// Writes a bound value into its object's text: every "{}" of the template becomes the value.
class TextBinder : public PropertySolver {
public:
    // Content name "template"; a localization key when `localized`.
    std::string textTemplate;

    void Reflect(platform::Fields& fields) override;

protected:
    void Refresh() override;

private:
    platform::Ref<platform::ui::Text> text;
    bool lookedForText = false;
};

}  // namespace rotavo
