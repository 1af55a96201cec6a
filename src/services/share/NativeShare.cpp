/*
 * Shares by putting the text on the system clipboard. The file is neither opened nor copied: its
 * path goes back to the caller in the result, next to whether the copy worked and the error if it
 * did not.
 */
#include "services/share/NativeShare.h"

#include "platform/engine/Logger.h"
#include "platform/system/Clipboard.h"
#include "services/logging/Log.h"

namespace rotavo {

NativeShare::Result NativeShare::Share(const std::string& title, const std::string& text,
                                       const std::string& filePath, const std::string& mimeType) {
    return DoShare(std::nullopt, title, text, filePath, mimeType);
}

NativeShare::Result NativeShare::DoShare(const std::optional<std::string>& /*subject*/,
                                         const std::string& title, const std::string& text,
                                         const std::string& filePath, const std::string& mimeType) {
    Result result;
    // Set before the copy is tried, so the caller gets the path even when the clipboard fails.
    result.filePath = filePath;
    // A clipboard holds no title: the text is what a post needs.
    result.copied = platform::Clipboard::SetText(text, &result.error);
    if (result.copied)
        Log::Debug("Shared \"" + title + "\" to the clipboard, " + mimeType + " file: {}",
                   filePath);
    else
        platform::Logger::Warning("Unable to copy the share text to the clipboard: " +
                                  result.error);
    return result;
}

}  // namespace rotavo
