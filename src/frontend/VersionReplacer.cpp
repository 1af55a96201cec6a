/*
 * Fills the version into the object's text at start.
 */
#include "frontend/VersionReplacer.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rotavo {

// The search resumes behind the inserted version, so inserted text is never searched again. A text
// without the placeholder comes back unchanged.
std::string VersionReplacer::Replace(std::string text, std::string_view version) {
    for (std::size_t at = text.find(PLACEHOLDER); at != std::string::npos;
         at = text.find(PLACEHOLDER, at + version.size()))
        text.replace(at, PLACEHOLDER.size(), version);
    return text;
}

void VersionReplacer::Start() {
    if (replaced) return;
    auto* text = gameObject().GetComponent<platform::ui::Text>();
    if (!text) return;
    text->text = Replace(text->text, ROTAVO_VERSION);
    // Set only after the text was written; without a text component it stays false.
    replaced = true;
}

}  // namespace rotavo
