#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo::platform {

class Component;
class GameObject;
class Fields;
class Transform;

// The kinds of value a reflected field can hold; the content loader and the tools switch on it.
enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Color,
    Enum,
    Reference,  // an object or component in the same tree, by path
    Asset,      // a template, sprite, sound... by asset name
    List,
    Record,  // a nested value with its own Reflect
};

// Run-time description of a field's C++ type: what the loader needs to read and write it
// without knowing the type.
struct FieldType {
    FieldKind kind = FieldKind::Bool;
    std::string_view typeName;

    // Enum: stored as an int; names are optional (content may use either).
    std::span<const std::string_view> enumNames;
    int enumFirst = 0;  // value of the first name
    int (*getInt)(const void* field) = nullptr;
    void (*setInt)(void* field, int value) = nullptr;

    // Reference: points the field at the object, or at its component of the field's type;
    // false when the object has no such component.
    bool (*assignReference)(void* field, GameObject* target) = nullptr;
    GameObject* (*referencedObject)(const void* field) = nullptr;

    // Asset: the name is a string inside the field; assetKind selects the checker.
    std::string_view assetKind;
    const std::string& (*assetName)(const void* field) = nullptr;
    void (*setAssetName)(void* field, std::string name) = nullptr;

    // List
    const FieldType* element = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t count) = nullptr;
    void* (*at)(void* list, size_t index) = nullptr;

    // Record
    void (*reflect)(void* record, Fields& fields) = nullptr;
};

// The values content may give a numeric field: each component of a vector and each element of a
// list is checked. A value outside is a content problem and the field keeps what it had.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    static constexpr Range AtLeast(double min) {
        return {min, std::numeric_limits<double>::infinity()};
    }
    static constexpr Range Any() { return {}; }
    constexpr bool Contains(double value) const { return value >= min && value <= max; }

    // The common kinds of value.
    static const Range NON_NEGATIVE;  // counts, speeds, forces, drags
    static const Range POSITIVE;      // sizes and rates that are divided by
    static const Range RATIO;         // 0 to 1: fractions, volumes, blends
    static const Range MASS;          // kilograms
    static const Range WORLD;         // a position in metres, either way
    static const Range DISTANCE;      // a length, radius or gap in metres
    static const Range SECONDS;       // a duration or delay
    static const Range DEGREES;       // an angle of at most a turn either way
};
inline constexpr Range Range::NON_NEGATIVE = Range::AtLeast(0.0);
inline constexpr Range Range::POSITIVE = Range::AtLeast(1e-6);
inline constexpr Range Range::RATIO{0.0, 1.0};
inline constexpr Range Range::MASS{1e-4, 1e6};
inline constexpr Range Range::WORLD{-1e6, 1e6};
inline constexpr Range Range::DISTANCE{0.0, 1e6};
inline constexpr Range Range::SECONDS{0.0, 1e6};
inline constexpr Range Range::DEGREES{-360.0, 360.0};

struct FieldAccess {
    void* address;
    const FieldType* type;
    Range range = Range::Any();
};

// How a field gets its value: from content, or injected from the scene by its type.
enum class FieldFlag { None, FindObject, LocalComponent };

// A value read from a field or property, for bindings and tools.
using FieldValue = std::variant<std::monostate, bool, int, float, double, std::string>;

// Something reflected reached through a property (a component, a record): visits its Reflect.
// Empty when the property holds nothing. Use it at once; it does not keep its target alive.
using ReflectedObject = std::function<void(Fields&)>;

template <class T>
struct FieldTraits;  // specialized below for every supported field type

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = FieldTraits<T>::Describe();
    return type;
}

// The visitor each component and record declares its fields to, once, in Reflect(Fields&).
class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void Field(std::string_view name, T& value, FieldFlag flag = FieldFlag::None) {
        Visit(name, FieldAccess{&value, &FieldTypeOf<T>()}, flag);
    }

    // A numeric field (or a vector or list of numbers) with the values it may take.
    template <class T>
    void Field(std::string_view name, T& value, Range range) {
        static_assert(HoldsNumbers<T>(), "a range applies to numbers, vectors and lists of them");
        Visit(name, FieldAccess{&value, &FieldTypeOf<T>(), range}, FieldFlag::None);
    }

    // A rule across fields, declared after them: the content loader reports `reason` at the first
    // of `names` that the content sets, when the rule does not hold once they are set.
    void Require(bool holds, std::initializer_list<std::string_view> names,
                 std::string_view reason) {
        if (!holds) Violated(names, reason);
    }

    // A read-only value computed on demand (bindings read these; content cannot set them).
    template <class Getter>
    void Property(std::string_view name, Getter&& getter) {
        if (WantsProperty(name)) ReceiveProperty(name, FieldValue(getter()));
    }

    // A read-only property whose value is itself reflected, so bindings can follow a dotted path
    // through it ("LevelConfig.CurrentScore"). The getter returns a pointer, null for none.
    template <class Getter>
    void Object(std::string_view name, Getter&& getter) {
        if (!WantsProperty(name)) return;
        auto* target = getter();
        ReceiveObject(name, target ? ReflectedObject([target](Fields& f) { target->Reflect(f); })
                                   : ReflectedObject());
    }

    // An operation content can call by name (a button's click, an event binding).
    template <class Call>
    void Operation(std::string_view name, Call&& call) {
        if (WantsOperation(name)) call();
    }

protected:
    virtual void Visit(std::string_view name, FieldAccess field, FieldFlag flag) = 0;
    virtual void Violated(std::initializer_list<std::string_view> /*names*/,
                          std::string_view /*reason*/) {}
    virtual bool WantsProperty(std::string_view /*name*/) { return false; }
    virtual void ReceiveProperty(std::string_view /*name*/, FieldValue /*value*/) {}
    virtual void ReceiveObject(std::string_view /*name*/, ReflectedObject /*object*/) {}
    // Returning true runs the operation at once.
    virtual bool WantsOperation(std::string_view /*name*/) { return false; }

private:
    template <class T>
    static constexpr bool HoldsNumbers() {
        if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>)
            return HoldsNumbers<typename T::value_type>();
        else
            return (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) ||
                   std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>;
    }
};

// Optional enumerator names for content and summaries: specialize with ROTAVO_ENUM_NAMES, or
// ROTAVO_ENUM_NAMES_FROM when the first enumerator's value is not 0 (UNKNOWN = -1).
template <class E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
    static constexpr int first = 0;
};

#define ROTAVO_ENUM_NAMES_FROM(Enum, First, ...)                                            \
    template <>                                                                             \
    struct rotavo::platform::EnumNames<Enum> {                                              \
        static constexpr std::array names = std::to_array<std::string_view>({__VA_ARGS__}); \
        static constexpr int first = First;                                                 \
    }
#define ROTAVO_ENUM_NAMES(Enum, ...) ROTAVO_ENUM_NAMES_FROM(Enum, 0, __VA_ARGS__)

// The enumerator's name, or "" when it has none.
template <class E>
std::string_view EnumName(E value) {
    const auto& names = EnumNames<E>::names;
    int index = static_cast<int>(value) - EnumNames<E>::first;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                                : std::string_view{};
}

// A template by asset path ("Oil Rig/Blockers/0/Crane"); loaded on first use.
class Template;
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    void SetPath(std::string path);
    bool IsSet() const { return !path_.empty(); }
    // Null when unset or when the template cannot be loaded (the loader logs why).
    const Template* Get() const;

private:
    std::string path_;
    mutable const Template* cached_ = nullptr;
};

namespace detail {
inline FieldType Make(FieldKind kind, std::string_view name) {
    FieldType type;
    type.kind = kind;
    type.typeName = name;
    return type;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static FieldType Describe() { return detail::Make(FieldKind::Bool, "bool"); }
};
template <>
struct FieldTraits<int> {
    static FieldType Describe() { return detail::Make(FieldKind::Int, "integer"); }
};
template <>
struct FieldTraits<float> {
    static FieldType Describe() { return detail::Make(FieldKind::Float, "number"); }
};
template <>
struct FieldTraits<double> {
    static FieldType Describe() { return detail::Make(FieldKind::Double, "number"); }
};
template <>
struct FieldTraits<std::string> {
    static FieldType Describe() { return detail::Make(FieldKind::String, "string"); }
};
template <>
struct FieldTraits<Vector2> {
    static FieldType Describe() { return detail::Make(FieldKind::Vector2, "vector2"); }
};
template <>
struct FieldTraits<Vector3> {
    static FieldType Describe() { return detail::Make(FieldKind::Vector3, "vector3"); }
};
template <>
struct FieldTraits<Color> {
    static FieldType Describe() { return detail::Make(FieldKind::Color, "colour"); }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Enum, "enumeration");
        type.enumNames = EnumNames<E>::names;
        type.enumFirst = EnumNames<E>::first;
        type.getInt = [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); };
        type.setInt = [](void* f, int v) { *static_cast<E*>(f) = static_cast<E>(v); };
        return type;
    }
};

// Finds what a Ref<T> field points at on a referenced object, and the object back.
template <class T>
T* ReferenceTargetOn(GameObject& object);
template <class T>
GameObject& OwnerOf(T& target);

template <class T>
struct FieldTraits<Ref<T>> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Reference, "reference");
        type.assignReference = [](void* f, GameObject* target) {
            auto& ref = *static_cast<Ref<T>*>(f);
            if (!target) {
                ref.Reset();
                return true;
            }
            T* found = ReferenceTargetOn<T>(*target);
            ref.Reset(found);
            return found != nullptr;
        };
        type.referencedObject = [](const void* f) -> GameObject* {
            T* target = static_cast<const Ref<T>*>(f)->Get();
            return target ? &OwnerOf(*target) : nullptr;
        };
        return type;
    }
};

template <>
struct FieldTraits<TemplateRef> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "template");
        type.assetKind = "template";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const TemplateRef*>(f)->Path();
        };
        type.setAssetName = [](void* f, std::string name) {
            static_cast<TemplateRef*>(f)->SetPath(std::move(name));
        };
        return type;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::List, "list");
        type.element = &FieldTypeOf<T>();
        type.size = [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); };
        type.resize = [](void* l, size_t n) { static_cast<std::vector<T>*>(l)->resize(n); };
        type.at = [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
        return type;
    }
};

// Any plain struct with a Reflect(Fields&) member is a nested record.
template <class T>
requires requires(T& t, Fields& f) {
    t.Reflect(f);
} &&(!std::is_base_of_v<Component, T>)struct FieldTraits<T> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Record, "record");
        type.reflect = [](void* r, Fields& f) { static_cast<T*>(r)->Reflect(f); };
        return type;
    }
};

}  // namespace rotavo::platform
