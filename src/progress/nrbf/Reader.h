#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "progress/nrbf/NrbfError.h"
#include "progress/nrbf/Value.h"

namespace rotavo::nrbf {

// Bounds on what one stream may make the reader build. A save file is a few kilobytes; these
// leave room for that many times over while keeping a hostile file from exhausting memory.
struct ReadLimits {
    // Longest chain of objects from the root, counting classes written in place.
    std::size_t maxDepth = 64;
    // Objects with ids: classes, arrays and strings.
    std::size_t maxObjects = 1 << 18;
    // Class members and array items, over the whole stream.
    std::size_t maxItems = 1 << 18;
};

struct ReadOptions {
    ReadLimits limits;
    // When set, a class record whose name it refuses is an error; a generic class needs its
    // definition ("System.Collections.Generic.List`1") and every argument's type accepted. The
    // reader never looks a name up as a type; the check only narrows what a file may contain.
    std::function<bool(const std::string& className)> allowClass;

    // Accepts exactly the names listed.
    static std::function<bool(const std::string&)> Only(std::set<std::string> names);
};

struct ReadResult {
    Value root;
    std::optional<NrbfError> error;

    bool Ok() const { return !error.has_value(); }
};

// Reads one MS-NRBF stream (header to MessageEnd) into a graph of values. References are
// resolved in either direction; a reference cycle, a dangling or duplicate id, an unknown record
// or anything past a bound is an error naming the byte offset and the record.
class Reader {
public:
    explicit Reader(ReadOptions options = {});

    ReadResult Read(std::span<const std::uint8_t> bytes) const;

private:
    ReadOptions options;
};

}  // namespace rotavo::nrbf
