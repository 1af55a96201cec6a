#pragma once

#include <cstdint>
#include <string>

#include "progress/nrbf/Primitive.h"

namespace rotavo::nrbf {

// How a member or an array item is declared, with the format's codes. Kept in the model so a
// class written back carries the same declarations the runtime wrote (a null string member is
// still declared String, a null class member still names its class).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

class MemberType {
public:
    static MemberType Of(PrimitiveType primitive);
    static MemberType String();
    static MemberType Object();
    static MemberType SystemClass(std::string typeName);
    static MemberType Class(std::string typeName, std::string libraryName);
    static MemberType ObjectArray();
    static MemberType StringArray();
    static MemberType PrimitiveArray(PrimitiveType primitive);

    BinaryType binaryType = BinaryType::Object;
    // Primitive and PrimitiveArray only.
    PrimitiveType primitiveType = PrimitiveType::Int32;
    // SystemClass and Class only.
    std::string typeName;
    // Class only: the assembly the class lives in.
    std::string libraryName;

    bool operator==(const MemberType& other) const = default;
};

}  // namespace rotavo::nrbf
