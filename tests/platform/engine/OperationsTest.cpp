/*
 * Invokes operations by name on an object and checks that each component declaring the name in
 * Reflect runs it, and that an undeclared name is refused.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Operations.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class Pausable : public Component {
public:
    int pauses = 0;
    int speed = 3;
    void Reflect(Fields& fields) override {
        fields.Field("speed", speed);
        // The lambda captures this, so it must not be called after the component is gone.
        fields.Operation("Pause", [this] { ++pauses; });
    }
};

class OperationsTest : public EngineTest {};

TEST_F(OperationsTest, NamedOperationsRunOnTheComponentsThatDeclareThem) {
    GameObject& object = GameObject::Create("Menu");
    Pausable& first = object.AddComponent<Pausable>();
    Pausable& second = object.AddComponent<Pausable>();
    EXPECT_TRUE(InvokeOperation(object, "Pause"));
    EXPECT_EQ(first.pauses, 1);
    EXPECT_EQ(second.pauses, 1);
    EXPECT_FALSE(InvokeOperation(object, "Resume"));
    EXPECT_FALSE(InvokeOperation(object, "speed"));  // fields are not operations
}

}  // namespace
}  // namespace rotavo::test
