#pragma once

#include <string>

#include "platform/engine/Fields.h"

namespace rotavo::platform::ui {

// The name of an operation a component declares in its Reflect, as content spells it in a
// binding. Content validation reports a name that no component kind declares.
class OperationName {
public:
    OperationName() = default;
    explicit OperationName(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace rotavo::platform::ui

template <>
struct rotavo::platform::FieldTraits<rotavo::platform::ui::OperationName> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "operation");
        type.assetKind = "operation";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const ui::OperationName*>(f)->Name();
        };
        type.setAssetName = [](void* f, std::string name) {
            static_cast<ui::OperationName*>(f)->SetName(std::move(name));
        };
        return type;
    }
};
