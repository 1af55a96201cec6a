#pragma once

#include <string>
#include <unordered_map>

#include "platform/engine/Fields.h"
#include "progress/nrbf/ClassObject.h"

namespace rotavo {

// Fills the fields a record reflects from the members of its class record, matched by name.
// The runtime's spellings of inherited ("Base+field") and compiler-made ("<Name>k__BackingField")
// members match their plain names; unknown members are skipped and missing ones keep the
// record's own defaults.
class MemberReader : public platform::Fields {
public:
    explicit MemberReader(const nrbf::ClassObject& source);

    // Empty, or the first member whose value does not fit its field.
    const std::string& Error() const { return error; }

    // "Rotavo+<Power>k__BackingField" -> "Power".
    static std::string PlainName(const std::string& memberName);

protected:
    void Visit(std::string_view name, platform::FieldAccess field,
               platform::FieldFlag flag) override;

private:
    void Mismatch(std::string_view name, const char* expected);

    const nrbf::ClassObject& source;
    std::unordered_map<std::string, const nrbf::Value*> members;
    std::string error;
};

}  // namespace rotavo
