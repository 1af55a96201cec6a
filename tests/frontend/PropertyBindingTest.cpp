/*
 * Checks the components that read a value by a dotted path and show it as text, as an image's fill
 * or as an object's active state. A path such as "LevelConfig.CurrentScore" starts at the target,
 * goes through an object it publishes and ends at a property. The fixture supplies both ends, so a
 * test changes a plain member, steps some frames and reads the widget. The later tests cover null
 * objects, unknown names, targets set by code and their lifetime, and values that must be right
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/DisableByProperty.h"
#include "frontend/FillByProperty.h"
#include "frontend/TextBinder.h"
#include "missions/kinds/SavePeople.h"
#include "platform/engine/Logger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The lambdas read the members when a property is asked for, so a change made between two frames
// shows up without another registration.
struct Score {
    int CurrentScore = 0;
    float multiplier = 1.5f;
    void Reflect(Fields& fields) {
        fields.Property("CurrentScore", [this] { return CurrentScore; });
        fields.Property("Multiplier", [this] { return multiplier; });
    }
};

// Stands in for a screen controller: a level that may not be there yet, and a flag.
class ScoreBoard : public Component {
public:
    Score* level = nullptr;
    bool showing = false;
    void Reflect(Fields& fields) override {
        fields.Object("LevelConfig", [this] { return level; });
        fields.Property("Showing", [this] { return showing; });
    }
};

class PropertyBindingTest : public EngineTest {
protected:
    // The board is a reference and has to be bound in the initialiser list. The score is a member
    // of the fixture, so the pointer handed to the board stays valid for the whole test.
    PropertyBindingTest() : board(GameObject::Create("Board").AddComponent<ScoreBoard>()) {
        board.level = &score;
    }

    // The label gets its Text first, since Shown() reads that component. The path and template are
    // set after the binder is added, so a test steps a frame or sets a target object before it
    // reads the label.
    TextBinder& Binder(std::string templateText, std::string path) {
        GameObject& label = GameObject::Create("Score Label");
        label.AddComponent<ui::Text>();
        auto& binder = label.AddComponent<TextBinder>();
        binder.target = &board.gameObject();
        binder.propertyPath = std::move(path);
        binder.textTemplate = std::move(templateText);
        return binder;
    }
    static std::string Shown(TextBinder& binder) {
        return binder.gameObject().GetComponent<ui::Text>()->text;
    }

    Score score;
    ScoreBoard& board;
};

TEST_F(PropertyBindingTest, TemplateMarkersShowTheValueEveryFrame) {
    struct Case {
        const char* templateText;
        const char* at12;
        const char* at40;
    };
    // The same value goes into every marker of a template, so "{} / {}" with 12 reads "12 / 12".
    // The second value shows that the template itself survives the first replacement.
    for (const Case& c :
         {Case{"SCORE {}", "SCORE 12", "SCORE 40"}, Case{"{} / {}", "12 / 12", "40 / 40"}}) {
        TextBinder& binder = Binder(c.templateText, "LevelConfig.CurrentScore");
        score.CurrentScore = 12;
        Step();
        EXPECT_EQ(Shown(binder), c.at12) << c.templateText;
        score.CurrentScore = 40;
        Step();
        EXPECT_EQ(Shown(binder), c.at40) << c.templateText;
    }
}

TEST_F(PropertyBindingTest, ValuesReadAsTextAndNumbers) {
    TextBinder& multiplier = Binder("x{}", "LevelConfig.Multiplier");
    TextBinder& flag = Binder("{}", "Showing");
    score.CurrentScore = 7;
    Step();
    EXPECT_EQ(Shown(multiplier), "x1.5");
    EXPECT_EQ(Shown(flag), "false");
    EXPECT_EQ(multiplier.GetIntValue("LevelConfig.CurrentScore"), 7);
    // A lookup leaves the last part of its path in prop. GetIntValue was given another path than
    // the binder's own, so the name is now CurrentScore and no longer Multiplier.
    EXPECT_EQ(multiplier.prop, "CurrentScore");
}

TEST_F(PropertyBindingTest, FillByPropertyFillsItsImageByTheRatio) {
    GameObject& bar = GameObject::Create("Bar");
    auto& image = bar.AddComponent<ui::Image>();
    auto& fill = bar.AddComponent<FillByProperty>();
    fill.target = &board.gameObject();
    fill.propertyPath = "LevelConfig.Multiplier";
    score.multiplier = 0.25f;
    Step();
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    // A ratio of 1.5 is cut to a full bar, while 0.25 above passes through unchanged.
    score.multiplier = 1.5f;
    Step();
    EXPECT_FLOAT_EQ(image.fillAmount, 1.f);
}

TEST_F(PropertyBindingTest, NotRealtimeSetsTheValueOnce) {
    TextBinder& binder = Binder("{}", "LevelConfig.CurrentScore");
    // The first frame still writes the value, 3. The change to 4 is not picked up by the two
    // frames after it.
    binder.realtime = false;
    score.CurrentScore = 3;
    Step();
    score.CurrentScore = 4;
    Step(2);
    EXPECT_EQ(Shown(binder), "3");
}

TEST_F(PropertyBindingTest, PathThroughAMissingObjectLogsTheNullMessageOnce) {
    board.level = nullptr;
    LogCapture log;
    TextBinder& binder = Binder("SCORE {}", "LevelConfig.CurrentScore");
    // A text set beforehand shows that a failed lookup leaves the label as it was instead of
    // blanking it.
    binder.gameObject().GetComponent<ui::Text>()->text = "SCORE";
    Step(3);
    EXPECT_EQ(log.Count("Null value encountered at LevelConfig while traversing "
                        "LevelConfig.CurrentScore"),
              1);
    // A direct lookup fails as well, but adds no message: the count at the end of the test is 2,
    // one for each absence.
    EXPECT_FALSE(binder.ResolveFinalProperty());
    EXPECT_EQ(Shown(binder), "SCORE");

    // Once the object is back, its next absence is news again.
    board.level = &score;
    // This successful frame is what makes the binder ready to report again. Without it the second
    // absence would count as part of the first.
    Step();
    board.level = nullptr;
    Step();
    EXPECT_EQ(log.Count("Null value encountered at LevelConfig"), 2);
}

TEST_F(PropertyBindingTest, MissingPropertyWarnsOnceNamingTheObjectAndPath) {
    LogCapture log;
    // The board and its level both exist here and only the last name is unknown, which gives a
    // warning of its own. It names the label's object, so a wrong path can be found in a scene.
    Binder("{}", "LevelConfig.HighScore");
    Step(3);
    EXPECT_EQ(log.Count("\"Score Label\" cannot read \"LevelConfig.HighScore\""), 1) << log.Text();
}

TEST_F(PropertyBindingTest, ABindingWhoseTargetCodeSetsWaitsForItWithoutAWarning) {
    LogCapture log;
    GameObject& card = GameObject::Create("Card Text");
    // Kept inactive while it is put together, so that activation finds a path and a template but
    // no target yet.
    card.SetActive(false);
    card.AddComponent<ui::Text>();
    auto& binder = card.AddComponent<TextBinder>();
    binder.propertyPath = "MissionText";
    binder.textTemplate = "{}";
    card.SetActive(true);  // as a card made from content: enabled before it has a target
    binder.SetTargetObject(std::make_shared<SavePeople>());
    Step();
    EXPECT_EQ(log.Count("cannot read"), 0) << log.Text();
    EXPECT_EQ(Shown(binder), SavePeople().MissionText());
}

TEST_F(PropertyBindingTest, TargetObjectSetByCodeTakesPrecedenceAndIsKeptAlive) {
    LogCapture log;  // the expired target warns
    TextBinder& binder = Binder("{}% DONE", "ProgressText");
    {
        // The block ends the test's own hold on the mission, so the later frame can read it only
        // because the binder shares ownership. The single save event brings the mission to 33%.
        auto mission = std::make_shared<SavePeople>();
        mission->OnMissionEvent(MissionEvent(MissionEventType::PERSON_SAVE));
        binder.SetTargetObject(mission);
    }
    EXPECT_EQ(Shown(binder), "33% DONE");  // at once, before the first frame
    Step();
    EXPECT_EQ(Shown(binder), "33% DONE");

    auto lifetime = std::make_shared<int>(0);
    binder.propertyPath = "CurrentScore";
    binder.textTemplate = "{}";
    // This form takes a function that reflects the target and a token for its lifetime. The binder
    // does not keep the token alive: once the test drops it, the lookup fails instead of calling
    // the function.
    binder.SetTargetObject([this](Fields& f) { score.Reflect(f); }, lifetime);
    score.CurrentScore = 9;
    Step();
    EXPECT_EQ(Shown(binder), "9");
    lifetime.reset();
    EXPECT_FALSE(binder.ResolveFinalProperty());
}

TEST_F(PropertyBindingTest, DisableByPropertyShowsItsObjectWhileTheValueDiffersFromNot) {
    for (bool negate : {false, true}) {
        GameObject& shown = GameObject::Create("Shown");
        // The toggle sits on an object of its own, so it keeps running after it has switched the
        // other one off and can switch it on again. With negate set, a value of false shows the
        // object and true hides it.
        auto& toggle = GameObject::Create("Toggle").AddComponent<DisableByProperty>();
        toggle.target = &board.gameObject();
        toggle.propertyPath = "Showing";
        toggle.disabledObject = &shown;
        toggle.negate = negate;
        for (bool value : {true, false, true}) {
            board.showing = value;
            Step();
            EXPECT_EQ(shown.ActiveSelf(), value != negate) << "not " << negate << ", " << value;
        }
    }
}

TEST_F(PropertyBindingTest, AScreenThatOpensShowsItsValuesBeforeItIsFirstDrawn) {
    TextBinder& binder = Binder("SCORE {}", "LevelConfig.CurrentScore");
    Step();
    // The score changes while the label is off, so the 7 can only come from the activation itself.
    // No frame is stepped before the check.
    binder.gameObject().SetActive(false);
    score.CurrentScore = 7;
    binder.gameObject().SetActive(true);  // shown this frame, drawn before its next update
    EXPECT_EQ(Shown(binder), "SCORE 7");
}

}  // namespace
}  // namespace rotavo::test
