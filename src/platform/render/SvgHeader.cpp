/*
 * Reads an SVG's size by searching its text for the first "<svg" and parsing up to three
 * attributes of that tag, without an XML parser. ReadSvgSize cuts the tag out, Attribute finds the
 * quoted values, and Pixels and ViewBoxSize turn them into numbers. A width or height that is
 * given wins, and the viewBox only fills in a missing one. The helpers work on views into the
 * caller's text, so the document must stay alive during the call.
 */
#include "platform/render/SvgHeader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace rotavo::platform {

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The value of `name="..."` (or '...') in the tag; nothing when it is not there.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // A match counts only as a whole name, with white space before it and "=" after it. Otherwise
    // the search goes on one character further.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;  // "width" inside "stroke-width"
        size_t p = at + name.size();
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may occur
        // inside.
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A length in pixels: a plain number or one in "px".
std::optional<float> Pixels(std::string_view text) {
    text = Trimmed(text);
    // "12px" becomes "12". "12 px" keeps its inner space, so the number does not reach the end of
    // the text and the check below refuses it.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    float value = 0.f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number, so "50%" and "2em" give nothing. The negated comparison
    // refuses NaN as well as zero and negative values.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.f))
        return std::nullopt;
    return value;
}

// The viewBox's width and height (its third and fourth numbers).
std::optional<std::pair<float, float>> ViewBoxSize(std::string_view text) {
    float numbers[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Numbers may be split by spaces, commas or both: "0 0 24,32" gives 24 by 32. Fewer than four
    // give nothing.
    for (float& number : numbers) {
        while (p < end && (IsSpace(*p) || *p == ',')) ++p;
        auto [next, error] = std::from_chars(p, end, number);
        if (error != std::errc()) return std::nullopt;
        p = next;
    }
    if (!(numbers[2] > 0.f) || !(numbers[3] > 0.f)) return std::nullopt;
    return std::pair{numbers[2], numbers[3]};
}

}  // namespace

std::optional<PixelSize> ReadSvgSize(std::string_view document) {
    size_t start = document.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = document.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    // Skips the four characters of "<svg" but keeps the white space after them, which Attribute
    // needs in front of the first name.
    std::string_view tag = document.substr(start + 4, end - start - 4);
    // Without white space here the tag is a bare "<svg>" or has a longer name that merely starts
    // with "svg".
    if (tag.empty() || !IsSpace(tag.front())) return std::nullopt;

    std::optional<std::string_view> widthText = Attribute(tag, "width");
    std::optional<std::string_view> heightText = Attribute(tag, "height");
    std::optional<std::string_view> viewBoxText = Attribute(tag, "viewBox");
    std::optional<std::pair<float, float>> viewBox =
        viewBoxText ? ViewBoxSize(*viewBoxText) : std::nullopt;
    std::optional<float> width = widthText ? Pixels(*widthText) : std::nullopt;
    std::optional<float> height = heightText ? Pixels(*heightText) : std::nullopt;
    // A length given in another unit is not a size we can tell from here.
    if ((widthText && !width) || (heightText && !height)) return std::nullopt;
    // Each side falls back on its own, with no scaling by the other: width="100" with viewBox="0 0
    // 50 20" gives 100 by 20.
    if (!width) {
        if (!viewBox) return std::nullopt;
        width = viewBox->first;
    }
    if (!height) {
        if (!viewBox) return std::nullopt;
        height = viewBox->second;
    }
    // Rounds up so that a part of a pixel still gets a whole one: 23.2 becomes 24, and 0.4 becomes
    // 1.
    return PixelSize{static_cast<int>(std::ceil(*width)), static_cast<int>(std::ceil(*height))};
}

}  // namespace rotavo::platform
