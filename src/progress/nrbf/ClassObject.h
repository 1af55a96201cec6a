#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "progress/nrbf/MemberType.h"
#include "progress/nrbf/Value.h"

namespace rotavo::nrbf {

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

// An instance of a class: its name, its assembly (empty for the runtime's own library) and its
// members in the order they are written.
class ClassObject {
public:
    ClassObject(std::string className, std::string libraryName);

    std::string className;
    std::string libraryName;
    std::vector<Member> members;
    // A value type (a struct, a key-value pair) is written in place where it is held instead of
    // once with references to it, as the runtime does.
    bool valueType = false;
    // Where the reader found the record, for messages about its contents; 0 for a built one.
    std::size_t offset = 0;

    // Adds a member declared after its value: a primitive as itself, a string as String, a class
    // by its name, an array by its items, a null as Object.
    void Add(std::string name, Value value);
    void Add(std::string name, MemberType type, Value value);
    // The first member of that name, or nullptr.
    const Value* Find(const std::string& name) const;
    bool IsSystemClass() const { return libraryName.empty(); }
};

}  // namespace rotavo::nrbf
