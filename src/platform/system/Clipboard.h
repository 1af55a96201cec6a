#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rotavo::platform {

// The desktop's clipboard, for text. It needs the display: a run without one (headless without
// drawing) has no clipboard, and the calls say so.
class Clipboard {
public:
    // False, with the reason, when the text could not be put there.
    static bool SetText(std::string_view text, std::string* error = nullptr);
    // Nothing when there is no display or no text on the clipboard.
    static std::optional<std::string> GetText();
};

}  // namespace rotavo::platform
