#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextOptions.h"

namespace rotavo::platform::ui {

// A text in its element's rectangle, in DejaVu Sans. With a `localizationKey` it shows that
// key's text in the current language (and follows a change of language) instead of `text`.
// The text is rendered once, at the screen's resolution, and again only when what it shows, its
// size, style or wrapping width changes; its colour is applied when drawn.
class Text : public Graphic {
public:
    std::string text;
    std::string localizationKey;
    int fontSize = 24;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines to fit the rectangle's width; beyond its height text overflows

    void Reflect(Fields& fields) override;

    std::string DisplayedText() const;
    // The lines as drawn now.
    const std::vector<std::string>& Lines();
    // The drawn block of lines in canvas units.
    Vector2 TextSize();

    void Draw() override;

private:
    struct Shape {
        std::string text;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        float alignment = 0.f;
        float wrapWidth = 0.f;
        bool operator==(const Shape&) const = default;
    };
    void Rebuild(Shape shape);
    void Refresh();

    Shape shape_;
    bool rendered_ = false;
    std::vector<std::string> lines_;
    std::shared_ptr<Texture> texture_;
    float pixelScale_ = 1.f;
};

}  // namespace rotavo::platform::ui
