#pragma once

#include <string>

#include "platform/engine/Fields.h"
#include "progress/nrbf/ClassObject.h"

namespace rotavo {

// Turns the fields a record reflects into the members of its class record, in their order.
class MemberWriter : public platform::Fields {
public:
    explicit MemberWriter(nrbf::ClassObject& target) : target(target) {}

    // Empty, or what could not be written (a field of a kind the file format has no form for).
    const std::string& Error() const { return error; }

protected:
    void Visit(std::string_view name, platform::FieldAccess field,
               platform::FieldFlag flag) override;

private:
    nrbf::ClassObject& target;
    std::string error;
};

}  // namespace rotavo
