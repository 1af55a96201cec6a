/*
 * Builds the person, the floor and the sea that the rescue tests share, each as a new object
 * placed in world units and returned by reference. The person's parts are put together before its
 * Human component is added, and callers can still adjust it until the next frame starts it.
 */
#include "rescue/RescueFixtures.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"

namespace rotavo::test {

using namespace platform;

Human& MakePerson(Vector2 position) {
    GameObject& person = GameObject::Create("Person");
    person.SetTag(Constants::TAG_PEOPLE);
    person.SetLayer(Layers::NameToLayer("Human"));
    person.transform().SetPosition(position);
    // The scale applies to the collider and the children too: the 0.07 by 0.17 box becomes 0.35 by
    // 0.85, and the ground check at -0.1 ends up 0.5 below the centre, just under the feet at
    // 0.425.
    person.transform().SetLocalScale({Human::FACING_SCALE, Human::FACING_SCALE, 1.f});
    auto& body = person.AddComponent<Rigidbody2D>();
    body.SetMass(0.25f);
    body.SetFreezeRotation(true);
    person.AddComponent<BoxCollider2D>().SetSize({0.07f, 0.17f});
    person.AddComponent<AudioSource>().playOnAwake = false;
    GameObject::Create(Human::GROUND_CHECK, &person.transform())
        .transform()
        .SetLocalPosition({0.f, -0.1f});
    GameObject::Create(Human::HEAD, &person.transform())
        .transform()
        .SetLocalPosition({0.f, 0.072f});
    GameObject::Create(Human::SAWBLADE_RAGS, &person.transform());
    // Added last, so that the body, the audio source and the named children already exist when it
    // wakes.
    Human& human = person.AddComponent<Human>();
    // The same layer that MakeGround uses; a floor on another layer would not count as ground.
    human.groundCheckMask = {"Ground"};
    Human::HumanData look;
    look.spriteSheetName = "BasicGreen";
    look.appearsInLevels = {LevelConfig::Level::OIL_RIG, LevelConfig::Level::DESERT,
                            LevelConfig::Level::SURVIVAL};
    human.humanData = {look};
    return human;
}

GameObject& MakeGround(float top) {
    GameObject& ground = GameObject::Create("Ground");
    ground.SetLayer(Layers::NameToLayer("Ground"));
    // The box is 1 high and centred on the object, so half a unit lower puts its upper side at
    // `top`. It has no body and therefore stays put.
    ground.transform().SetPosition({0.f, top - 0.5f});
    ground.AddComponent<BoxCollider2D>().SetSize({60.f, 1.f});
    return ground;
}

GameObject& MakeSeaZone(float top) {
    GameObject& sea = GameObject::Create("Sea");
    sea.SetTag(Constants::TAG_SEA);
    sea.SetLayer(Layers::NameToLayer("Water"));
    // With a height of 10 the centre belongs 5 below the surface: for a top of 0 the water reaches
    // down to -10.
    sea.transform().SetPosition({0.f, top - 5.f});
    auto& box = sea.AddComponent<BoxCollider2D>();
    box.SetSize({200.f, 10.f});
    // As a trigger it reports contact but does not hold anybody up.
    box.SetIsTrigger(true);
    return sea;
}

}  // namespace rotavo::test
