#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rotavo::platform {

// Opens web pages in the player's browser.
class Browser {
public:
    using Opener = std::function<bool(const std::string& address)>;

    // Only http and https addresses are opened: an address from a settings file must never run
    // a program or open a local file. False, with a warning, for anything else or when the
    // system could not open it.
    static bool OpenURL(std::string_view address);
    static bool IsWebAddress(std::string_view address);

    // Tests catch the addresses instead of starting a browser; an empty opener puts the
    // system's back.
    static void SetOpener(Opener opener);
};

}  // namespace rotavo::platform
