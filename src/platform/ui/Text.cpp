/*
 * Draws a text by caching a rendered texture and placing it in the element's rectangle. Refresh
 * gathers everything the texture depends on into a Shape and calls Rebuild when that differs from
 * the last one; Rebuild wraps the lines, then rasterizes them. Lines, TextSize and Draw all pass
 * through Refresh, so they agree on the current content.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/localization/Localization.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRasterizer.h"

namespace rotavo::platform::ui {

void Text::Reflect(Fields& fields) {
    Graphic::Reflect(fields);
    fields.Field("text", text);
    fields.Field("localizationKey", localizationKey);
    fields.Field("fontSize", fontSize, Range{1.0, 1000.0});
    fields.Field("fontStyle", fontStyle);
    fields.Field("alignment", alignment);
    fields.Field("wrap", wrap);
}

std::string Text::DisplayedText() const {
    return localizationKey.empty() ? text : Localization::Get(localizationKey);
}

void Text::Refresh() {
    pixelScale_ = PixelScale();
    Shape shape;
    shape.text = DisplayedText();
    // The font is rendered in screen pixels: size 24 at scale 1.5 gives 36. The minimum of 1
    // covers tiny scales.
    shape.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale_)));
    shape.style = fontStyle;
    shape.alignment = HorizontalFraction(alignment);
    // Whole pixels keep tiny size changes from forcing a rebuild; 0 tells TextLayout not to wrap.
    shape.wrapWidth = wrap ? std::floor(rectTransform().Size().x * pixelScale_) : 0.f;
    // Text with nothing drawn had no font: look again, it may be there now.
    bool blank = !texture_ && !shape.text.empty();
    if (!rendered_ || blank || !(shape == shape_)) Rebuild(std::move(shape));
}

void Text::Rebuild(Shape shape) {
    // Stored first, because the measuring lambda reads the style and size from shape_.
    shape_ = std::move(shape);
    rendered_ = true;
    auto measure = [this](std::string_view line) {
        return TextRasterizer::MeasureWidth(line, shape_.style, shape_.pixelSize);
    };
    lines_ = shape_.text.empty() ? std::vector<std::string>{}
                                 : TextLayout::Wrap(shape_.text, shape_.wrapWidth, measure);
    texture_ = TextRasterizer::Render(lines_, shape_.style, shape_.pixelSize, shape_.alignment);
}

const std::vector<std::string>& Text::Lines() {
    Refresh();
    return lines_;
}

Vector2 Text::TextSize() {
    Refresh();
    if (!texture_) return {};
    return Vector2{static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())} /
           pixelScale_;
}

void Text::Draw() {
    // Must come before the texture test, as it refreshes texture_ and pixelScale_.
    Vector2 size = TextSize();
    if (!texture_) return;
    Rect area = rectTransform().LocalRect();
    // A block 100 wide in an area 200 wide starts 50 in when centred. A block taller than its area
    // gets a negative offset, so upper alignment overflows at the bottom.
    Rect block{area.x + (area.width - size.x) * HorizontalFraction(alignment),
               area.y + (area.height - size.y) * VerticalFraction(alignment), size.x, size.y};
    DrawQuad(texture_, nullptr, block, {0.f, 0.f}, {1.f, 1.f}, true);
}

}  // namespace rotavo::platform::ui
