/*
 * Drives the level's mission display by hand and checks which panels appear, what they say, where
 * they sit and how long they stay. Announcements are queued first and become panels a moment
 * later, so tests step until one shows before reading them. Waiting is measured in unscaled time,
 * because the display has to work while the game is paused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "missions/MissionManager.h"
#include "missions/MissionPanel.h"
#include "missions/MissionProgress.h"
#include "missions/kinds/SavePeople.h"
#include "missions/kinds/SomersaultMission.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "support/EngineTest.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The level's mission display, from its template.
class MissionDisplayTest : public EngineTest {
protected:
    MissionDisplayTest() {
        display = TemplateInstance("UI/MissionDisplay").GetComponentInChildren<MissionProgress>();
        EXPECT_NE(display, nullptr);
    }

    // Real time: the display runs on while the game is paused.
    void StepRealSeconds(double seconds) {
        // The small tolerance below keeps rounding in the summed frame times from adding an extra
        // frame.
        double until = Time::UnscaledElapsed() + seconds;
        while (Time::UnscaledElapsed() < until - 1e-6) Step();
    }
    // Steps until a panel shows; the real seconds that took.
    double StepUntilShown() {
        double from = Time::UnscaledElapsed();
        // Gives up after 120 frames, so a panel that never comes fails the caller's checks instead
        // of hanging the test.
        for (int frame = 0; frame < 120 && display->panels.empty(); ++frame) Step();
        return Time::UnscaledElapsed() - from;
    }
    // One line per panel in display order: the object's name, then its texts as displayed, joined
    // by bars.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const Ref<MissionPanel>& panel : display->panels) {
            std::string line = panel->gameObject().Name();
            for (ui::Text* text : panel->gameObject().GetComponentsInChildren<ui::Text>())
                line += " | " + text->DisplayedText();
            shown.push_back(line);
        }
        return shown;
    }

    MissionProgress* display = nullptr;
};

TEST_F(MissionDisplayTest, ACompletionSupersedesTheStatusQueuedInTheSameMoment) {
    auto mission = std::make_shared<SavePeople>();
    mission->OnMissionEvent(MissionEvent(MissionEventType::PERSON_SAVE));
    display->OnMissionStatus(mission);
    // Set by hand, as only one of the three people has been saved. The status queued just before
    // must not get a panel of its own.
    mission->Completed = true;
    display->OnMissionComplete(mission);
    StepUntilShown();
    EXPECT_EQ(Shown(), std::vector<std::string>{"MissionCompletePanel | SAVE 3 PEOPLE | MISSION "
                                                "COMPLETE! | REWARD: 5 COINS"});
}

TEST_F(MissionDisplayTest, PanelsOfMissionsQueuedWithinTheInstantiatePeriodAppearTogether) {
    auto progressing = std::make_shared<SavePeople>();
    progressing->OnMissionEvent(MissionEvent(MissionEventType::PERSON_SAVE));
    display->OnMissionStatus(progressing);
    // Half of the wait comes before the second announcement. With at most 0.15 s more allowed
    // below, both panels are due about 0.3 s after the first one.
    StepRealSeconds(0.15);
    display->OnNewMission(std::make_shared<SomersaultMission>());
    EXPECT_TRUE(display->panels.empty());
    double waited = StepUntilShown();
    EXPECT_LE(waited, 0.15);  // the period counts from the first announcement
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "MissionStatusPanel | SAVE 3 PEOPLE | MISSION | 33% DONE",
                           "NewMissionPanel | DO A SOMERSAULT | NEW MISSION | REWARD: 5 COINS"}));
    auto* fill = display->panels[0]->transform().Find("ProgressBar/Fill");
    ASSERT_NE(fill, nullptr);
    // One person saved out of three fills a third of the bar, which the text gives as 33%.
    EXPECT_FLOAT_EQ(fill->gameObject().GetComponent<ui::Image>()->fillAmount, 1.f / 3.f);
    // Stacked top down, oldest first, without overlapping.
    auto* first = display->panels[0]->GetComponent<ui::RectTransform>();
    auto* second = display->panels[1]->GetComponent<ui::RectTransform>();
    // Positions are measured to a panel's centre and grow negative downwards. For heights of 100
    // and 60 with a spacing of 10, the centres would lie at -50 and -100 - 10 - 30 = -140.
    EXPECT_FLOAT_EQ(first->anchoredPosition.y, -first->Size().y / 2.f);
    EXPECT_FLOAT_EQ(second->anchoredPosition.y,
                    -first->Size().y - display->panelSpacing - second->Size().y / 2.f);
}

TEST_F(MissionDisplayTest, APanelStaysFourSecondsShrinksAQuarterSecondThenIsGone) {
    // The second pass freezes the game's clock, and the same timings must hold.
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        display->OnNewMission(std::make_shared<SavePeople>());
        StepUntilShown();
        ASSERT_EQ(display->panels.size(), 1u);
        // A Ref turns false once its object is destroyed, so it can tell a panel that is gone from
        // one merely shrunk.
        Ref<GameObject> panel = &display->panels[0]->gameObject();
        // The samples fall at about 3.95 s, full size; 4.1 s, shrinking; and 4.3 s, past the 4.25
        // s at which the panel goes.
        StepRealSeconds(3.95);
        ASSERT_TRUE(panel);
        EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 1.f);
        StepRealSeconds(0.15);
        ASSERT_TRUE(panel);
        EXPECT_LT(panel->transform().LocalScale().x, 1.f);
        StepRealSeconds(0.2);
        EXPECT_FALSE(panel);
        EXPECT_TRUE(display->panels.empty());
    }
}

TEST_F(MissionDisplayTest, APanelRerollsItsMission) {
    GameObject::Create("Missions").AddComponent<MissionManager>();
    Step();
    auto& missions = GlobalPlayerState::Instance().Missions();
    missions.push_back(std::make_shared<SavePeople>());
    display->OnMissionStatus(missions.front());
    StepUntilShown();
    // The reroll has to swap the mission within the player's own list: the count stays at one, and
    // the new mission must be of another kind.
    display->panels.front()->RerollMission();
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_NE(missions.front()->ClassName(), "SavePeople");
}

}  // namespace
}  // namespace rotavo::test
