/*
 * Builds and takes apart the object graphs that stand for enumerations, lists, dictionaries and
 * type references. The builders compose class names through TypeName and fill ClassObject and
 * ArrayObject nodes in a set member order; the result is a Value ready for the writer. The readers
 * go the other way: they check the class name and the members they need, then copy the contents
 * out. Builders and readers share the name constants below, so a changed constant affects both, as
 * well as the allow-list.
 */
#include "progress/nrbf/RuntimeForms.h"

#include <array>
#include <utility>

#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/TypeName.h"

namespace rotavo::nrbf {
namespace {

constexpr const char* LIST = "System.Collections.Generic.List`1";
constexpr const char* DICTIONARY = "System.Collections.Generic.Dictionary`2";
constexpr const char* PAIR = "System.Collections.Generic.KeyValuePair`2";
constexpr const char* ENUM_COMPARER = "System.Collections.Generic.EnumEqualityComparer`1";
constexpr const char* GENERIC_COMPARER = "System.Collections.Generic.GenericEqualityComparer`1";
constexpr const char* OBJECT_COMPARER = "System.Collections.Generic.ObjectEqualityComparer`1";
constexpr const char* TYPE_HOLDER = "System.UnitySerializationHolder";
// UnitySerializationHolder's kind for a runtime type.
constexpr std::int32_t RUNTIME_TYPE = 4;

using ClassPtr = std::shared_ptr<ClassObject>;

// The name goes into the definition whole, without being parsed, so it is later spelled exactly as
// given.
TypeName::Argument ArgumentOf(const RuntimeType& type) {
    return {TypeName{type.name, {}}, type.library};
}

std::string GenericName(const char* definition, std::initializer_list<RuntimeType> arguments) {
    std::vector<TypeName::Argument> list;
    for (const RuntimeType& type : arguments) list.push_back(ArgumentOf(type));
    return TypeName::Generic(definition, list);
}

// The class of a system form whose name starts with `definition`, or nullptr.
const ClassObject* SystemClassOf(const Value& value, std::string_view definition) {
    auto* object = std::get_if<ClassPtr>(&value);
    if (!object || !*object) return nullptr;
    const std::string& name = (*object)->className;
    // The size test comes first because it keeps the index after the definition within the name.
    // Requiring a bracket there rejects the bare definition and longer names that merely begin the
    // same way, such as List`10[...].
    if (name.size() <= definition.size() || name.compare(0, definition.size(), definition) != 0 ||
        name[definition.size()] != '[') {
        return nullptr;
    }
    return object->get();
}

// Nullopt covers a missing member, a member that is not a primitive and a primitive of another
// width. Nothing is converted, so the narrowing cast only sees values declared as 32-bit.
std::optional<std::int32_t> Int32Member(const ClassObject& object, const char* name) {
    const Value* value = object.Find(name);
    auto* primitive = value ? std::get_if<Primitive>(value) : nullptr;
    if (!primitive || primitive->Type() != PrimitiveType::Int32) return std::nullopt;
    return static_cast<std::int32_t>(primitive->AsInt64());
}

// The pointer is borrowed from the object and lasts only as long as the object keeps that member.
// A member holding an empty shared pointer gives nullptr, like a missing one.
const ArrayObject* ArrayMember(const ClassObject& object, const char* name) {
    const Value* value = object.Find(name);
    auto* array = value ? std::get_if<std::shared_ptr<ArrayObject>>(value) : nullptr;
    return array && *array ? array->get() : nullptr;
}

// The runtime sizes a dictionary's buckets by the primes of its hash helpers.
std::int32_t HashSizeFor(std::size_t count) {
    static constexpr std::array<std::int32_t, 12> PRIMES{3,  7,  11, 17, 23, 29,
                                                         37, 47, 59, 71, 89, 107};
    // Picks the first entry not below the count: 4 pairs give 7, and 11 pairs give 11.
    for (std::int32_t prime : PRIMES) {
        if (static_cast<std::size_t>(prime) >= count) return prime;
    }
    // Past 107 the count is only made odd: 200 gives 201, and 201 stays 201.
    return static_cast<std::int32_t>(count | 1);
}

// Gives the declaration of a member that holds an array of the item type, which differs from the
// item's own declaration. Primitives and strings have dedicated array kinds; other types are named
// by appending [] to the item's name, and the default case also keeps the library.
MemberType ArrayOf(const RuntimeType& item) {
    switch (item.declaration.binaryType) {
        case BinaryType::Primitive:
            return MemberType::PrimitiveArray(item.declaration.primitiveType);
        case BinaryType::String:
            return MemberType::StringArray();
        case BinaryType::SystemClass:
            return MemberType::SystemClass(item.name + "[]");
        default:
            return MemberType::Class(item.name + "[]", item.library);
    }
}

}  // namespace

RuntimeType RuntimeType::Primitive(PrimitiveType type) {
    return {std::string("System.") + PrimitiveTypeName(type), RuntimeForms::CORE_LIBRARY,
            MemberType::Of(type)};
}

RuntimeType RuntimeType::String() {
    return {"System.String", RuntimeForms::CORE_LIBRARY, MemberType::String()};
}

RuntimeType RuntimeType::Class(std::string name, std::string library) {
    // Must come before the return, which moves both strings away.
    MemberType declaration = MemberType::Class(name, library);
    return {std::move(name), std::move(library), std::move(declaration)};
}

Value RuntimeForms::Enum(const RuntimeType& type, std::int32_t value) {
    auto box = std::make_shared<ClassObject>(type.name, type.library);
    // Marks the box as a value type, so the writer puts it in place inside its holder instead of
    // queueing it and writing a reference.
    box->valueType = true;
    box->Add("value__", Primitive::Int32(value));
    return box;
}

std::optional<std::int32_t> RuntimeForms::EnumValue(const Value& value) {
    if (auto* primitive = std::get_if<Primitive>(&value)) {
        if (primitive->Type() != PrimitiveType::Int32) return std::nullopt;
        return static_cast<std::int32_t>(primitive->AsInt64());
    }
    auto* object = std::get_if<ClassPtr>(&value);
    // The class name is not compared, because the caller's enumeration type is not known here.
    // Exactly one member, value__, is what identifies a box.
    if (!object || !*object || (*object)->members.size() != 1) return std::nullopt;
    return Int32Member(**object, "value__");
}

Value RuntimeForms::List(const RuntimeType& item, std::vector<Value> items) {
    auto list = std::make_shared<ClassObject>(GenericName(LIST, {item}), "");
    auto array = std::make_shared<ArrayObject>(item.declaration);
    // Taken before the items are moved out on the next line; afterwards the vector's size could no
    // longer be relied on.
    auto size = static_cast<std::int32_t>(items.size());
    array->items = std::move(items);
    list->Add("_items", ArrayOf(item), array);
    list->Add("_size", Primitive::Int32(size));
    // The version equals the item count, so a list of three items has _size 3 and _version 3.
    list->Add("_version", Primitive::Int32(size));
    return list;
}

std::optional<std::vector<Value>> RuntimeForms::ListItems(const Value& list) {
    const ClassObject* object = SystemClassOf(list, LIST);
    if (!object) return std::nullopt;
    auto size = Int32Member(*object, "_size");
    const ArrayObject* items = ArrayMember(*object, "_items");
    // The backing array may be longer than the list, since a runtime list keeps spare capacity:
    // _size 3 over 4 slots is accepted and yields the first three. A negative size or one past the
    // array is refused before it is used as an iterator offset.
    if (!size || *size < 0 || !items || static_cast<std::size_t>(*size) > items->items.size()) {
        return std::nullopt;
    }
    // Copies the values, but class and array items are shared pointers, so the result still refers
    // to the same objects as the graph.
    return std::vector<Value>(items->items.begin(), items->items.begin() + *size);
}

Value RuntimeForms::Dictionary(const RuntimeType& key, const RuntimeType& value, Pairs pairs) {
    auto dictionary = std::make_shared<ClassObject>(GenericName(DICTIONARY, {key, value}), "");
    // A key declared as a class is taken to be an enumeration and gets the enumeration comparer;
    // primitive and string keys get the generic one.
    bool enumKey = key.declaration.binaryType == BinaryType::Class;
    auto comparer = std::make_shared<ClassObject>(
        GenericName(enumKey ? ENUM_COMPARER : GENERIC_COMPARER, {key}), "");
    dictionary->Add("Version", Primitive::Int32(static_cast<std::int32_t>(pairs.size())));
    dictionary->Add("Comparer", comparer);
    dictionary->Add("HashSize", Primitive::Int32(pairs.empty() ? 0 : HashSizeFor(pairs.size())));
    if (pairs.empty()) return dictionary;  // the runtime leaves the pairs out of an empty one
    // One name serves both the pair objects and the array's item type, and with [] appended it
    // also names the member's declared type. The three have to agree.
    std::string pairName = GenericName(PAIR, {key, value});
    auto array = std::make_shared<ArrayObject>(MemberType::SystemClass(pairName));
    for (auto& [k, v] : pairs) {
        auto pair = std::make_shared<ClassObject>(pairName, "");
        // As value types the pairs are written inside the array itself rather than as references
        // to objects written later.
        pair->valueType = true;
        // Key and value are moved out of the by-value parameter. Its size was already read for
        // Version and HashSize above.
        pair->Add("key", key.declaration, std::move(k));
        pair->Add("value", value.declaration, std::move(v));
        array->items.push_back(pair);
    }
    dictionary->Add("KeyValuePairs", MemberType::SystemClass(pairName + "[]"), array);
    return dictionary;
}

std::optional<RuntimeForms::Pairs> RuntimeForms::DictionaryPairs(const Value& dictionary) {
    const ClassObject* object = SystemClassOf(dictionary, DICTIONARY);
    if (!object) return std::nullopt;
    Pairs pairs;
    const Value* member = object->Find("KeyValuePairs");
    // An absent or null member means an empty dictionary, matching what the builder leaves out. A
    // member of any other kind that is not an array makes the whole form unrecognised.
    if (!member || std::holds_alternative<Null>(*member)) return pairs;
    const ArrayObject* array = ArrayMember(*object, "KeyValuePairs");
    if (!array) return std::nullopt;
    for (const Value& item : array->items) {
        const ClassObject* pair = SystemClassOf(item, PAIR);
        const Value* key = pair ? pair->Find("key") : nullptr;
        const Value* value = pair ? pair->Find("value") : nullptr;
        // One malformed pair rejects the whole dictionary, so a caller never receives part of it.
        // Pairs keep their array order, and repeated keys are not merged.
        if (!key || !value) return std::nullopt;
        pairs.emplace_back(*key, *value);
    }
    return pairs;
}

Value RuntimeForms::TypeReference(const std::string& typeName, const std::string& library) {
    auto holder = std::make_shared<ClassObject>(TYPE_HOLDER, "");
    holder->Add("Data", typeName);
    holder->Add("UnityType", Primitive::Int32(RUNTIME_TYPE));
    holder->Add("AssemblyName", library);
    return holder;
}

std::optional<std::string> RuntimeForms::ReferencedType(const Value& reference) {
    auto* object = std::get_if<ClassPtr>(&reference);
    if (!object || !*object || (*object)->className != TYPE_HOLDER) return std::nullopt;
    // A missing or wrongly typed member yields nullopt, which compares unequal to the constant, so
    // this one test also covers those cases.
    if (Int32Member(**object, "UnityType") != RUNTIME_TYPE) return std::nullopt;
    const Value* data = (*object)->Find("Data");
    auto* name = data ? std::get_if<std::string>(data) : nullptr;
    if (!name) return std::nullopt;
    return *name;
}

const std::set<std::string>& RuntimeForms::ClassNames() {
    // Built on first use and shared by later calls. OBJECT_COMPARER is listed although Dictionary
    // above never chooses it, so a file that carries that comparer can still pass an allow-list
    // made from this set.
    static const std::set<std::string> names{
        LIST, DICTIONARY, PAIR, ENUM_COMPARER, GENERIC_COMPARER, OBJECT_COMPARER, TYPE_HOLDER};
    return names;
}

}  // namespace rotavo::nrbf
