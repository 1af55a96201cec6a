#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rotavo::nrbf {

// Strings and characters of the format are UTF-8; a file with a broken sequence is damaged.
bool IsValidUtf8(std::string_view text);
// The length a sequence starting with this byte has, or 0 when no sequence starts with it.
std::size_t Utf8SequenceLength(std::uint8_t lead);
// The code point of one valid sequence.
char32_t DecodeUtf8(std::string_view sequence);
// Appends the sequence of a code point; false for a surrogate or a value past U+10FFFF.
bool AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace rotavo::nrbf
