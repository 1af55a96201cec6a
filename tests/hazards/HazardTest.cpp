/*
 * Builds the running level, the boxes and the helicopter that the hazard tests share. The returned
 * references point to components held by the scene, so they are good only until the test destroys
 * the object.
 */
#include "hazards/HazardTest.h"

#include "level/OilRigLevelConfig.h"
#include "platform/physics/BoxCollider2D.h"
#include "progress/Constants.h"

namespace rotavo::test {

using namespace platform;

void HazardTest::RunLevel() {
    OilRigLevelConfig& level =
        GameObject::Create(scene(), "Level").AddComponent<OilRigLevelConfig>();
    // Order matters: this is set before the step that starts the level, the running state after
    // it, so that nothing done at the start can overwrite it.
    level.generateLevel = false;
    Step();
    level.levelState = LevelConfig::LevelState::RUNNING;
}

Rigidbody2D& HazardTest::Box(std::string name, Vector2 position, Vector2 size) {
    GameObject& box = GameObject::Create(scene(), std::move(name));
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider2D>().SetSize(size);
    Rigidbody2D& body = box.AddComponent<Rigidbody2D>();
    // Keeps a box where it was put; tests that need it to fall set the scale back to 1.
    body.SetGravityScale(0.f);
    return body;
}

PlayerLogic& HazardTest::TwoPartHelicopter(Vector2 position) {
    PlayerLogic& helicopter = MakeHelicopter(position);
    // The template's root collider goes: only tagged parts below the controller count.
    Destroy(*helicopter.GetComponent<BoxCollider2D>());
    // The parts have colliders but no bodies, so both belong to the helicopter's one body and a
    // blast meets it twice.
    for (const char* part : {"Fuselage", "Skids"}) {
        GameObject& child = GameObject::Create(scene(), part, &helicopter.transform());
        child.SetTag(Constants::TAG_PLAYER);
        child.AddComponent<BoxCollider2D>();
    }
    BodyOf(helicopter).SetGravityScale(0.f);
    return helicopter;
}

}  // namespace rotavo::test
