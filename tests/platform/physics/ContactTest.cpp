/*
 * Checks which contact events reach which components, in what order and with what data, and what
 * callbacks may do while events are being delivered. ContactLog components record the events;
 * their Sequence shows a run of equal events once, while Count gives the full number. Further
 * components act from inside a callback, destroying, moving or creating objects or replacing the
 * scene, and the tests then look at what was still delivered. The layer tests judge filtering by
 * how far a crate falls.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTest.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ContactTest : public PhysicsTest {
protected:
    // A weightless body sliding right through a 2 x 2 trigger zone at the origin.
    Rigidbody2D& Mover(Vector2 from, Vector2 velocity) {
        // The crate is 0.5 wide, so against a zone reaching from -1 to 1 it overlaps while its
        // centre is between -1.25 and 1.25.
        Rigidbody2D& body = Crate("Mover", from, {0.5f, 0.5f});
        body.SetGravityScale(0.f);
        body.SetVelocity(velocity);
        return body;
    }
    BoxCollider2D& Zone() {
        BoxCollider2D& zone = Box(Object("Zone"), {2.f, 2.f});
        zone.SetIsTrigger(true);
        return zone;
    }
};

TEST_F(ContactTest, TriggerEnterStayExitFireInOrderOncePerEntry) {
    ContactLog& zoneLog = Zone().gameObject().AddComponent<ContactLog>();
    Rigidbody2D& mover = Mover({-3.f, 0.f}, {2.f, 0.f});
    ContactLog& moverLog = mover.gameObject().AddComponent<ContactLog>();
    StepSeconds(3.0);
    EXPECT_EQ(moverLog.Sequence(), "TriggerEnter:Zone TriggerStay:Zone TriggerExit:Zone");
    EXPECT_EQ(zoneLog.Sequence(), "TriggerEnter:Mover TriggerStay:Mover TriggerExit:Mover");
    EXPECT_EQ(moverLog.Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(moverLog.Count("TriggerExit:Zone"), 1);
    // 2.5 m of overlap at 2 m/s: about 62 steps inside.
    EXPECT_NEAR(moverLog.Count("TriggerStay:Zone"), 62, 2);

    // After three seconds at 2 m/s the mover stands at x = 3, clear of the zone. Sending it back
    // makes a second entry, so enter and exit must both count 2.
    mover.SetVelocity({-2.f, 0.f});
    StepSeconds(3.0);
    EXPECT_EQ(moverLog.Count("TriggerEnter:Zone"), 2);
    EXPECT_EQ(moverLog.Count("TriggerExit:Zone"), 2);
    EXPECT_EQ(zoneLog.Count("TriggerEnter:Mover"), 2);
    EXPECT_EQ(zoneLog.Count("CollisionEnter:Mover"), 0);
}

TEST_F(ContactTest, TheBodysObjectHearsTheContactsOfItsChildColliders) {
    Zone();
    Rigidbody2D& carrier = Body(Object("Carrier", {-3.f, 0.f}));
    carrier.SetGravityScale(0.f);
    carrier.SetVelocity({2.f, 0.f});
    // The carrier has no collider; the blade's is attached to the carrier's body. Both objects
    // have to hear the same events, the blade as the collider's owner and the carrier as the
    // body's.
    GameObject& blade = Object("Blade", {-3.f, 0.f}, &carrier.transform());
    Box(blade, {0.5f, 0.5f});
    ContactLog& carrierLog = carrier.gameObject().AddComponent<ContactLog>();
    ContactLog& bladeLog = blade.AddComponent<ContactLog>();
    StepSeconds(3.0);
    EXPECT_EQ(bladeLog.Sequence(), "TriggerEnter:Zone TriggerStay:Zone TriggerExit:Zone");
    EXPECT_EQ(carrierLog.Sequence(), bladeLog.Sequence());
}

TEST_F(ContactTest, ACollisionReportsTheImpactSpeedNormalAndPoints) {
    ContactLog& groundLog = Ground().gameObject().AddComponent<ContactLog>();
    GameObject& ball = Object("Ball", {0.f, 3.f});
    Rigidbody2D& body = Body(ball);
    Circle(ball, 0.5f);
    body.SetGravityScale(0.f);
    // Without gravity the speed on impact is still 5. The ball's centre covers 2.5 units before
    // its lower edge meets the ground, half a second in.
    body.SetVelocity({0.f, -5.f});
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    StepSeconds(1.0);

    const ContactLog::Entry* hit = ballLog.First("CollisionEnter:Ground");
    ASSERT_NE(hit, nullptr);
    EXPECT_NEAR(hit->relativeVelocity.Length(), 5.f, 0.1f);
    EXPECT_LT(hit->relativeVelocity.y, 0.f);  // the ball's velocity relative to the ground
    ASSERT_EQ(hit->contacts.size(), 1u);
    EXPECT_NEAR(hit->contacts[0].point.y, 0.f, 0.02f);
    EXPECT_NEAR(hit->contacts[0].normal.y, 1.f, 1e-4f);  // out of the ground, towards the ball

    // The other side of the same contact: equal speed, but the normal is turned round, pointing
    // from the ball into the ground.
    const ContactLog::Entry* felt = groundLog.First("CollisionEnter:Ball");
    ASSERT_NE(felt, nullptr);
    EXPECT_NEAR(felt->relativeVelocity.Length(), 5.f, 0.1f);
    EXPECT_NEAR(felt->contacts[0].normal.y, -1.f, 1e-4f);
}

TEST_F(ContactTest, RestingContactsStayUntilTheBodySleepsAndExitWhenItLeaves) {
    Ground();
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.6f});
    ContactLog& log = crate.gameObject().AddComponent<ContactLog>();
    StepSeconds(0.5);
    const ContactLog::Entry* stay = log.First("CollisionStay:Ground");
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(stay->contacts.size(), 2u);  // a box flat on the floor touches at two corners
    StepSeconds(2.0);
    // The count of stays is taken only once the crate sleeps; from then on it must not grow,
    // although the crate is still touching the ground.
    ASSERT_TRUE(crate.IsSleeping());
    int stays = log.Count("CollisionStay:Ground");
    StepSeconds(1.0);
    EXPECT_EQ(log.Count("CollisionStay:Ground"), stays);

    // Lifting the sleeping crate away must still produce an exit. At 5 units up it cannot land
    // again within 0.1 s, so the exit is the last entry, and it carries no contact points.
    crate.transform().SetPosition({0.f, 5.f, 0.f});
    StepSeconds(0.1);
    EXPECT_EQ(log.Sequence(), "CollisionEnter:Ground CollisionStay:Ground CollisionExit:Ground");
    EXPECT_TRUE(log.entries.back().contacts.empty());
}

// Stay events are built only for objects with a component that may take them; every way a
// component can come to take them must still get them.
class InheritedLog : public ContactLog {};
class UnseenLog : public ContactLog {};  // only ever added as a plain Component
// Has no stay handler, so it stands for the objects that need no stay events; its counters show
// that enter and exit reach it all the same.
class EnterExitOnly : public Component {
public:
    int enters = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

TEST_F(ContactTest, StaysReachEveryListenerHoweverItWasAdded) {
    Ground();
    struct Case {
        const char* how;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        ContactLog& (*add)(GameObject&);
    };
    const Case cases[] = {
        {"declared by the kind",
         [](GameObject& o) -> ContactLog& { return o.AddComponent<ContactLog>(); }},
        {"inherited from a base kind",
         [](GameObject& o) -> ContactLog& { return o.AddComponent<InheritedLog>(); }},
        {"a kind made elsewhere",
         [](GameObject& o) -> ContactLog& {
             // The component is passed as a unique_ptr<Component>, so its concrete kind is not
             // visible in the call's types. The cast back is valid because an UnseenLog is a
             // ContactLog.
             return static_cast<ContactLog&>(
                 o.AddComponent(std::unique_ptr<Component>(new UnseenLog)));
         }},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        // Crates are not removed between cases; x goes 3, 6, 9, so each 1-wide crate has its own
        // stretch of ground.
        Rigidbody2D& crate = Crate("Crate", {x += 3.f, 0.6f});
        EnterExitOnly& quiet = crate.gameObject().AddComponent<EnterExitOnly>();
        // The fall of 0.1 takes about 7 of these 10 steps, so the enter has already passed when
        // the log is added. The log therefore has to pick up stays from a contact it never saw
        // begin.
        StepSeconds(0.2);
        // Added while the crate already rests on the ground.
        ContactLog& log = c.add(crate.gameObject());
        StepSeconds(0.2);
        EXPECT_GT(log.Count("CollisionStay:Ground"), 5) << c.how;
        ASSERT_NE(log.First("CollisionStay:Ground"), nullptr) << c.how;
        EXPECT_EQ(log.First("CollisionStay:Ground")->contacts.size(), 2u) << c.how;
        EXPECT_EQ(quiet.enters, 1) << c.how;
        crate.transform().SetPosition({x, 5.f, 0.f});
        StepSeconds(0.1);
        EXPECT_EQ(quiet.exits, 1) << c.how;
        EXPECT_EQ(log.Count("CollisionExit:Ground"), 1) << c.how;
    }
}

// Does to the other side of a contact what game code does in its callbacks.
class Meddler : public Component {
public:
    enum class Act { DestroyOther, DeactivateOther, SpawnAbove, MoveOther };
    Act act = Act::DestroyOther;
    int calls = 0;

    void OnCollisionEnter2D(const Collision2D& collision) override { Do(collision.gameObject()); }
    void OnTriggerEnter2D(Collider2D& other) override { Do(other.gameObject()); }

private:
    // Collisions and triggers both end here, so calls counts the enters of either kind. The chosen
    // act runs while the events are still being delivered.
    void Do(GameObject& other) {
        ++calls;
        switch (act) {
            case Act::DestroyOther:
                Destroy(other);
                break;
            case Act::DeactivateOther:
                other.SetActive(false);
                break;
            case Act::MoveOther:
                other.transform().SetPosition({20.f, 20.f, 0.f});
                break;
            // Spawns at a fixed place off to the side, at x = 10, clear of the crate that sets it
            // off. The body and box are added inside the callback and have to join the simulation
            // afterwards.
            case Act::SpawnAbove: {
                GameObject& spawned = GameObject::Create(other.scene(), "Spawned");
                spawned.transform().SetPosition({10.f, 5.f, 0.f});
                spawned.AddComponent<Rigidbody2D>();
                spawned.AddComponent<BoxCollider2D>();
                break;
            }
        }
    }
};

TEST_F(ContactTest, CallbacksMayDestroyOrDeactivateWhatTheyTouch) {
    for (Meddler::Act act : {Meddler::Act::DestroyOther, Meddler::Act::DeactivateOther}) {
        BoxCollider2D& ground = Ground();
        // Added before the ContactLog on the same object. The log still records the enter, so a
        // meddling component does not cut off the ones after it.
        Meddler& meddler = ground.gameObject().AddComponent<Meddler>();
        meddler.act = act;
        ContactLog& groundLog = ground.gameObject().AddComponent<ContactLog>();
        Rigidbody2D& crate = Crate("Crate", {0.f, 2.f});
        // Held as Ref, which tests false once its target is gone, because the first act destroys
        // the crate during StepSeconds. Its log is read only in the branch where the crate
        // survives.
        Ref<ContactLog> crateLog = &crate.gameObject().AddComponent<ContactLog>();
        Ref<GameObject> crateObject = &crate.gameObject();
        StepSeconds(1.0);
        EXPECT_EQ(meddler.calls, 1);
        // The ground, the older collider, hears first; the crate is then going or switched off
        // and hears nothing. A switched-off crate still ends its contact with the ground.
        if (act == Meddler::Act::DestroyOther) {
            EXPECT_FALSE(crateObject);
            EXPECT_EQ(groundLog.Sequence(), "CollisionEnter:Crate");
        } else {
            EXPECT_TRUE(crateLog->entries.empty());
            EXPECT_FALSE(crate.IsSimulated());
            EXPECT_EQ(groundLog.Sequence(), "CollisionEnter:Crate CollisionExit:Crate");
            Destroy(*crateObject);
        }
        Destroy(ground.gameObject());
        Step();
    }
}

TEST_F(ContactTest, CallbacksMayCreateAndMoveBodies) {
    BoxCollider2D& zone = Zone();
    Meddler& mover = zone.gameObject().AddComponent<Meddler>();
    mover.act = Meddler::Act::MoveOther;
    Rigidbody2D& visitor = Mover({-3.f, 0.f}, {4.f, 0.f});
    StepSeconds(1.0);
    // The visitor touches the zone at x = -1.25, after about 0.44 s, and is put at {20, 20}. It
    // keeps its 4 m/s for the rest of the second and ends near x = 22, hence the wide tolerance in
    // x and the narrow one in y.
    EXPECT_NEAR(visitor.Position().x, 20.f, 4.f);
    EXPECT_NEAR(visitor.Position().y, 20.f, 1e-3f);

    BoxCollider2D& ground = Ground(-10.f);
    ground.gameObject().AddComponent<Meddler>().act = Meddler::Act::SpawnAbove;
    // The crate falls 1.5 units and lands after about 0.55 s. That leaves the spawned body some
    // 0.95 s to fall from y = 5, over 4 units, so ending below 4 shows that it is simulated.
    Crate("Crate", {0.f, -8.f});
    StepSeconds(1.5);
    GameObject* spawned = scene().Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform().Position().y, 4.f);
}

// Replaces the whole scene at once from inside a callback.
class SceneSwitcher : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& /*collision*/) override {
        SceneManager::LoadNow("next");
    }
};

TEST_F(ContactTest, ACallbackMayReplaceTheSceneAtOnce) {
    ContentSandbox content;
    content.Write("scenes/next.json", R"({"objects": [{"name": "Fresh"}]})");
    GameObject& ground = Ground().gameObject();
    ground.AddComponent<SceneSwitcher>();
    ground.AddComponent<ContactLog>();  // after the switch: must not be called on a freed object
    Crate("Crate", {0.f, 2.f}).gameObject().AddComponent<ContactLog>();
    // Starts at the same height as the first crate, so both land in the same step and a second
    // contact is at hand when the first one replaces the scene.
    Crate("Other", {3.f, 2.f});
    StepSeconds(1.0);
    // The objects created above are gone by now, so references to them must not be used; the
    // checks look objects up by name. The new scene holds no bodies, so the world has to be empty.
    EXPECT_NE(SceneManager::Find("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::Find("Crate"), nullptr);
    EXPECT_EQ(world->BodyCount(), 0);
}

class LayerTest : public PhysicsTest {
protected:
    static constexpr int WRECKAGE = 9;
    static constexpr int COLLECTIBLE = 10;
    // Static because it is called for the base class's constructor argument, before the fixture
    // itself exists.
    static PhysicsSettings WreckageApart() {
        PhysicsSettings settings;
        settings.SetLayersCollide(WRECKAGE, COLLECTIBLE, false);
        return settings;
    }
    LayerTest() : PhysicsTest(WreckageApart()) {}

    // Drops a crate on the given layer onto a floor on the other; returns how far it fell.
    float Drop(int crateLayer, int floorLayer) {
        // The floor's top is at 0 and the crate starts at 1, so a landing returns 0.5. A crate
        // that passes through falls about 5 in the second, well over the 3 the tests ask for.
        BoxCollider2D& floor = Ground();
        floor.gameObject().SetLayer(floorLayer);
        Rigidbody2D& crate = Crate("Crate", {0.f, 1.f});
        crate.gameObject().SetLayer(crateLayer);
        StepSeconds(1.0);
        float y = crate.transform().Position().y;
        Destroy(floor.gameObject());
        Destroy(crate.gameObject());
        Step();
        return 1.f - y;
    }
};

TEST_F(LayerTest, TheLayerMatrixDecidesWhatCollides) {
    EXPECT_NEAR(Drop(WRECKAGE, Layers::DEFAULT), 0.5f, 0.02f);
    // Both orders are tried because the rule belongs to the pair, whichever of the two layers the
    // crate is on.
    EXPECT_GT(Drop(WRECKAGE, COLLECTIBLE), 3.f);
    EXPECT_GT(Drop(COLLECTIBLE, WRECKAGE), 3.f);
    // Passing false lifts the ban again, and the next drop must land. The later call without the
    // argument sets a ban, here between a layer and itself.
    Physics2D::IgnoreLayerCollision(WRECKAGE, COLLECTIBLE, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(WRECKAGE, COLLECTIBLE));
    EXPECT_NEAR(Drop(WRECKAGE, COLLECTIBLE), 0.5f, 0.02f);
    Physics2D::IgnoreLayerCollision(Layers::DEFAULT, Layers::DEFAULT);
    EXPECT_GT(Drop(Layers::DEFAULT, Layers::DEFAULT), 3.f);
}

TEST_F(LayerTest, ChangingAnObjectsLayerOrIgnoringAPairLetsItThrough) {
    BoxCollider2D& floor = Ground();
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.6f});
    Rigidbody2D& other = Crate("Other", {3.f, 0.6f});
    StepSeconds(0.5);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
    crate.gameObject().SetLayer(WRECKAGE);
    floor.gameObject().SetLayer(COLLECTIBLE);
    // This crate stays on its old layer, so only the ignored pair lets it through, not the layer
    // matrix. The query below names the two colliders in the opposite order, as the setting holds
    // for both.
    Physics2D::IgnoreCollision(*other.GetComponent<Collider2D>(), floor);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(floor, *other.GetComponent<Collider2D>()));
    // A sleeping body would stay where it is even with nothing left to hold it, so both are woken
    // before the fall is measured.
    crate.WakeUp();
    other.WakeUp();
    StepSeconds(1.0);
    EXPECT_LT(crate.transform().Position().y, -2.f);
    EXPECT_LT(other.transform().Position().y, -2.f);
}

}  // namespace
}  // namespace rotavo::test
