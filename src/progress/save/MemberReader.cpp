/*
 * Copies the member values of a class object into a record's fields. The constructor indexes the
 * members by plain name; the record's Reflect then calls Visit for its fields, which looks each
 * one up, checks the stored type against the field's kind and writes through the field's address.
 * A value that does not fit leaves its field unchanged and is noted in the error, which the caller
 * has to read after reflecting.
 */
#include "progress/save/MemberReader.h"

#include <limits>

#include "progress/nrbf/RuntimeForms.h"

namespace rotavo {

using nrbf::Primitive;
using nrbf::PrimitiveType;
using platform::FieldKind;

namespace {

// Accepts the integer widths listed here and widens them to 64 bits; another primitive type gives
// nothing, so a float is never cut down to an integer.
std::optional<std::int64_t> Integer(const Primitive& value) {
    switch (value.Type()) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
            return value.AsInt64();
        default:
            return std::nullopt;
    }
}

}  // namespace

MemberReader::MemberReader(const nrbf::ClassObject& source) : source(source) {
    // The first spelling of a name wins; the runtime repeats inherited members under a prefix.
    for (const nrbf::Member& member : source.members) {
        // The map points into the source's members, so the source must outlive this reader and its
        // member list must not change meanwhile.
        members.try_emplace(PlainName(member.name), &member.value);
    }
}

std::string MemberReader::PlainName(const std::string& memberName) {
    // Without a '+', rfind gives npos and npos + 1 wraps to 0, which keeps the whole name.
    std::string name = memberName.substr(memberName.rfind('+') + 1);
    constexpr std::string_view BACKING = ">k__BackingField";
    if (name.size() > BACKING.size() + 1 && name.front() == '<' && name.ends_with(BACKING)) {
        // For "<Power>k__BackingField" the length is 22 and the suffix 16, so 22 - 16 - 1 = 5
        // characters are taken from index 1: "Power".
        name = name.substr(1, name.size() - BACKING.size() - 1);
    }
    return name;
}

void MemberReader::Mismatch(std::string_view name, const char* expected) {
    // Later mismatches are dropped, so the message names the first one.
    if (error.empty()) {
        error =
            "member \"" + std::string(name) + "\" of " + source.className + " is not " + expected;
    }
}

void MemberReader::Visit(std::string_view name, platform::FieldAccess field,
                         platform::FieldFlag /*flag*/) {
    auto found = members.find(std::string(name));
    if (found == members.end()) return;
    const nrbf::Value& value = *found->second;
    const auto* primitive = std::get_if<Primitive>(&value);
    switch (field.type->kind) {
        case FieldKind::Bool:
            if (!primitive || primitive->Type() != PrimitiveType::Boolean) {
                return Mismatch(name, "a boolean");
            }
            *static_cast<bool*>(field.address) = primitive->AsBool();
            return;
        case FieldKind::Int: {
            auto number = primitive ? Integer(*primitive) : std::nullopt;
            // The range is checked before the cast: a stored 3000000000 is refused instead of
            // being wrapped into an int.
            if (!number || *number < std::numeric_limits<int>::min() ||
                *number > std::numeric_limits<int>::max()) {
                return Mismatch(name, "a 32-bit integer");
            }
            *static_cast<int*>(field.address) = static_cast<int>(*number);
            return;
        }
        case FieldKind::Float:
        case FieldKind::Double:
            if (!primitive || (primitive->Type() != PrimitiveType::Single &&
                               primitive->Type() != PrimitiveType::Double)) {
                return Mismatch(name, "a number");
            }
            if (field.type->kind == FieldKind::Float) {
                *static_cast<float*>(field.address) = static_cast<float>(primitive->AsDouble());
            } else {
                *static_cast<double*>(field.address) = primitive->AsDouble();
            }
            return;
        case FieldKind::String:
            if (std::holds_alternative<nrbf::Null>(value)) {
                static_cast<std::string*>(field.address)->clear();
            } else if (auto* text = std::get_if<std::string>(&value)) {
                *static_cast<std::string*>(field.address) = *text;
            } else {
                Mismatch(name, "a string");
            }
            return;
        case FieldKind::Enum: {
            auto number = nrbf::RuntimeForms::EnumValue(value);
            const auto& names = field.type->enumNames;
            int first = field.type->enumFirst;
            // With enumFirst 1 and three names, 1 to 3 pass and 4 fails because 4 - 1 is not below
            // 3. Without names only the lower bound is checked.
            if (!number || *number < first ||
                (!names.empty() && *number - first >= static_cast<int>(names.size()))) {
                return Mismatch(name, "one of its enumeration's values");
            }
            field.type->setInt(field.address, *number);
            return;
        }
        default:
            return Mismatch(name, "of a kind the game saves");
    }
}

}  // namespace rotavo
