/*
 * Checks the edge markers that a radar shows for people who are far off to the side. Some tests
 * place people by hand with no level running and compare marker positions and angles. The others
 * run a whole level, put the radar far to the left of it and count visible markers while the level
 * state, the helicopter's state or its carrying flag changes. A change takes effect on the next
 * Step(), so each check of a new state follows one.
 */
#include "level/TrackingRadar.h"

#include <cmath>

#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "level/LevelSandbox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

// Degrees from a to b, the short way round.
float AngleBetween(float a, float b) {
    // The remainder lies between -180 and 180, so angles on both sides of the wrap compare well:
    // 359 and 1 differ by 358, which becomes -2 and then 2.
    return std::abs(std::remainder(a - b, 360.f));
}

// Builds on the level sandbox, but loads a level only in RunningLevel(), so a test can also use a
// radar in a scene without one.
class TrackingRadarTest : public LevelSandbox {
protected:
    TrackingRadarTest() {
        // The radar makes its markers from this template. The child is needed too, because the
        // test of marker angles looks up "TargetSprite" by name.
        content.Write("templates/Level/RadarItem.json",
                      R"({"name": "RadarItem", "children": [{"name": "TargetSprite"}]})");
    }

    // A radar at the centre of a camera looking at `at`, started.
    TrackingRadar& AddRadar(Vector2 at, bool showWhenCarrying = false) {
        GameObject& view = GameObject::Create(scene(), "View");
        view.SetTag(Camera::MAIN_CAMERA_TAG);
        view.transform().SetPosition({at.x, at.y, -10.f});
        camera = &view.AddComponent<Camera>();
        GameObject& object = GameObject::Create(scene(), "Radar");
        object.transform().SetPosition({at.x, at.y, 0.f});
        auto& radar = object.AddComponent<TrackingRadar>();
        // The template path and the carrying mode are set before the step, because the radar
        // starts in that step and has its markers when this method returns.
        radar.radarItem.SetPath("Level/RadarItem");
        radar.showWhenCarrying = showWhenCarrying;
        Step();
        return radar;
    }

    GameObject& AddPerson(Vector2 at) {
        GameObject& person = GameObject::Create(scene(), "Person");
        person.SetTag(Constants::TAG_PEOPLE);
        person.transform().SetPosition({at.x, at.y, 0.f});
        return person;
    }

    // Counts only active markers. RadarItems() also holds the hidden ones, so its size says how
    // many markers exist, not how many can be seen.
    static int ShownMarkers(const TrackingRadar& radar) {
        int shown = 0;
        for (const Ref<GameObject>& item : radar.RadarItems())
            shown += item && item->ActiveSelf() ? 1 : 0;
        return shown;
    }

    // The level running with every person far to the right of a radar; its helicopter.
    PlayerLogic& RunningLevel() {
        LoadLevel();
        // Loading a level begins with the camera drive; it has to be over before the level state
        // is RUNNING.
        EndCameraDrive();
        EXPECT_EQ(config().levelState, State::RUNNING);
        return *SceneManager::FindObjectOfType<PlayerLogic>();
    }

    // At this distance everyone in the level is more than 15 units away sideways, so the number of
    // visible markers can be compared directly with the number of people.
    static constexpr Vector2 FAR_LEFT{-1000.f, 0.f};
    // Belongs to the radar added last; each AddRadar() call replaces it.
    Camera* camera = nullptr;
};

TEST_F(TrackingRadarTest, AFarPersonGetsAMarkerOnTheEdgeWhereTheLineToItCrossesIt) {
    // No level run controller: the radar tracks all the time.
    struct Case {
        Vector2 person;
        float viewportX;
    };
    const Case cases[] = {{{-20.f, -6.f}, TrackingRadar::LEFT_EDGE},
                          {{24.f, 9.f}, TrackingRadar::RIGHT_EDGE}};
    // People are created in the order of the cases, and the loop below relies on marker i
    // belonging to person i.
    for (const Case& c : cases) AddPerson(c.person);
    TrackingRadar& radar = AddRadar({0.f, 0.f});
    ASSERT_EQ(radar.RadarItems().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        GameObject& marker = *radar.RadarItems()[i];
        ASSERT_TRUE(marker.ActiveSelf()) << c.person.x;
        const Vector3 at = marker.transform().Position();
        EXPECT_NEAR(camera->WorldToViewportPoint(at).x, c.viewportX, 1e-4f);
        // The radar is at the origin, so the line to a person has the slope y / x: 0.3 for (-20,
        // -6) and 0.375 for (24, 9). The marker must have the same slope at the screen edge.
        EXPECT_NEAR(at.y, at.x * c.person.y / c.person.x, 1e-4f) << "on the line to the person";
        EXPECT_EQ(at.z, 0.f);
        // The angle to (-20, -6) is about -163.3 degrees, which a transform may equally report as
        // 196.7. AngleBetween() treats the two as the same.
        EXPECT_LT(AngleBetween(marker.transform().Rotation(),
                               std::atan2(c.person.y, c.person.x) * RAD2DEG),
                  0.01f)
            << "points at the person";
        // The sprite is a child of the turned marker, so it stays at 0 degrees only if the radar
        // turns it back.
        EXPECT_LT(AngleBetween(marker.transform().Find("TargetSprite")->Rotation(), 0.f), 0.01f)
            << "the picture stays upright";
    }
}

TEST_F(TrackingRadarTest, PeopleWithinFifteenUnitsSidewaysGetNoMarker) {
    // At a height of 30 these people are all more than 30 units away in a straight line. They
    // still get no visible marker, so only the sideways distance decides.
    for (float x : {-10.f, 10.f, -14.9f, 14.9f}) AddPerson({x, 30.f});
    TrackingRadar& radar = AddRadar({0.f, 0.f});
    EXPECT_EQ(radar.RadarItems().size(), 4u) << "one marker per person all the same";
    EXPECT_EQ(ShownMarkers(radar), 0);
}

TEST_F(TrackingRadarTest, MarkersShowOnlyWhileTheRunIsOnAndTheHelicopterAlive) {
    PlayerLogic& helicopter = RunningLevel();
    TrackingRadar& radar = AddRadar(FAR_LEFT);
    const int people = static_cast<int>(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size());
    ASSERT_GT(people, 0);
    EXPECT_EQ(ShownMarkers(radar), people);

    for (State state : {State::PAUSED, State::CONTINUE, State::DEAD, State::FINISHED}) {
        config().levelState = state;
        Step();
        EXPECT_EQ(ShownMarkers(radar), 0) << EnumName(state);
        // Going back to RUNNING between the cases proves that each state hides the markers by
        // itself and that hiding is not permanent.
        config().levelState = State::RUNNING;
        Step();
        EXPECT_EQ(ShownMarkers(radar), people) << "back from " << EnumName(state);
    }

    helicopter.state = PlayerLogic::PlayerState::DEAD;  // the crash, before the continue offer
    // The level state is still RUNNING here, so only the helicopter's own state can hide the
    // markers.
    Step();
    EXPECT_EQ(ShownMarkers(radar), 0);
}

TEST_F(TrackingRadarTest, AContinueKeepsOneMarkerPerPersonAndSurplusMarkersHide) {
    RunningLevel();
    TrackingRadar& radar = AddRadar(FAR_LEFT);
    const std::vector<GameObject*> people = SceneManager::FindAllWithTag(Constants::TAG_PEOPLE);
    ASSERT_GE(people.size(), 2u);
    const int count = static_cast<int>(people.size());

    // The radar finds people by their tag, so without it this person drops out of the count
    // although the object still exists.
    people.front()->SetTag("Untagged");  // saved
    Step();
    EXPECT_EQ(ShownMarkers(radar), count - 1);

    SceneManager::FindObjectOfType<PlayerLogic>()->state = PlayerLogic::PlayerState::DEAD;
    config().levelState = State::CONTINUE;
    Step();
    config().DoContinue(true);  // the same people again, and a new helicopter
    Step(2);
    // The person untagged above counts again after the continue, so the total is back to what it
    // was at the start.
    EXPECT_EQ(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size(), people.size());
    EXPECT_EQ(radar.RadarItems().size(), people.size()) << "no markers left over or doubled";
    EXPECT_EQ(ShownMarkers(radar), count) << "tracking goes on";
    // The helicopter is looked up again because the continue made a new one. This radar shows
    // markers only while nobody is carried, so they vanish only if it reads the new helicopter's
    // flag.
    SceneManager::FindObjectOfType<PlayerLogic>()->carrying = true;
    Step();
    EXPECT_EQ(ShownMarkers(radar), 0) << "it follows the new helicopter";
}

TEST_F(TrackingRadarTest, EachRadarShowsEitherWhileCarryingOrWhileNot) {
    PlayerLogic& helicopter = RunningLevel();
    TrackingRadar& whileFree = AddRadar(FAR_LEFT, false);
    TrackingRadar& whileCarrying = AddRadar(FAR_LEFT, true);
    const int people = static_cast<int>(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size());
    // Going from false to true and back covers the switch in both directions for both radars, and
    // exactly one of them shows markers at a time.
    for (bool carrying : {false, true, false}) {
        helicopter.carrying = carrying;
        Step();
        EXPECT_EQ(ShownMarkers(whileFree), carrying ? 0 : people) << carrying;
        EXPECT_EQ(ShownMarkers(whileCarrying), carrying ? people : 0) << carrying;
    }
}

}  // namespace
}  // namespace rotavo::test
