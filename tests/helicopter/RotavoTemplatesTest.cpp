/*
 * Checks the helicopter templates against a table of asset paths and model ids. Each entry is
 * instantiated and inspected for its parts, then left without input to see that it hovers. Other
 * tests compare armour widths across the table, match the table with the template folder and
 * render the gallery scene. A new model needs an entry in the table, and the count in the gallery
 * test has to change with it.
 */
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "frontend/hangar/ArmorStatsBar.h"
#include "helicopter/ControlScheme.h"
#include "helicopter/PlayerLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ContentReport.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/RotavoModel.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

struct Model {
    const char* assetPath;
    const char* id;
};

// Every model of the catalogue, the one never offered included.
const Model MODELS[] = {
    {"Rotavos/STARTER", "starter"},
    {"Rotavos/RESCUE", "basic"},
    {"Rotavos/BLUE FALCON", "imaginary"},
    {"Rotavos/CLASSIC", "original"},
    {"Rotavos/VH-84 CHINE", "cargo"},
    {"Rotavos/VH-84 DESERT", "desertcamocargo"},
    {"Rotavos/AK-84 APALACHEE", "military"},
    {"Rotavos/AK-84 RED CAMO", "redcamomilitary"},
    {"Rotavos/WILY UFO", "ufo"},
    {"Rotavos/PREHISTORIC", "rudimentary"},
    {"Rotavos/HOT AIR BALLOON", "balloon"},
    {"Rotavos/GOLDEN BOY", "goldenboy"},
    {"Rotavos/SANTA'S SLED", "santasled"},
    {"Rotavos/FULL-TIME UFO", "fullufo"},
    {"Rotavos/VACUUM ROTAVO", "vacuum"},
    {"Rotavos/STEAMPOWERED", "steam"},
};

class RotavoTemplateTest : public EngineTest, public ::testing::WithParamInterface<Model> {};
// Not parameterised, since it compares the models with one another within one test.
class RotavoTemplateArmourTest : public EngineTest {};

TEST_P(RotavoTemplateTest, HasEveryPartAndHoversInPlaceWithoutInput) {
    const Model& model = GetParam();
    const Template* source = Templates::Load(model.assetPath);
    ASSERT_NE(source, nullptr);
    ContentReport report = Templates::Validate(*source);
    // Each content error is reported as a failure of its own and the test goes on, so one run
    // lists them all.
    for (const auto& error : report.Errors()) ADD_FAILURE() << error.Message();

    // Placed away from the origin, so a model that moved itself there would fail the position
    // check.
    GameObject* helicopter = Templates::Instantiate(*source, Vector3{2.f, 3.f}, 0.f);
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->GetComponent<RotavoModel>()->rotavoId, model.id);
    EXPECT_TRUE(helicopter->CompareTag("Player"));
    Transform& root = helicopter->transform();
    ASSERT_NE(root.Find("Body"), nullptr);
    EXPECT_NE(root.Find("Body")->gameObject().GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(root.Find("Tail"), nullptr);
    EXPECT_NE(root.Find("Ladder"), nullptr);
    // The blade colliders sit under "Rotors", one object each.
    ASSERT_NE(root.Find("Rotors"), nullptr);
    ASSERT_GT(root.Find("Rotors")->ChildCount(), 0);
    for (Transform* blade : root.Find("Rotors")->Children())
        EXPECT_NE(blade->gameObject().GetComponent<Collider2D>(), nullptr)
            << blade->gameObject().Name();
    // The fuselage carries the main collider, so its wreck still lands on things.
    EXPECT_NE(root.Find("Body")->gameObject().GetComponent<Collider2D>(), nullptr);
    // Adds one for each enabled scheme. A template may carry further schemes that are switched
    // off, but exactly one may steer.
    int schemes = 0;
    for (ControlScheme* scheme : helicopter->GetComponents<ControlScheme>())
        schemes += scheme->Enabled();
    EXPECT_EQ(schemes, 1);

    auto* logic = helicopter->GetComponent<PlayerLogic>();
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(logic->RigidBody(), nullptr);
    // The sound is looked at after the first frame, once the component has had its start.
    Step();
    ASSERT_NE(logic->helicopterSound.Get(), nullptr);
    EXPECT_EQ(logic->helicopterSound->clip.Name(), "HelicopterEngine");
    EXPECT_TRUE(logic->helicopterSound->loop);
    EXPECT_TRUE(logic->helicopterSound->IsPlaying());

    // For two seconds without input the state must stay SPAWNED and the model must keep its place
    // and stay level.
    StepSeconds(2.0);
    EXPECT_EQ(logic->state, PlayerLogic::PlayerState::SPAWNED);
    Vector3 at = root.Position();
    EXPECT_NEAR(at.x, 2.f, 0.01f);
    // The ladder or the rope settles below it and the chain's joints give a little.
    EXPECT_NEAR(at.y, 3.f, 0.25f);
    EXPECT_NEAR(root.Rotation(), 0.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RotavoTemplateTest, ::testing::ValuesIn(MODELS),
                         [](const auto& info) {
                             // Google Test rejects names with spaces or dashes, so only the
                             // letters and digits of the id are kept. The cast is needed because
                             // isalnum is undefined for negative character values.
                             std::string name;
                             for (char c : std::string(info.param.id))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// The hangar's armour bar tells the models apart: the fragile balloon shows least, the armoured
// military models more than the starter, the golden one most.
TEST_F(RotavoTemplateArmourTest, TheHangarsArmourBarDiffersByModel) {
    std::map<std::string, float> widths;
    for (const Model& model : MODELS) {
        GameObject* helicopter = Templates::Instantiate(*Templates::Load(model.assetPath), {}, 0.f);
        ASSERT_NE(helicopter, nullptr) << model.assetPath;
        // The width is taken from the new instance before any frame has run on it.
        widths[model.id] = ArmorStatsBar().Width(helicopter->GetComponent<PlayerLogic>());
    }
    // The set merges equal widths, so the 16 models must show at least 6 different ones, while
    // some may share a width.
    std::set<float> distinct;
    for (const auto& [id, width] : widths) distinct.insert(width);
    EXPECT_GE(distinct.size(), 6u);
    EXPECT_LT(widths["balloon"], widths["starter"]);
    EXPECT_GT(widths["military"], widths["starter"]);
    EXPECT_GT(widths["redcamomilitary"], widths["military"]);
    // The comparison is not strict, because goldenboy is compared with itself too and others may
    // tie with it.
    for (const auto& [id, width] : widths) EXPECT_LE(width, widths["goldenboy"]) << id;
}

// Comparing the two sets in full catches both a template without a table entry and an entry
// without a template.
TEST(RotavoTemplatesTest, TheFolderHoldsOneTemplatePerModelAndNothingElse) {
    std::set<std::string> expected;
    for (const Model& model : MODELS) expected.insert(model.assetPath);
    std::set<std::string> found;
    for (const Template* source : Templates::LoadAll("Rotavos")) found.insert(source->AssetPath());
    EXPECT_EQ(found, expected);
}

// Renders every model side by side, as the gallery scene shows them, and checks that each one is
// drawn at its place; the picture is left in the test's temporary folder for a look.
class RotavoGalleryTest : public EngineTest {
protected:
    // The render module is added here so that it is in the engine before the test loads its scene.
    RotavoGalleryTest() {
        RenderOptions options;
        options.headless = true;
        engine.AddModule(std::make_unique<RenderModule>(options));
    }
};

TEST_F(RotavoGalleryTest, EveryModelIsDrawnWhereItHovers) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadNow("rotavo-gallery"));
    Step(30);
    auto* render = engine.GetModule<RenderModule>();
    std::optional<Image> frame = render->CaptureFrame(3);
    ASSERT_TRUE(frame.has_value());
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Color sky = camera->backgroundColor;
    int drawn = 0;
    for (GameObject* helicopter : SceneManager::FindAllWithTag("Player")) {
        // The fuselages carry the tag too.
        if (!helicopter->GetComponent<PlayerLogic>()) continue;
        Vector3 screen = camera->WorldToScreenPoint(helicopter->transform().Position());
        int x = static_cast<int>(screen.x);
        // Screen y counts up from the bottom and image rows count down from the top. In a picture
        // 720 rows high, a screen y of 100 is row 720 - 1 - 100 = 619.
        int y = frame->Height() - 1 - static_cast<int>(screen.y);
        Color centre = frame->PixelAt(x, y);
        // The pixel counts as sky only when all three channels are within 0.02 of it; a difference
        // of 0.05 in red alone is enough to pass.
        bool sameAsSky = std::abs(centre.r - sky.r) < 0.02f && std::abs(centre.g - sky.g) < 0.02f &&
                         std::abs(centre.b - sky.b) < 0.02f;
        EXPECT_FALSE(sameAsSky) << helicopter->Name();
        ++drawn;
    }
    // One for each entry of the table. Without the count, a scene with no helicopters would pass,
    // as the loop would check nothing.
    EXPECT_EQ(drawn, 16);
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "rotavo-gallery.png";
    EXPECT_TRUE(render->SaveScreenshot(file));
}

}  // namespace
}  // namespace rotavo::test
