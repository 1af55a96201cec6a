#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace rotavo::nrbf::test {

// Hand-built streams for the reader: bytes, little-endian integers and length-prefixed strings.
class StreamBuilder {
public:
    StreamBuilder& Bytes(std::initializer_list<std::uint8_t> values) {
        data.insert(data.end(), values);
        return *this;
    }
    StreamBuilder& I32(std::int32_t value) {
        auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) data.push_back((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    StreamBuilder& String(const std::string& text) {
        std::size_t length = text.size();
        do {
            std::uint8_t byte = length & 0x7F;
            length >>= 7;
            data.push_back(length ? byte | 0x80 : byte);
        } while (length);
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // The header the runtime writes: root id, header id -1, version 1.0.
    StreamBuilder& Header(std::int32_t rootId = 1) {
        return Bytes({0}).I32(rootId).I32(-1).I32(1).I32(0);
    }
    StreamBuilder& End() { return Bytes({11}); }

    std::vector<std::uint8_t> data;
};

}  // namespace rotavo::nrbf::test
