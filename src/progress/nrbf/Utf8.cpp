/*
 * Checks, decodes and encodes UTF-8 one sequence at a time. IsValidUtf8 takes the length from the
 * lead byte, checks the following bytes and only then decodes, because DecodeUtf8 does no checking
 * of its own.
 */
#include "progress/nrbf/Utf8.h"

namespace rotavo::nrbf {

std::size_t Utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only begin overlong forms, and leads above F4
    // because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

char32_t DecodeUtf8(std::string_view sequence) {
    auto byte = [&](std::size_t i) {
        // Going through an unsigned byte prevents sign extension where char is signed.
        return static_cast<char32_t>(static_cast<std::uint8_t>(sequence[i]));
    };
    switch (sequence.size()) {
        case 1:
            return byte(0);
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            // E2 82 AC gives 0x2000, 0x80 and 0x2C, together U+20AC.
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
    }
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8SequenceLength(static_cast<std::uint8_t>(text[i]));
        // Tested before any following byte is read, so a sequence cut off at the end is refused
        // without reading past the text.
        if (length == 0 || text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        char32_t codePoint = DecodeUtf8(text.substr(i, length));
        // Overlong forms, surrogates and values past the last code point.
        static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by sequence length: E0 80 80 decodes to 0, below the 0x800 that three bytes
        // require.
        if (codePoint < SMALLEST[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
            codePoint > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

bool AppendUtf8(char32_t codePoint, std::string& out) {
    // Returns before anything is appended, so a refusal leaves the output unchanged.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return false;
    auto put = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead, the low six bits 0x29 into the
        // second byte.
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return true;
}

}  // namespace rotavo::nrbf
