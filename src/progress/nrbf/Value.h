#pragma once

#include <memory>
#include <string>
#include <variant>

#include "progress/nrbf/Primitive.h"

namespace rotavo::nrbf {

class ClassObject;
class ArrayObject;

struct Null {
    bool operator==(const Null&) const = default;
};

// One node of the graph. Class and array objects are held by shared pointer: two members holding
// the same pointer are one object, written once and referenced after.
using Value = std::variant<Null, Primitive, std::string, std::shared_ptr<ClassObject>,
                           std::shared_ptr<ArrayObject>>;

}  // namespace rotavo::nrbf
