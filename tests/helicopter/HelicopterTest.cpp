/*
 * Builds the scene that the helicopter tests share: the constructor resets the player state and
 * the input and sets up a camera, and the helpers add helicopters, tagged objects and people to
 * it. Player state and scripted input are static, so they outlive a test and have to be cleared
 * around it. Press and Release run a frame themselves, so a frame has already seen the key when
 * they return.
 */
#include "helicopter/HelicopterTest.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {

using namespace platform;

HelicopterTest::HelicopterTest() {
    GlobalPlayerState::ResetProgress();
    ScriptedInput::ReleaseAll();
    GameObject& eye = GameObject::Create(scene(), "Main Camera");
    eye.SetTag(Camera::MAIN_CAMERA_TAG);
    eye.transform().SetPosition({0.f, 0.f, -10.f});
    camera = &eye.AddComponent<Camera>();
}

HelicopterTest::~HelicopterTest() {
    ScriptedInput::ReleaseAll();
}

// Leaves out the control scheme and PlayerLogic, which MakeHelicopter adds in that order once the
// body, collider and sound exist.
GameObject& HelicopterTest::HelicopterObject(Vector2 position, RigidbodyType2D type, float mass) {
    GameObject& root = GameObject::Create(scene(), "Helicopter");
    root.SetTag("Player");
    root.transform().SetPosition(position);
    GameObject& body = GameObject::Create(scene(), "Body", &root.transform());
    body.transform().SetLocalScale({0.8f, 0.8f, 1.f});
    body.AddComponent<SpriteRenderer>();
    Rigidbody2D& rigidbody = root.AddComponent<Rigidbody2D>();
    rigidbody.SetBodyType(type);
    rigidbody.SetMass(mass);
    root.AddComponent<BoxCollider2D>();
    AudioSource& engineSound = root.AddComponent<AudioSource>();
    engineSound.clip.SetName("HelicopterEngine");
    engineSound.loop = true;
    engineSound.playOnAwake = false;
    return root;
}

GameObject& HelicopterTest::Marker(const char* tag, float x, float y) {
    GameObject& marker = GameObject::Create(scene(), tag);
    marker.SetTag(tag);
    marker.transform().SetPosition({x, y});
    return marker;
}

Human& HelicopterTest::Person(float x, float y) {
    return Marker(Constants::TAG_PEOPLE, x, y).AddComponent<Human>();
}

Rotavo& HelicopterTest::SelectModel(std::string_view id) {
    for (const std::shared_ptr<Rotavo>& model : GlobalPlayerState::ALL_ROTAVOS) {
        if (model->Id() != id) continue;
        GlobalPlayerState::Instance().selectedRotavo = model;
        return *model;
    }
    // An unknown id fails the test but still returns a usable reference, the model selected
    // before.
    ADD_FAILURE() << "no model " << id;
    return GlobalPlayerState::Instance().SelectedRotavo();
}

int HelicopterTest::CountNamed(std::string_view name) {
    int count = 0;
    // Objects marked for destruction can still be among the roots, so they are left out; children
    // are not counted.
    for (GameObject* object : SceneManager::ActiveScene().Roots())
        count += object->Name() == name && !object->IsBeingDestroyed();
    return count;
}

void HelicopterTest::Press(KeyCode key) {
    ScriptedInput::PressKey(key);
    Step();
}

void HelicopterTest::Release(KeyCode key) {
    ScriptedInput::ReleaseKey(key);
    Step();
}

}  // namespace rotavo::test
