/*
 * Exchanges text with the desktop's clipboard through SDL, once SDL's video part is known to be
 * running.
 */
#include "platform/system/Clipboard.h"

#include <SDL.h>

namespace rotavo::platform {

bool Clipboard::SetText(std::string_view text, std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (error) *error = "no display to hold the clipboard";
        return false;
    }
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

std::optional<std::string> Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL hands over ownership of its buffer, so the text is copied before SDL_free.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace rotavo::platform
