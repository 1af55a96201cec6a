/*
 * Damages a private copy of the game's content and checks that the game reports the damage instead
 * of carrying on. The fixture makes a fresh copy for each test; a test reads a file, breaks it,
 * writes it back and then starts the game with ROTAVO_CONTENT_DIR pointing at the copy. The source
 * content is never written to, so tests cannot disturb each other.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

namespace fs = std::filesystem;

// A copy of the game's content in a temporary folder, to damage and run the game on.
class DamagedContentTest : public ::testing::Test {
protected:
    DamagedContentTest() {
        fs::copy(ROTAVO_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    }

    std::string Read(const std::string& relative) const {
        std::ifstream in(content / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& relative, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a following Run starts the game.
        std::ofstream(content / relative, std::ios::binary) << text;
    }
    GameRun Run(const std::string& arguments) const {
        GameRunOptions options;
        options.environment = "ROTAVO_CONTENT_DIR='" + content.string() + "'";
        return RunGame(arguments, options);
    }
    bool Says(const GameRun& run, const std::string& text) const {
        return run.output.find(text) != std::string::npos;
    }

    // Must stay declared before content, whose initializer uses it: members are initialized in the
    // order of declaration.
    TempFolder root;
    const fs::path content = root / "content";
};

TEST_F(DamagedContentTest, ValidationNamesEveryProblemWithItsFileAndPathAndExitsWithOne) {
    // JSON cannot hold 1e999, so it goes into the text in place of a stand-in.
    nlohmann::json physics = nlohmann::json::parse(Read("settings/physics.json"));
    // 123.25 has an exact binary form, so dump() prints it as those same six characters and the
    // replacement below finds them.
    physics["gravity"] = {0, 123.25};
    std::string physicsText = physics.dump();
    physicsText.replace(physicsText.find("123.25"), 6, "1e999");
    Write("settings/physics.json", physicsText);

    nlohmann::json person = nlohmann::json::parse(Read("templates/Level/Person.json"));
    // The index is looked up rather than fixed, so the path expected below stays right when
    // components are reordered; the template must have a Rigidbody2D.
    size_t body = 0;
    while (person["components"][body]["type"] != "Rigidbody2D") ++body;
    person["components"][body]["mass"] = -1;
    Write("templates/Level/Person.json", person.dump(2));

    std::string table = Read("localization/en.json");
    // Half of a JSON object lacks its closing brace, so the parse fails as a whole and the problem
    // is reported at the root path.
    Write("localization/en.json", table.substr(0, table.size() / 2));

    GameRun run = Run("--validate-content");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Says(run, "content/settings/physics.json: /gravity/1: line 1")) << run.output;
    EXPECT_TRUE(Says(run, "1e999 is too large for a number")) << run.output;
    EXPECT_TRUE(Says(run, "content/templates/Level/Person.json: /components/" +
                              std::to_string(body) + "/mass: -1 is out of range"))
        << run.output;
    EXPECT_TRUE(Says(run, "content/localization/en.json: /: line ")) << run.output;
    // One problem for each damaged file: validation goes on past a file it cannot parse, and no
    // damage is counted twice.
    EXPECT_TRUE(Says(run, "3 problem(s) in content")) << run.output;
    EXPECT_FALSE(Says(run, "Content is valid")) << run.output;
}

TEST_F(DamagedContentTest, ASceneThatCannotBeReadIsAnErrorNotAnEmptyRun) {
    std::string scene = Read("scenes/sample.json");
    Write("scenes/sample.json", scene.substr(0, scene.size() / 2));
    GameRun run = Run("--headless --scene sample --frames 10");
    // A scene that exists but cannot be read exits with 1, unlike a misspelled scene name, which
    // is a command line mistake and exits with 2.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Says(run, "content/scenes/sample.json: /: line ")) << run.output;
    EXPECT_TRUE(Says(run, "the scene \"sample\" cannot be read")) << run.output;
    EXPECT_FALSE(LastJsonLine(run.output).is_object()) << "no run summary: nothing ran";
}

}  // namespace
}  // namespace rotavo::test
