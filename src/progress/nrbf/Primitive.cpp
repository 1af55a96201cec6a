/*
 * Holds primitive values as a type tag plus a 64-bit pattern, or as text for Decimal, and answers
 * questions about the type codes. The factories zero-extend narrow values into the pattern, and
 * AsInt64 and AsDouble turn it back into a number according to the tag. Equality compares tag,
 * bits and text, so a value built here and the same value read from bytes must end up with the
 * same pattern.
 */
#include "progress/nrbf/Primitive.h"

#include <bit>
#include <utility>

namespace rotavo::nrbf {

bool IsPrimitiveType(std::uint8_t code) {
    // Code 4 is a gap inside the range and has to be refused, or a cast would yield an enum value
    // that no switch handles.
    return code >= 1 && code <= 16 && code != 4;
}

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    // Reached only for a value cast from an unlisted code.
    return "unknown";
}

std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            // The size of these two depends on the value, so callers must handle 0 before dividing
            // by it or reading that many bytes.
            return 0;
    }
    return 0;
}

bool IsDecimalText(const std::string& text) {
    // One index walks the whole text. For "-12.5" it starts at 1, stops at the point with two
    // digits counted, then counts one fraction digit and ends at the size. "-", ".5" and "5."
    // fail, as do a plus sign, an exponent or spaces.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i++] != '.') return false;
    std::size_t fraction = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    return fraction > 0 && i == text.size();
}

Primitive::Primitive(PrimitiveType type, std::uint64_t bits, std::string text)
    : type(type), bits(bits), text(std::move(text)) {}

Primitive Primitive::Boolean(bool value) {
    return {PrimitiveType::Boolean, value ? 1u : 0u};
}
Primitive Primitive::Byte(std::uint8_t value) {
    return {PrimitiveType::Byte, value};
}
Primitive Primitive::Char(char32_t value) {
    return {PrimitiveType::Char, value};
}
Primitive Primitive::Decimal(std::string text) {
    return {PrimitiveType::Decimal, 0, std::move(text)};
}
Primitive Primitive::Double(double value) {
    // Equality works on these bits, so 0.0 and -0.0 differ, while a NaN equals another with the
    // same bits.
    return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
}
Primitive Primitive::Int16(std::int16_t value) {
    // The cast to the unsigned type of the same width keeps the upper bits zero: -2 is held as
    // 0xFFFE. Widening it directly would sign-extend, and the value would no longer equal one read
    // from two bytes.
    return {PrimitiveType::Int16, static_cast<std::uint16_t>(value)};
}
Primitive Primitive::Int32(std::int32_t value) {
    return {PrimitiveType::Int32, static_cast<std::uint32_t>(value)};
}
Primitive Primitive::Int64(std::int64_t value) {
    return {PrimitiveType::Int64, static_cast<std::uint64_t>(value)};
}
Primitive Primitive::SByte(std::int8_t value) {
    return {PrimitiveType::SByte, static_cast<std::uint8_t>(value)};
}
Primitive Primitive::Single(float value) {
    return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
}
Primitive Primitive::TimeSpan(std::int64_t ticks) {
    return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}
Primitive Primitive::DateTime(std::uint64_t ticksAndKind) {
    return {PrimitiveType::DateTime, ticksAndKind};
}
Primitive Primitive::UInt16(std::uint16_t value) {
    return {PrimitiveType::UInt16, value};
}
Primitive Primitive::UInt32(std::uint32_t value) {
    return {PrimitiveType::UInt32, value};
}
Primitive Primitive::UInt64(std::uint64_t value) {
    return {PrimitiveType::UInt64, value};
}
Primitive Primitive::FromBits(PrimitiveType type, std::uint64_t bits) {
    // The bits are stored as given, so the caller must have zero-extended them and checked any
    // range the type has.
    return {type, bits};
}

std::int64_t Primitive::AsInt64() const {
    switch (type) {
        case PrimitiveType::SByte:
            // Narrowing brings the sign back before widening: 0xFE becomes -2.
            return static_cast<std::int8_t>(bits);
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(bits);
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(bits);
        default:
            // Narrower unsigned types are already zero-extended and stay non-negative. A UInt64 of
            // 2^63 or more comes out negative; AsUInt64 keeps it whole.
            return static_cast<std::int64_t>(bits);
    }
}

double Primitive::AsDouble() const {
    if (type == PrimitiveType::Single) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
    // No numeric conversion takes place: the bits of an Int32 of 1 would not come back as 1.0.
    return std::bit_cast<double>(bits);
}

}  // namespace rotavo::nrbf
