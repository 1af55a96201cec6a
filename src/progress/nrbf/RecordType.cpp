/*
 * Maps a record's code byte to the name used in messages. The input is a raw byte rather than an
 * enumerator, so a code taken straight from a stream can be looked up without checking it first.
 */
#include "progress/nrbf/RecordType.h"

namespace rotavo::nrbf {

const char* RecordTypeName(std::uint8_t code) {
    // The enumeration has a fixed underlying type, so casting an undefined code to it is well
    // defined and simply matches no case. There is no default label, which lets a compiler warn
    // when an enumerator is added without a name here.
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializedStreamHeader:
            return "SerializationHeaderRecord";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "BinaryMethodCall";
        case RecordType::MethodReturn:
            return "BinaryMethodReturn";
    }
    // Reached for 18, 19, 20 and anything above 22. The writer assigns the result to a
    // std::string, so each enumerator it passes needs a case above.
    return nullptr;
}

}  // namespace rotavo::nrbf
