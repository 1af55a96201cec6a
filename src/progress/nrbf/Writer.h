#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "progress/nrbf/NrbfError.h"
#include "progress/nrbf/Value.h"

namespace rotavo::nrbf {

struct WriteResult {
    std::vector<std::uint8_t> bytes;
    std::optional<NrbfError> error;

    bool Ok() const { return !error.has_value(); }
};

// Writes a graph in the forms the .NET runtime's binary formatter uses: root id 1 and one counter
// for every id, a library record before the first class of each assembly, full class metadata the
// first time a class appears and a ClassWithId after, strings in place, other objects once each
// after their holder with references to them, value types in place, runs of nulls in arrays.
// The root must be a class, an array or a string.
class Writer {
public:
    WriteResult Write(const Value& root) const;
};

}  // namespace rotavo::nrbf
