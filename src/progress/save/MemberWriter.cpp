/*
 * Appends a record's reflected fields to a class object as typed members. Reflect calls Visit once
 * per field, and the field's kind picks the stored form. A field without a form is left out and
 * noted in the error, so the caller must check it before using the object.
 */
#include "progress/save/MemberWriter.h"

#include "progress/save/SaveTypes.h"

namespace rotavo {

using nrbf::Primitive;
using platform::FieldKind;

void MemberWriter::Visit(std::string_view name, platform::FieldAccess field,
                         platform::FieldFlag /*flag*/) {
    std::string member(name);
    switch (field.type->kind) {
        case FieldKind::Bool:
            target.Add(member, Primitive::Boolean(*static_cast<const bool*>(field.address)));
            return;
        case FieldKind::Int:
            target.Add(member, Primitive::Int32(*static_cast<const int*>(field.address)));
            return;
        case FieldKind::Float:
            target.Add(member, Primitive::Single(*static_cast<const float*>(field.address)));
            return;
        case FieldKind::Double:
            target.Add(member, Primitive::Double(*static_cast<const double*>(field.address)));
            return;
        case FieldKind::String:
            target.Add(member, *static_cast<const std::string*>(field.address));
            return;
        case FieldKind::Enum:
            // An enumeration can be written only when SaveTypes knows a runtime type for it;
            // otherwise it leaves the switch and is reported below.
            if (auto type = SaveTypes::EnumType(*field.type)) {
                target.Add(member,
                           nrbf::RuntimeForms::Enum(*type, field.type->getInt(field.address)));
                return;
            }
            break;
        default:
            break;
    }
    // The first failure is kept, as later ones would hide it.
    if (error.empty()) {
        error = "field \"" + member + "\" of " + target.className + " has no form in the file";
    }
}

}  // namespace rotavo
