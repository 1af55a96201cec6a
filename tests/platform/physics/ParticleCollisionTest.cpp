#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTest.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Writes down every particle hit its object hears, by the emitter's name.
class ParticleLog : public Component {
public:
    void OnParticleCollision(GameObject& emitter) override { hits.push_back(emitter.Name()); }
    std::vector<std::string> hits;
};

class ParticleCollisionTest : public PhysicsTest {
protected:
    // A jet at (0, 4) firing straight down at `speed`, colliding with the named layers.
    ParticleEmitter& Jet(std::vector<std::string> layers, float speed = 10.f) {
        GameObject& object = Object("Jet", {0.f, 4.f});
        object.SetActive(false);
        ParticleEmitter& jet = object.AddComponent<ParticleEmitter>();
        jet.emissionRate = 100.f;
        jet.direction = -90.f;
        jet.startSpeed = {speed, speed};
        jet.startLifetime = {2.f, 2.f};
        jet.simulationSpace = SimulationSpace::World;
        jet.collisionLayers = std::move(layers);
        object.SetActive(true);
        return jet;
    }
    // A thin slab across the jet at height y, on the layer, with a log on it.
    ParticleLog& Slab(const char* name, float y, const char* layer, bool trigger = false) {
        GameObject& object = Object(name, {0.f, y});
        object.SetLayer(Layers::NameToLayer(layer));
        Box(object, {2.f, 0.1f}).SetIsTrigger(trigger);
        return object.AddComponent<ParticleLog>();
    }
    static float Lowest(const ParticleEmitter& jet) {
        float lowest = 100.f;
        for (const auto& p : jet.Particles()) lowest = std::min(lowest, jet.WorldPosition(p).y);
        return lowest;
    }
};

TEST_F(ParticleCollisionTest, ParticlesStopAtTheFirstSolidColliderOnTheirMaskAndTellItsBody) {
    // From the top: a hazard slab and a trigger on the mask's layer, both passed through; then
    // the helicopter-like body, whose collider sits on a child.
    ParticleLog& hazard = Slab("Hazard", 3.f, "Hazard");
    ParticleLog& trigger = Slab("Zone", 2.f, "Player", true);
    GameObject& root = Object("Helicopter", {0.f, 0.f});
    root.SetLayer(Layers::NameToLayer("Player"));
    Body(root, RigidbodyType2D::Kinematic);
    ParticleLog& rootLog = root.AddComponent<ParticleLog>();
    GameObject& hull = Object("Hull", {0.f, 0.f}, &root.transform());
    hull.SetLayer(Layers::NameToLayer("Player"));
    Box(hull, {2.f, 0.1f});
    ParticleLog& hullLog = hull.AddComponent<ParticleLog>();
    ParticleEmitter& jet = Jet({"Player"});

    StepSeconds(1.0);
    EXPECT_TRUE(hazard.hits.empty()) << "not on the mask";
    EXPECT_TRUE(trigger.hits.empty()) << "a trigger stops nothing";
    ASSERT_FALSE(hullLog.hits.empty());
    EXPECT_EQ(hullLog.hits.front(), "Jet");
    EXPECT_EQ(rootLog.hits.size(), hullLog.hits.size()) << "the body hears its child's hits";
    EXPECT_GT(Lowest(jet), 0.f) << "particles end where they hit";
    // Once per physics step at most, however many particles arrive together.
    EXPECT_LE(rootLog.hits.size(), 50u);
}

TEST_F(ParticleCollisionTest, FastParticlesDoNotTunnelAndNoMaskMeansNoCollisions) {
    struct Case {
        std::vector<std::string> layers;
        bool stopped;
    };
    for (const Case& c : {Case{{"Player"}, true}, Case{{}, false}}) {
        ParticleLog& slab = Slab("Slab", 0.f, "Player");
        ParticleEmitter& jet = Jet(c.layers, 200.f);  // 4 units a step through 0.1
        StepSeconds(0.2);
        EXPECT_EQ(!slab.hits.empty(), c.stopped);
        EXPECT_EQ(Lowest(jet) > 0.f, c.stopped);
        Destroy(jet.gameObject());
        Destroy(slab.gameObject());
        Step();
    }
}

TEST_F(ParticleCollisionTest, ABodyMovingOntoSlowParticlesIsHit) {
    GameObject& object = Object("Jet", {0.f, 0.f});
    ParticleEmitter& cloud = object.AddComponent<ParticleEmitter>();
    cloud.emissionRate = 0.f;
    cloud.startSpeed = {0.f, 0.f};
    cloud.startLifetime = {10.f, 10.f};
    cloud.collisionLayers = {"Default"};
    cloud.Emit(5);
    Rigidbody2D& crate = Crate("Crate", {-3.f, 0.f});
    crate.SetGravityScale(0.f);
    ParticleLog& log = crate.gameObject().AddComponent<ParticleLog>();
    crate.SetVelocity({10.f, 0.f});
    StepSeconds(0.5);
    EXPECT_FALSE(log.hits.empty());
    EXPECT_EQ(cloud.ParticleCount(), 0);
}

}  // namespace
}  // namespace rotavo::test
