#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rotavo::platform::ui {

// Breaks text into lines: at every line feed, and, with a width, between words so that each line
// fits; a word wider than the whole width is broken between its characters (UTF-8 aware).
class TextLayout {
public:
    // The width of a run of text, in the same unit as the wrapping width.
    using Measure = std::function<float(std::string_view text)>;

    // maxWidth <= 0: no wrapping, only the line feeds break.
    static std::vector<std::string> Wrap(std::string_view text, float maxWidth,
                                         const Measure& measure);
};

}  // namespace rotavo::platform::ui
