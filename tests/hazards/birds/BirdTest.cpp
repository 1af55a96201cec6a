/*
 * Sets up the bench for the bird tests: a running level without generated content, helpers that
 * place a helicopter or a box, and ways to advance physics or fake a contact. The constructor sets
 * the level up before its first frame, switches it to running after it, and empties the log last,
 * so a test counts only its own events.
 */
#include "hazards/birds/BirdTest.h"

#include "level/OilRigLevelConfig.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace rotavo::test {

using namespace platform;

BirdTest::BirdTest() {
    OilRigLevelConfig& config =
        GameObject::Create(scene(), "Level").AddComponent<OilRigLevelConfig>();
    config.generateLevel = false;
    // The bench has no sea: the helicopter flies anywhere without drowning.
    config.chopperMinY = -1000.f;
    Step();
    config.levelState = LevelConfig::LevelState::RUNNING;
    level = &config;
    log->events.clear();  // the level's start
}

PlayerLogic& BirdTest::Helicopter(Vector2 position) {
    PlayerLogic& helicopter = MakeHelicopter(position, RigidbodyType2D::Kinematic);
    helicopter.gameObject().SetLayer(Layers::NameToLayer("Player"));
    return helicopter;
}

GameObject& BirdTest::Wall(Vector2 centre, Vector2 size, bool trigger) {
    GameObject& wall = GameObject::Create(scene(), "Wall");
    wall.transform().SetPosition(centre);
    BoxCollider2D& box = wall.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return wall;
}

void BirdTest::StepPhysicsOnce() {
    // A frame can pass without a physics step, and the fixed clock then keeps exactly the same
    // value, so plain equality is enough.
    const double before = Time::FixedElapsed();
    do Step();
    while (Time::FixedElapsed() == before);
}

void BirdTest::Bump(Component& bird, Collider2D& other, float relativeSpeed) {
    // The handler is called directly, so nothing pushes the bird.
    Collider2D& own = *bird.GetComponent<Collider2D>();
    const Collision2D contact{other, own, nullptr, nullptr, {relativeSpeed, 0.f}, {}};
    bird.OnCollisionEnter2D(contact);
}

}  // namespace rotavo::test
