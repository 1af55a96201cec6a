#pragma once

#include <vector>

#include "progress/nrbf/MemberType.h"
#include "progress/nrbf/Value.h"

namespace rotavo::nrbf {

// A single-dimensional array with a lower bound of 0. The item type picks the record: primitives,
// strings and objects have their compact records, any other item type (classes, nested arrays)
// goes into a general array record.
class ArrayObject {
public:
    explicit ArrayObject(MemberType itemType);

    MemberType itemType;
    std::vector<Value> items;
};

}  // namespace rotavo::nrbf
