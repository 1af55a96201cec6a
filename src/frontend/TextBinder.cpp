/*
 * Builds the text from the template and the bound value on each refresh. It starts from the
 * template and not from the shown text, whose markers are already gone.
 */
#include "frontend/TextBinder.h"

#include "platform/engine/Logger.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"

namespace rotavo {

using namespace platform;

namespace {

std::string ReplaceMarkers(std::string text, const std::string& value) {
    constexpr std::string_view MARKER = "{}";
    // The search goes on behind the inserted value, so a value that itself contains "{}" is not
    // expanded again and the loop ends. "{}/{}" with "7" becomes "7/7".
    for (size_t at = text.find(MARKER); at != std::string::npos;
         at = text.find(MARKER, at + value.size()))
        text.replace(at, MARKER.size(), value);
    return text;
}

}  // namespace

void TextBinder::Reflect(Fields& fields) {
    PropertySolver::Reflect(fields);
    fields.Field("template", textTemplate);
}

void TextBinder::Refresh() {
    // The flag is set whether or not a text is found, so a missing one is logged once and not on
    // every refresh.
    if (!lookedForText) {
        lookedForText = true;
        text = GetComponent<ui::Text>();
        if (!text) Logger::Warning("TextBinder on \"" + gameObject().Name() + "\" has no Text");
    }
    if (!text) return;
    std::string pattern = localized ? Localization::Get(textTemplate) : textTemplate;
    if (pattern.empty()) return;
    // A value that cannot be read leaves the text as it was; the solver has said why.
    if (std::optional<std::string> value = GetStringValue())
        text->text = ReplaceMarkers(std::move(pattern), *value);
}

}  // namespace rotavo
