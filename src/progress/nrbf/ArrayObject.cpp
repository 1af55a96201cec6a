/*
 * Builds an empty array whose item type is fixed before items are added.
 */
#include "progress/nrbf/ArrayObject.h"

#include <utility>

namespace rotavo::nrbf {

ArrayObject::ArrayObject(MemberType itemType) : itemType(std::move(itemType)) {}

}  // namespace rotavo::nrbf
