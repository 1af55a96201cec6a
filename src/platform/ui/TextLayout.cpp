/*
 * Splits text into paragraphs at line feeds, then fills lines greedily with words while the
 * caller's measure says they fit. BreakWord cuts a word that is too wide by itself and hands its
 * last piece back as the start of the next line, so following words can join it.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace rotavo::platform::ui {

namespace {

// Bytes of the UTF-8 character starting at `lead` (1 for stray continuation bytes).
size_t CharacterLength(unsigned char lead) {
    // Tested from the highest range down: 0xE2 gives 3 and 0xC3 gives 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Splits a word that fits on no line into pieces that do (at least one character each).
void BreakWord(std::string_view word, float maxWidth, const TextLayout::Measure& measure,
               std::vector<std::string>& lines, std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = piece + std::string(word.substr(i, length));
        // The first character is accepted whatever its width, so the loop moves on even in a very
        // narrow space. At 10 units a character and a width of 30, "abcdefgh" gives "abc" and
        // "def", and "gh" is left in `rest`.
        if (!piece.empty() && measure(candidate) > maxWidth) {
            lines.push_back(std::move(piece));
            piece = std::string(word.substr(i, length));
        } else {
            piece = std::move(candidate);
        }
        i += length;
    }
    rest = std::move(piece);
}

void WrapParagraph(std::string_view paragraph, float maxWidth, const TextLayout::Measure& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;  // runs of blanks collapse
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The joined text is measured as a whole, so the blank between words counts. At 1 unit a
        // character and a width of 6, "aa bbb cc" becomes "aa bbb" and "cc".
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        // A moved-from string has unspecified content, so it is emptied explicitly.
        line.clear();
        if (measure(word) <= maxWidth)
            line = std::string(word);
        else
            BreakWord(word, maxWidth, measure, lines, line);
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> TextLayout::Wrap(std::string_view text, float maxWidth,
                                          const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Drops the carriage return of a Windows line ending.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0.f)
            WrapParagraph(paragraph, maxWidth, measure, lines);
        else
            lines.emplace_back(paragraph);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace rotavo::platform::ui
