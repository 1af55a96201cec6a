/*
 * Builds member declarations, one factory per kind. Each starts from a default MemberType and
 * changes only what its kind uses. The other fields must keep their defaults, because operator==
 * compares all four: a leftover name or primitive type would make two equal declarations differ.
 */
#include "progress/nrbf/MemberType.h"

#include <utility>

namespace rotavo::nrbf {

MemberType MemberType::Of(PrimitiveType primitive) {
    MemberType type;
    type.binaryType = BinaryType::Primitive;
    type.primitiveType = primitive;
    return type;
}

MemberType MemberType::String() {
    MemberType type;
    type.binaryType = BinaryType::String;
    return type;
}

MemberType MemberType::Object() {
    // The default binaryType is already Object, so a new default in the header would change this
    // result.
    return MemberType{};
}

MemberType MemberType::SystemClass(std::string typeName) {
    MemberType type;
    type.binaryType = BinaryType::SystemClass;
    type.typeName = std::move(typeName);
    return type;
}

MemberType MemberType::Class(std::string typeName, std::string libraryName) {
    MemberType type;
    type.binaryType = BinaryType::Class;
    type.typeName = std::move(typeName);
    type.libraryName = std::move(libraryName);
    return type;
}

MemberType MemberType::ObjectArray() {
    MemberType type;
    type.binaryType = BinaryType::ObjectArray;
    return type;
}

MemberType MemberType::StringArray() {
    MemberType type;
    type.binaryType = BinaryType::StringArray;
    return type;
}

MemberType MemberType::PrimitiveArray(PrimitiveType primitive) {
    MemberType type;
    type.binaryType = BinaryType::PrimitiveArray;
    type.primitiveType = primitive;
    return type;
}

}  // namespace rotavo::nrbf
