/*
 * Checks that names in content files point at something real. The parameterised test puts one
 * broken component into a small scene and expects the validator to give one error with its file,
 * path and reason. The other test walks the project's own content folder, loads each sprite file
 * and validates the animations.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/ContentReport.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/ContentFolder.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SpriteLibrary.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

struct NameCase {
    const char* component;
    const char* reason;
};

class RenderNamesInContentTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RenderNamesInContentTest, ANameThatPointsAtNothingIsReportedWithFileAndPath) {
    ContentSandbox content;
    content.Write("sprites/Crate.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
    // The first object is valid and must add no error. The broken component sits in a child of the
    // second, so the reported path has to follow the nesting.
    content.Write("scenes/check.json", std::string(R"({"objects": [{"name": "Ok", "components": [
        {"type": "SpriteRenderer", "sprite": "Crate"}]}, {"name": "Bad", "children": [{"components": [)") +
                                           GetParam().component + "]}]}]}");
    ContentReport report;
    SceneManager::Validate("check", report);
    // An assertion that ends the test, since the checks below index the first error.
    ASSERT_EQ(report.Errors().size(), 1u) << GetParam().component;
    EXPECT_EQ(report.Errors()[0].file, "content/scenes/check.json");
    EXPECT_EQ(report.Errors()[0].reason, GetParam().reason);
    // rfind with position 0 tests for a prefix; the field name after it differs from case to case.
    EXPECT_EQ(report.Errors()[0].jsonPath.rfind("/objects/1/children/0/components/0/", 0), 0u)
        << report.Errors()[0].jsonPath;
}

INSTANTIATE_TEST_SUITE_P(
    Names, RenderNamesInContentTest,
    ::testing::Values(
        NameCase{R"({"type": "SpriteRenderer", "sprite": "Crates"})", "no sprite \"Crates\""},
        NameCase{R"({"type": "SpriteRenderer", "sortingLayer": "Sky"})", "no sortingLayer \"Sky\""},
        NameCase{R"({"type": "ParticleEmitter", "sprite": "Smoke"})", "no sprite \"Smoke\""},
        NameCase{R"({"type": "Animator", "controller": "Seagull"})", "no animation \"Seagull\""}));

// What ships in content/: every sprite decodes and every animation is valid.
TEST(ShippedRenderContentTest, EverySpriteDecodesAndEveryAnimationIsValid) {
    ContentFolder::SetPath(ROTAVO_SOURCE_CONTENT_DIR);
    std::filesystem::path folder = ContentFolder::Resolve(SpriteLibrary::FOLDER);
    int sprites = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The sprite's name is its path below the folder, without extension and with forward
        // slashes: birds/Gull.svg would be "birds/Gull".
        std::string name =
            std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        EXPECT_NE(SpriteLibrary::Get(name), nullptr) << name;
        ++sprites;
    }
    // An empty folder would otherwise pass without a single sprite being loaded.
    EXPECT_GT(sprites, 0);
    ContentReport report = AnimatorController::ValidateAll();
    for (const auto& error : report.Errors()) ADD_FAILURE() << error.Message();
}

}  // namespace
}  // namespace rotavo::test
