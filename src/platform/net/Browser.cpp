/*
 * Checks that an address is a plain web address and hands it to an opener, which is SDL's unless
 * SetOpener has installed another. The check comes before the opener is called, so a replacement
 * opener sees only addresses that passed it.
 */
#include "platform/net/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

bool SystemOpen(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Logger::Warning("Could not open \"" + address + "\": " + SDL_GetError());
    return false;
}

// A static inside the function is set up on first use, and the returned reference lets SetOpener
// replace it in place.
Browser::Opener& CurrentOpener() {
    static Browser::Opener opener = SystemOpen;
    return opener;
}

// `prefix` in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, as std::equal would otherwise read past the end of a
    // shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               // The cast matters for bytes above 0x7f: std::tolower is undefined for negative
               // values other than EOF.
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

}  // namespace

bool Browser::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithIgnoringCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithIgnoringCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    // A host must follow, and no blank or control character may split the address in two.
    return !rest.empty() && rest.front() != '/' &&
           std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool Browser::OpenURL(std::string_view address) {
    if (!IsWebAddress(address)) {
        Logger::Warning("Refused to open \"" + std::string(address) +
                        "\": only http and https addresses are opened");
        return false;
    }
    return CurrentOpener()(std::string(address));
}

void Browser::SetOpener(Opener opener) {
    CurrentOpener() = opener ? std::move(opener) : Opener(SystemOpen);
}

}  // namespace rotavo::platform
