#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rotavo::nrbf {

// The primitive types of the format, with their wire codes (4 is unused by the format).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// True for the codes above; Null (17) and String (18) are not primitive values.
bool IsPrimitiveType(std::uint8_t code);
const char* PrimitiveTypeName(PrimitiveType type);
// The decimal text the format allows: an optional minus, digits, optionally a point and digits.
bool IsDecimalText(const std::string& text);
// Bytes a value of the type takes on the wire; 0 for the variable-length Char and Decimal.
std::size_t FixedSize(PrimitiveType type);

// One primitive value. Integers, floats, characters and dates keep their exact bits so a value
// read from a file is written back unchanged; a decimal keeps the text the format stores it as.
class Primitive {
public:
    static Primitive Boolean(bool value);
    static Primitive Byte(std::uint8_t value);
    // A single UTF-16 unit, as the runtime's characters are; surrogates have no UTF-8 form.
    static Primitive Char(char32_t value);
    static Primitive Decimal(std::string text);
    static Primitive Double(double value);
    static Primitive Int16(std::int16_t value);
    static Primitive Int32(std::int32_t value);
    static Primitive Int64(std::int64_t value);
    static Primitive SByte(std::int8_t value);
    static Primitive Single(float value);
    // Ticks of 100 ns.
    static Primitive TimeSpan(std::int64_t ticks);
    // The 62-bit tick count and the 2-bit kind, as one 64-bit word.
    static Primitive DateTime(std::uint64_t ticksAndKind);
    static Primitive UInt16(std::uint16_t value);
    static Primitive UInt32(std::uint32_t value);
    static Primitive UInt64(std::uint64_t value);
    // For the reader: a value of a fixed-size type from its little-endian bits.
    static Primitive FromBits(PrimitiveType type, std::uint64_t bits);

    PrimitiveType Type() const { return type; }
    // The raw little-endian bits of fixed-size types, zero-extended.
    std::uint64_t Bits() const { return bits; }
    // Integers and booleans sign- or zero-extended as their type says, TimeSpan as ticks.
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const { return bits; }
    // Single and Double.
    double AsDouble() const;
    char32_t AsChar() const { return static_cast<char32_t>(bits); }
    bool AsBool() const { return bits != 0; }
    const std::string& DecimalText() const { return text; }

    bool operator==(const Primitive& other) const = default;

private:
    Primitive(PrimitiveType type, std::uint64_t bits, std::string text = {});

    PrimitiveType type;
    std::uint64_t bits;
    std::string text;
};

}  // namespace rotavo::nrbf
