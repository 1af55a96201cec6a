#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "progress/nrbf/NrbfError.h"

namespace rotavo::nrbf {

// Checks a graph once its references are resolved: a cycle can only be held by shared pointers
// as a leak, and a chain deeper than the limit would be torn down recursively, so both are
// errors. Works without recursion, so a hostile chain cannot exhaust the stack.
class GraphCheck {
public:
    struct Node {
        const void* object;  // a ClassObject or an ArrayObject
        bool isClass;
        std::int32_t id;
        std::size_t offset;  // where its record starts
    };

    // `nodes` in record order, so the first object of a cycle is the one reported.
    static std::optional<NrbfError> Check(const std::vector<Node>& nodes, std::size_t maxDepth);
};

}  // namespace rotavo::nrbf
