/*
 * Runs an operation by name by walking each component's Reflect with a Fields visitor that ignores
 * the fields and accepts just the matching operation.
 */
#include "platform/engine/Operations.h"

#include "platform/engine/GameObject.h"

namespace rotavo::platform {

namespace {

class OperationCaller final : public Fields {
public:
    explicit OperationCaller(std::string_view operation) : operation_(operation) {}
    bool called = false;

protected:
    void Visit(std::string_view, FieldAccess, FieldFlag) override {}
    bool WantsOperation(std::string_view name) override {
        if (name != operation_) return false;
        called = true;
        return true;
    }

private:
    std::string_view operation_;
};

}  // namespace

bool InvokeOperation(GameObject& object, std::string_view operation) {
    bool calledAny = false;
    // Index loop: the operation may add components.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        // A fresh visitor for each component; calledAny gathers the matches, so several components
        // can answer the same name.
        OperationCaller caller(operation);
        object.Components()[i]->Reflect(caller);
        calledAny |= caller.called;
    }
    return calledAny;
}

}  // namespace rotavo::platform
