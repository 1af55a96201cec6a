/*
 * Builds class instances member by member and works out the declared type of a member from its
 * value when the caller gives none. Add calls DeclarationOf, which hands arrays on to
 * ArrayDeclaration. Members stay in the order they were added, and names are not checked for
 * duplicates.
 */
#include "progress/nrbf/ClassObject.h"

#include <utility>

#include "progress/nrbf/ArrayObject.h"

namespace rotavo::nrbf {
namespace {

// Derives the array's type from its item type alone, so an empty array is declared like a full
// one. A class item "Foo" gives "Foo[]" with the same library; item types without a case, such as
// nested arrays, fall back to Object.
MemberType ArrayDeclaration(const ArrayObject& array) {
    const MemberType& item = array.itemType;
    switch (item.binaryType) {
        case BinaryType::Primitive:
            return MemberType::PrimitiveArray(item.primitiveType);
        case BinaryType::String:
            return MemberType::StringArray();
        case BinaryType::Object:
            return MemberType::ObjectArray();
        case BinaryType::SystemClass:
            return MemberType::SystemClass(item.typeName + "[]");
        case BinaryType::Class:
            return MemberType::Class(item.typeName + "[]", item.libraryName);
        default:
            return MemberType::Object();
    }
}

MemberType DeclarationOf(const Value& value) {
    if (const auto* primitive = std::get_if<Primitive>(&value)) {
        return MemberType::Of(primitive->Type());
    }
    if (std::holds_alternative<std::string>(value)) return MemberType::String();
    if (const auto* object = std::get_if<std::shared_ptr<ClassObject>>(&value)) {
        // A null pointer carries no class name to declare, so Object is used.
        if (!*object) return MemberType::Object();
        if ((*object)->IsSystemClass()) return MemberType::SystemClass((*object)->className);
        return MemberType::Class((*object)->className, (*object)->libraryName);
    }
    if (const auto* array = std::get_if<std::shared_ptr<ArrayObject>>(&value)) {
        // A null array falls through to the Object at the end.
        if (*array) return ArrayDeclaration(**array);
    }
    return MemberType::Object();
}

}  // namespace

ClassObject::ClassObject(std::string className, std::string libraryName)
    : className(std::move(className)), libraryName(std::move(libraryName)) {}

void ClassObject::Add(std::string name, Value value) {
    // The type must be taken before the value is moved into the member, since a moved-from value
    // no longer describes it.
    MemberType type = DeclarationOf(value);
    members.push_back({std::move(name), std::move(type), std::move(value)});
}

void ClassObject::Add(std::string name, MemberType type, Value value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
}

// Scans in order, so the first of several equal names wins. The pointer leads into the members
// vector and may dangle after a later Add.
const Value* ClassObject::Find(const std::string& name) const {
    for (const Member& member : members) {
        if (member.name == name) return &member.value;
    }
    return nullptr;
}

}  // namespace rotavo::nrbf
