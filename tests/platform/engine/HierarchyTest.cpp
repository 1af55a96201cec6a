/*
 * Checks a tree of transforms: how local position, rotation and scale combine into world values
 * and back, what a change of parent keeps, and which objects are returned by look-ups by path,
 * component kind and tag. Each test builds a small tree and compares it with values worked out by
 * hand. Parents, active state and tags change along the way, so later checks in a test depend on
 * its earlier steps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Two kinds without content of their own, so that look-ups can tell them apart only by type.
class Marker : public Component {};
class OtherMarker : public Component {};

class HierarchyTest : public EngineTest {};

// Compares each axis with a tolerance, since turning through sine and cosine leaves small rounding
// errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(HierarchyTest, WorldValuesComposeDownTheChain) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 1});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalRotation(10);

    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0). The z values add up to 0 + 1.
    ExpectNear(child.transform().Position(), {10, 2, 1});
    EXPECT_NEAR(child.transform().Rotation(), 100.f, 1e-4f);
    ExpectNear(child.transform().LossyScale(), {2, 2, 1});

    // Moving the parent moves the child; setting a world value keeps it there.
    parent.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().Position(), {0, 2, 0});
    child.transform().SetPosition({4, 4, 3});
    ExpectNear(child.transform().Position(), {4, 4, 3});
    // The same steps undone in reverse: (4, 4) turned back by 90 degrees is (4, -4), and halved it
    // is (2, -2).
    ExpectNear(child.transform().LocalPosition(), {2, -2, 3});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({3, 5, 0})),
               {3, 5, 0});
}

TEST_F(HierarchyTest, NegativeScaleMirrorsPositionsAndTheSenseOfRotation) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalScale({-1, 1, 1});
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.transform().SetLocalPosition({2, 1, 0});
    child.transform().SetLocalRotation(30);

    ExpectNear(child.transform().Position(), {-2, 1, 0});
    EXPECT_NEAR(child.transform().Rotation(), -30.f, 1e-4f);
    EXPECT_LT(child.transform().LossyScale().x, 0.f);
    // The child's own right axis points left in the world.
    EXPECT_NEAR(child.transform().TransformVector({1, 0}).x, -std::cos(30 * DEG2RAD), 1e-4f);
    // The mirrored parent flips the sign in this direction too, so a world angle of -45 is stored
    // as a local 45.
    child.transform().SetRotation(-45);
    EXPECT_NEAR(child.transform().LocalRotation(), 45.f, 1e-4f);
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    GameObject& a = GameObject::Create("A");
    a.transform().SetLocalPosition({5, 5, 0});
    a.transform().SetLocalRotation(45);
    GameObject& b = GameObject::Create("B");
    b.transform().SetLocalPosition({1, 0, 0});

    b.transform().SetParent(&a.transform());
    // Staying in place under a parent at (5, 5) turned by 45 degrees means that the local values
    // were rewritten.
    ExpectNear(b.transform().Position(), {1, 0, 0});
    EXPECT_NEAR(b.transform().Rotation(), 0.f, 1e-4f);
    EXPECT_EQ(scene().Roots().size(), 1u);

    // With false the local values are kept instead, and without a parent they are the world
    // values.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().Position(), b.transform().LocalPosition());
    EXPECT_EQ(scene().Roots().size(), 2u);

    a.transform().SetParent(&b.transform());
    b.transform().SetParent(&a.transform());  // would make a cycle: ignored
    EXPECT_EQ(b.transform().Parent(), nullptr);
}

TEST_F(HierarchyTest, ChildrenAreFoundByNameAndPath) {
    GameObject& dialog = GameObject::Create("Dialog");
    GameObject& image = GameObject::Create("RawImage", &dialog.transform());
    GameObject& shot = GameObject::Create("Screenshot", &image.transform());
    EXPECT_EQ(dialog.transform().Find("RawImage/Screenshot"), &shot.transform());
    EXPECT_EQ(dialog.transform().Find("RawImage/Nothing"), nullptr);
    EXPECT_EQ(scene().Find("Dialog/RawImage/Screenshot"), &shot);
    EXPECT_EQ(scene().Find("Screenshot"), nullptr);  // paths start at a root
}

TEST_F(HierarchyTest, LookUpsByKindAndTagHonourInactiveObjects) {
    GameObject& root = GameObject::Create("Root");
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    GameObject& leaf = GameObject::Create("Leaf", &hidden.transform());
    Marker& marker = leaf.AddComponent<Marker>();
    root.AddComponent<OtherMarker>();
    leaf.SetTag("Ukko");
    hidden.SetActive(false);

    // Leaf was not switched off itself, but its parent was, and that is enough to hide it from a
    // look-up without Include.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(Inactive::Include), &marker);
    // Asking for the base class matches both markers, the one on the root itself and the one two
    // levels down.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(Inactive::Include).size(), 2u);
    EXPECT_NE(leaf.GetComponentInParent<OtherMarker>(), nullptr);  // the root is active
    root.SetActive(false);
    EXPECT_EQ(leaf.GetComponentInParent<OtherMarker>(), nullptr);
    EXPECT_NE(leaf.GetComponentInParent<OtherMarker>(Inactive::Include), nullptr);
    root.SetActive(true);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(Inactive::Include), &marker);
    EXPECT_EQ(SceneManager::FindWithTag("Ukko"), nullptr);

    hidden.SetActive(true);
    EXPECT_EQ(SceneManager::FindWithTag("Ukko"), &leaf);
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), &marker);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
}

TEST_F(HierarchyTest, TaggedObjectsAreFoundInCreationOrderWhenTheyWereTagged) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    // The tagging order C, A, B differs from the creation order, so a result in tagging order
    // would fail.
    for (GameObject* object : {&c, &a, &b}) object->SetTag("Crew");
    using Found = std::vector<GameObject*>;
    EXPECT_EQ(SceneManager::FindAllWithTag("Crew"), (Found{&a, &b, &c}));
    EXPECT_EQ(SceneManager::FindWithTag("Crew"), &a);

    b.SetTag("Passenger");
    EXPECT_EQ(SceneManager::FindAllWithTag("Crew"), (Found{&a, &c}));
    EXPECT_EQ(SceneManager::FindAllWithTag("Passenger"), (Found{&b}));
    // All three objects carry another tag at this point.
    EXPECT_EQ(SceneManager::FindAllWithTag(GameObject::UNTAGGED), Found{});

    Destroy(a);
    EXPECT_EQ(SceneManager::FindAllWithTag("Crew"), (Found{&c}));  // at once, not at frame end
    Step();
    // Marking C to outlive scene loads must not drop it from the tag look-up.
    SceneManager::DontDestroyOnLoad(c);
    EXPECT_EQ(SceneManager::FindAllWithTag("Crew"), (Found{&c}));
    c.SetTag(std::string(GameObject::UNTAGGED));
    EXPECT_EQ(SceneManager::FindAllWithTag("Crew"), Found{});
    EXPECT_EQ(SceneManager::FindWithTag(GameObject::UNTAGGED), &c);
}

}  // namespace
}  // namespace rotavo::test
