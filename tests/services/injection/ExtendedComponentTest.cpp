/*
 * Checks how ExtendedComponent::Inject fills the Ref fields that a component lists in Reflect.
 * Selector has one field looked up in the scene, two looked up on its own object and one without a
 * flag. The objects are laid out so that a lookup in the wrong place ends in a different pointer.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "services/injection/ExtendedComponent.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class Wanted : public Component {};
class Neighbour : public Component {};

class Selector : public Component {
public:
    Ref<Wanted> wanted;
    Ref<Neighbour> neighbour;
    Ref<Wanted> localWanted;
    Ref<Neighbour> plain;

    void Reflect(Fields& fields) override {
        // The flag picks the source, not the type: wanted and localWanted are both Ref<Wanted>,
        // yet one is found and the other ends up null.
        fields.Field("wanted", wanted, FieldFlag::FindObject);
        fields.Field("neighbour", neighbour, FieldFlag::LocalComponent);
        fields.Field("localWanted", localWanted, FieldFlag::LocalComponent);
        fields.Field("plain", plain);
    }
};

class ExtendedComponentTest : public EngineTest {};

TEST_F(ExtendedComponentTest, FillsOnlyMarkedFieldsFromTheSceneOrTheSameObject) {
    GameObject& inactive = GameObject::Create("Inactive");
    // Created before the active Wanted, so a search that ignored the active state could meet this
    // one first.
    inactive.AddComponent<Wanted>();
    inactive.SetActive(false);
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    Wanted& wanted = elsewhere.AddComponent<Wanted>();
    // A Neighbour outside the host, to tell a lookup on the same object from one across the scene.
    Neighbour& far = elsewhere.AddComponent<Neighbour>();

    GameObject& host = GameObject::Create("Host");
    Selector& selector = host.AddComponent<Selector>();
    Neighbour& near = host.AddComponent<Neighbour>();
    selector.plain = &far;
    selector.localWanted = &wanted;  // stale: the host has no Wanted, so it is cleared

    ExtendedComponent::Inject(selector);
    EXPECT_EQ(selector.wanted.Get(), &wanted);  // the inactive one is passed over
    EXPECT_EQ(selector.neighbour.Get(), &near);
    EXPECT_EQ(selector.localWanted.Get(), nullptr);
    EXPECT_EQ(selector.plain.Get(), &far);  // unmarked fields are left alone
}

TEST_F(ExtendedComponentTest, AnObjectThatDoesNotExistLeavesNone) {
    Selector& selector = GameObject::Create("Host").AddComponent<Selector>();
    ExtendedComponent::Inject(selector);
    EXPECT_FALSE(selector.wanted);
    EXPECT_FALSE(selector.neighbour);
}

}  // namespace
}  // namespace rotavo::test
