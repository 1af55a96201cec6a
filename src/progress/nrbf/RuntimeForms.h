#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/MemberType.h"
#include "progress/nrbf/Value.h"

namespace rotavo::nrbf {

// A type as the runtime's own forms name it: its full name, its assembly and how a member or an
// array item of the type is declared.
struct RuntimeType {
    std::string name;
    std::string library;
    MemberType declaration;

    static RuntimeType Primitive(PrimitiveType type);
    static RuntimeType String();
    // A class or enumeration of another assembly.
    static RuntimeType Class(std::string name, std::string library);
};

// The shapes the .NET runtime's binary formatter gives its own types: enumerations boxed as
// "value__", List`1, Dictionary`2 with its comparer and key-value pairs, and type references
// through UnitySerializationHolder. Builders make what the runtime writes; readers accept what
// it writes and answer nullopt for anything else.
class RuntimeForms {
public:
    static constexpr const char* CORE_LIBRARY =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    static Value Enum(const RuntimeType& type, std::int32_t value);
    // A boxed enumeration, or a plain 32-bit integer where one stands in for it.
    static std::optional<std::int32_t> EnumValue(const Value& value);

    static Value List(const RuntimeType& item, std::vector<Value> items);
    static std::optional<std::vector<Value>> ListItems(const Value& list);

    using Pairs = std::vector<std::pair<Value, Value>>;
    static Value Dictionary(const RuntimeType& key, const RuntimeType& value, Pairs pairs);
    static std::optional<Pairs> DictionaryPairs(const Value& dictionary);

    static Value TypeReference(const std::string& typeName, const std::string& library);
    // The full name of the referenced type.
    static std::optional<std::string> ReferencedType(const Value& reference);

    // Every class these forms are made of, as definitions of generic types (List`1 and so on)
    // and plain names, for a reader's allow-list.
    static const std::set<std::string>& ClassNames();
};

}  // namespace rotavo::nrbf
