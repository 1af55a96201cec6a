#pragma once

#include <optional>
#include <string>

namespace rotavo {

// MIME types of what is shared.
struct MimeType {
    static constexpr const char* IMAGE = "image/*";
};

// Hands a text (and a file) to the system's sharing. Phones open their share sheet; the desktop
// has none, so the text goes to the clipboard and the file stays where it is for the player to
// attach.
class NativeShare {
public:
    struct Result {
        bool copied = false;   // the text is on the clipboard
        std::string error;     // why not
        std::string filePath;  // the file shared with it; empty for none
    };

    static Result Share(const std::string& title, const std::string& text,
                        const std::string& filePath, const std::string& mimeType);

private:
    static Result DoShare(const std::optional<std::string>& subject, const std::string& title,
                          const std::string& text, const std::string& filePath,
                          const std::string& mimeType);
};

}  // namespace rotavo
