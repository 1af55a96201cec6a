#pragma once

#include <cstddef>
#include <string>

namespace rotavo::nrbf {

// What was wrong with a stream, and where: the byte offset of the fault and the record it was in.
struct NrbfError {
    std::size_t offset = 0;
    std::string record;
    std::string message;

    // "byte 42 (BinaryObjectString): string length 900 runs past the end of the data"
    std::string Describe() const;
};

}  // namespace rotavo::nrbf
