/*
 * Walks an object graph depth first to find reference cycles and too deep nesting, and returns the
 * first error it meets or nothing. Objects are told apart by address, and a node's isClass flag
 * decides how its pointer is read. The walk keeps its own stack of frames instead of recursing, so
 * deeply nested input does not use up the call stack. Marks shared across all starting nodes let a
 * finished object be reused without walking it again.
 */
#include "progress/nrbf/GraphCheck.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"

namespace rotavo::nrbf {
namespace {

// Returns the member or item at the index, or null past the end, which tells Check that the object
// is finished. The casts rely on isClass matching the real type of node.object.
const Value* ChildOf(const GraphCheck::Node& node, std::size_t index) {
    if (node.isClass) {
        auto* object = static_cast<const ClassObject*>(node.object);
        return index < object->members.size() ? &object->members[index].value : nullptr;
    }
    auto* array = static_cast<const ArrayObject*>(node.object);
    return index < array->items.size() ? &array->items[index] : nullptr;
}

// Gives the address used as identity; plain values and null references both give null and are
// skipped.
const void* ObjectOf(const Value& value) {
    if (auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value)) return object->get();
    if (auto* array = std::get_if<std::shared_ptr<ArrayObject>>(&value)) return array->get();
    return nullptr;
}

}  // namespace

std::optional<NrbfError> GraphCheck::Check(const std::vector<Node>& nodes, std::size_t maxDepth) {
    // Open means the object is on the current path, Done that everything below it has been walked.
    enum class Mark { Open, Done };
    struct Frame {
        const Node* node;
        std::size_t next;
        // Levels in the deepest chain found so far from this object down, itself included; a leaf
        // has 1.
        std::size_t height;
    };
    std::unordered_map<const void*, const Node*> byObject;
    for (const Node& node : nodes) byObject.emplace(node.object, &node);
    std::unordered_map<const void*, std::pair<Mark, std::size_t>> marks;
    auto depthError = [&](const Node& node) {
        return NrbfError{node.offset, "object id " + std::to_string(node.id),
                         "objects nest deeper than " + std::to_string(maxDepth)};
    };

    for (const Node& start : nodes) {
        // Already reached from an earlier start. The stack is empty between starts, so such a mark
        // is Done.
        if (marks.contains(start.object)) continue;
        std::vector<Frame> stack{{&start, 0, 1}};
        marks[start.object] = {Mark::Open, 0};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            // The index moves on before any push, so the frame resumes at its next child.
            const Value* child = ChildOf(*frame.node, frame.next++);
            if (!child) {
                // Copied first because pop_back destroys the frame that the reference points to.
                std::size_t height = frame.height;
                marks[frame.node->object] = {Mark::Done, height};
                stack.pop_back();
                if (!stack.empty() && height + 1 > stack.back().height) {
                    // The parent is one level higher than its tallest child: a leaf of 1 makes its
                    // parent 2.
                    stack.back().height = height + 1;
                }
                continue;
            }
            const void* object = ObjectOf(*child);
            if (!object) continue;
            // Objects built in place by the caller of the reader have no record of their own.
            auto known = byObject.find(object);
            if (known == byObject.end()) continue;
            auto mark = marks.find(object);
            if (mark == marks.end()) {
                // The stack size is the depth of the current path. With maxDepth 3, a chain of
                // three objects fits and an unvisited fourth is refused here.
                if (stack.size() >= maxDepth) return depthError(*known->second);
                marks[object] = {Mark::Open, 0};
                // push_back may move the frames and leave the reference dangling, so the loop
                // starts over and fetches it anew.
                stack.push_back({known->second, 0, 1});
                continue;
            }
            // Meeting an object still on the path closes a cycle, even when an object holds
            // itself. The error names the object referred to, not the one holding the reference.
            if (mark->second.first == Mark::Open) {
                const Node& node = *known->second;
                return NrbfError{node.offset, node.isClass ? "class record" : "array record",
                                 "object id " + std::to_string(node.id) +
                                     " refers back to itself through its members (a reference "
                                     "cycle)"};
            }
            // A shared object that is Done adds its stored height: a child of height 2 makes this
            // object at least 3.
            std::size_t height = mark->second.second + 1;
            if (height > frame.height) frame.height = height;
            if (frame.height > maxDepth) return depthError(*frame.node);
        }
    }
    return std::nullopt;
}

}  // namespace rotavo::nrbf
