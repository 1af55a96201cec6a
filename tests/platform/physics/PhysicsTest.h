/*
 * Gives physics tests an engine with a PhysicsWorld in it, short helpers for building scenes and a
 * component that records contacts. The constructor prepares component types and layer names, then
 * hands the world to the engine. Tests build objects with Object, add Body, Box or Circle, or take
 * the ready-made Crate and Ground, and then step the engine. A ContactLog added to an object can
 * be read afterwards to see which callbacks came and in what order.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace rotavo::test {

// A headless engine with a physics world, the game's layer names and helpers to build scenes.
class PhysicsTest : public EngineTest {
protected:
    // The default is a plain PhysicsSettings, so tests do not depend on a settings file; a derived
    // fixture can pass its own.
    explicit PhysicsTest(platform::PhysicsSettings settings = {}) {
        platform::RegisterPhysicsComponents();
        NameLayers();
        auto module = std::make_unique<platform::PhysicsWorld>(settings);
        // The pointer is taken before the move, because `module` is null afterwards.
        world = module.get();
        engine.AddModule(std::move(module));
    }
    static void NameLayers() {
        const char* names[] = {"Player", "Wreckage", "Collectible", "Wall",
                               "Human",  "Hazard",   "Ground",      "Ladder"};
        // Layers 8 to 15, in the order of the list: Player is 8, Ladder 15. The first 8 is the
        // number of names, the second the first layer, so a longer list changes only the first.
        for (int i = 0; i < 8; ++i) platform::Layers::SetName(8 + i, names[i]);
    }

    platform::GameObject& Object(std::string name, platform::Vector2 position = {},
                                 platform::Transform* parent = nullptr) {
        platform::GameObject& object =
            platform::GameObject::Create(scene(), std::move(name), parent);
        // Placed before any helper adds a body or collider, so these start where they belong.
        object.transform().SetPosition(position);
        return object;
    }
    platform::Rigidbody2D& Body(
        platform::GameObject& object,
        platform::RigidbodyType2D type = platform::RigidbodyType2D::Dynamic) {
        auto& body = object.AddComponent<platform::Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }
    platform::BoxCollider2D& Box(platform::GameObject& object,
                                 platform::Vector2 size = {1.f, 1.f}) {
        auto& box = object.AddComponent<platform::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    platform::CircleCollider2D& Circle(platform::GameObject& object, float radius = 0.5f) {
        auto& circle = object.AddComponent<platform::CircleCollider2D>();
        circle.SetRadius(radius);
        return circle;
    }
    // A dynamic body with a box (or circle when radius > 0) collider.
    platform::Rigidbody2D& Crate(std::string name, platform::Vector2 position,
                                 platform::Vector2 size = {1.f, 1.f}) {
        platform::GameObject& object = Object(std::move(name), position);
        platform::Rigidbody2D& body = Body(object);
        Box(object, size);
        return body;
    }
    // A static floor whose top is at y = top.
    platform::BoxCollider2D& Ground(float top = 0.f, float width = 100.f) {
        // The box is 1 high and centred half a unit below `top`. It gets no body, which keeps it
        // static, and "Ground" is only the object's name: the layer is not set here.
        return Box(Object("Ground", {0.f, top - 0.5f}), {width, 1.f});
    }

    // Not owned: the engine holds the world, and this pointer is good only as long as the engine
    // keeps it.
    platform::PhysicsWorld* world = nullptr;
};

// Writes down the contact callbacks its object hears.
class ContactLog : public platform::Component {
public:
    struct Entry {
        std::string what;  // "CollisionEnter:Other", "TriggerStay:Other"...
        platform::Vector2 relativeVelocity;
        std::vector<platform::ContactPoint2D> contacts;
    };

    void OnCollisionEnter2D(const platform::Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay2D(const platform::Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(const platform::Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(platform::Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(platform::Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(platform::Collider2D& other) override { Note("TriggerExit", other); }

    // Compares the whole text, so the other object's name is needed: "CollisionEnter:Crate", not
    // just "CollisionEnter".
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    // The entries with consecutive repeats folded: "TriggerEnter:Zone TriggerStay:Zone ...".
    std::string Sequence() const {
        std::string text;
        std::string last;
        for (const Entry& e : entries) {
            // Only direct neighbours are folded. Stays from two zones that alternate, A B A B,
            // remain four entries.
            if (e.what == last) continue;
            text += (text.empty() ? "" : " ") + e.what;
            last = e.what;
        }
        return text;
    }
    // Null when nothing matches. The pointer leads into `entries`, so it must not be kept over
    // further steps, which may add entries and move them.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }

    std::vector<Entry> entries;

private:
    void Note(const char* kind, const platform::Collision2D& c) {
        // The name and contact points are copied, so an entry can still be read after the callback
        // has returned or the other object is destroyed.
        entries.push_back({std::string(kind) + ":" + c.gameObject().Name(),
                           c.relativeVelocity,
                           {c.contacts.begin(), c.contacts.end()}});
    }
    void Note(const char* kind, platform::Collider2D& other) {
        // Triggers report no speed or contact points, so both stay at their defaults.
        entries.push_back({std::string(kind) + ":" + other.gameObject().Name(), {}, {}});
    }
};

}  // namespace rotavo::test
