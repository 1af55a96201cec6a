/*
 * Sends each effect message to each kind of receiver and checks that it reacts to exactly those it
 * answers. Receivers() is the table behind this: a row makes a fresh object, tells whether it has
 * reacted and lists its messages. Some reactions show only in the mission log, whose counts run on
 * from case to case, so the test stores them in two fixture fields just before sending, and the
 * rows read these through the captured `this`. Two further tests settle which components around
 * the target hear a message.
 */
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "hazards/DestroyableCannon.h"
#include "hazards/EffectReceiver.h"
#include "hazards/HazardTest.h"
#include "hazards/Launcher.h"
#include "hazards/SawbladeEffectApplier.h"
#include "platform/physics/CircleCollider2D.h"
#include "rescue/GetBurned.h"
#include "rescue/RescueFixtures.h"

namespace rotavo::test {
namespace {

using namespace platform;
using Messages = std::set<EffectMessage>;

// Each receiver is tried with all of these, also with the ones it must ignore; a message missing
// here would not be covered by the table.
constexpr EffectMessage ALL[] = {EffectMessage::EXPLOSION, EffectMessage::BURNED,
                                 EffectMessage::SAWBLADE, EffectMessage::EMP};

class EffectMessagesTest : public HazardTest {
protected:
    // One kind of receiver: how to make it, whether it has reacted, and what it answers to.
    struct Receiver {
        const char* name;
        // Called anew for each message, so a reaction to one cannot be mistaken for a reaction to
        // the next.
        std::function<GameObject&()> make;
        // Asked straight after sending, without a step between, so a reaction has to show at once.
        std::function<bool(GameObject&)> reacted;
        // Messages not listed here must cause no reaction.
        Messages answers;
    };

    std::vector<Receiver> Receivers() {
        return {
            {"Human",
             [] {
                 // A lambda without a stated return type would drop the reference and return the
                 // object by value; std::ref keeps it a reference, which the std::function then
                 // unwraps.
                 return std::ref(MakePerson({0.f, 0.f}).gameObject());
             },
             [this](GameObject& person) {
                 // Either sign is enough: burning is read from the mission log, the saw's work
                 // from the rags becoming active.
                 return missions->Count("PERSON_BURN") > burnsBefore ||
                        person.transform().Find(Human::SAWBLADE_RAGS)->gameObject().ActiveSelf();
             },
             {EffectMessage::EXPLOSION, EffectMessage::BURNED, EffectMessage::SAWBLADE}},
            {"GetBurned",
             [this] {
                 GameObject& sooty = Box("Sooty", {}).gameObject();
                 sooty.AddComponent<GetBurned>();
                 return std::ref(sooty);
             },
             [](GameObject& object) { return object.GetComponent<GetBurned>()->isBurned; },
             {EffectMessage::EXPLOSION, EffectMessage::BURNED}},
            {"PlayerLogic",
             [this] { return std::ref(MakeHelicopter().gameObject()); },
             [](GameObject& object) {
                 return object.GetComponent<PlayerLogic>()->state ==
                        PlayerLogic::PlayerState::STALLING;
             },
             {EffectMessage::EMP}},
            {"SawbladeEffectApplier",
             [this] {
                 Rigidbody2D& blade = Box("Blade", {});
                 blade.gameObject().AddComponent<CircleCollider2D>();
                 blade.gameObject().AddComponent<SawbladeEffectApplier>();
                 return std::ref(blade.gameObject());
             },
             [](GameObject& object) {
                 return object.GetComponent<SawbladeEffectApplier>()->broken;
             },
             {EffectMessage::EXPLOSION, EffectMessage::SAWBLADE}},
            {"DestroyableCannon",
             [this] {
                 GameObject& cannon = GameObject::Create(scene(), "Cannon");
                 cannon.AddComponent<DestroyableCannon>();
                 return std::ref(cannon);
             },
             [this](GameObject&) {
                 // The object itself is not asked, as the reaction is read from the mission log
                 // alone.
                 return missions->Count("DESTROY_MISSILE_CANNON") > cannonsBefore;
             },
             {EffectMessage::EXPLOSION}},
            {"Launcher",
             [this] {
                 GameObject& launcher = GameObject::Create(scene(), "Launcher");
                 launcher.AddComponent<Launcher>();
                 return std::ref(launcher);
             },
             [](GameObject& object) {
                 return object.GetComponent<Launcher>()->state ==
                        Launcher::GrenadeLauncherState::DEAD;
             },
             {EffectMessage::EXPLOSION}},
        };
    }

    // Counts as they stood just before the message. With 1 stored here, only a count of 2 or more
    // is a reaction; comparing with zero would take an earlier case's event for a new one.
    int burnsBefore = 0;
    int cannonsBefore = 0;
};

TEST_F(EffectMessagesTest, EachMessageReachesExactlyTheReceiversThatAnswerIt) {
    for (const Receiver& receiver : Receivers()) {
        for (EffectMessage message : ALL) {
            GameObject& target = receiver.make();
            Step();
            // Read after the target is made and stepped, so only what the message causes is
            // counted.
            burnsBefore = missions->Count("PERSON_BURN");
            cannonsBefore = missions->Count("DESTROY_MISSILE_CANNON");

            EffectReceiver::Send(target, message);
            // A set counts a message as 0 or 1, so this fails for a missing reaction as well as
            // for an unwanted one. EMP on the launcher gives 0, and the launcher must not be dead.
            EXPECT_EQ(receiver.reacted(target), receiver.answers.count(message) == 1)
                << receiver.name << " on message " << static_cast<int>(message);
            // Several rows build at the same place, so the old target has to be gone before the
            // next one appears.
            Destroy(target);
            Step();
        }
    }
}

TEST_F(EffectMessagesTest, OnlyTheTargetItselfHearsAMessageNotItsParentOrChildren) {
    GameObject& parent = GameObject::Create(scene(), "Rack");
    Launcher& above = parent.AddComponent<Launcher>();
    // The crate has no receiver of its own. The launchers directly above and below it would show
    // the message if it travelled either way.
    GameObject& target = GameObject::Create(scene(), "Crate", &parent.transform());
    GameObject& child = GameObject::Create(scene(), "Lid", &target.transform());
    Launcher& below = child.AddComponent<Launcher>();
    Step();

    EffectReceiver::Send(target, EffectMessage::EXPLOSION);
    EXPECT_NE(above.state, Launcher::GrenadeLauncherState::DEAD);
    EXPECT_NE(below.state, Launcher::GrenadeLauncherState::DEAD);
}

TEST_F(EffectMessagesTest, EveryReceiverOnTheTargetHearsTheMessage) {
    Human& person = MakePerson({0.f, 0.f});
    GetBurned& soot = person.gameObject().AddComponent<GetBurned>();
    Step();
    // Both components answer this message, so if delivery stopped at the first receiver, one of
    // the two checks would fail.
    EffectReceiver::Send(person.gameObject(), EffectMessage::BURNED);
    EXPECT_TRUE(soot.isBurned);
    EXPECT_EQ(missions->Count("PERSON_BURN"), 1);
}

}  // namespace
}  // namespace rotavo::test
