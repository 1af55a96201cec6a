/*
 * Compares the rotavo models with a table of expected values, once as the catalogue's shared
 * records and once as new records made by class name. It then follows a model outwards: its id
 * leads to a description key and a localized text, and the selected record decides which
 * helicopter a spawn point produces. Catalogue records are live objects that the player state can
 * change, so the comparison with fresh values holds only while tests that touch the state reset it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "level/PlayerSpawn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/localization/Localization.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/RotavoModel.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using platform::Localization;

// Rows fill the fields in this order, and flags left out at the end are false. The golden boy's
// "false, true" thus sets coinDoubler, and the full-time UFO's "false, false, true" reaches
// hasAction. A new field in the middle would shift the meaning of the rows.
struct Model {
    const char* className;
    const char* id;
    const char* name;
    int cost;
    int minRank;
    bool empVulnerable;
    float upgradeRatio;
    bool defaultChoice = false;
    bool coinDoubler = false;
    bool hasAction = false;
};

// The catalogue in its order, then the model that is never offered.
const Model MODELS[] = {
    {"StarterRotavo", "starter", "STARTER", 0, 0, true, 1.f, true},
    {"BasicRotavo", "basic", "RESCUE", 300, 0, true, 2.f},
    {"ImaginaryRotavo", "imaginary", "BLUE FALCON", 300, 0, true, 2.f},
    {"OriginalRotavo", "original", "CLASSIC", 300, 5, true, 1.f},
    {"CargoRotavo", "cargo", "VH-84 CHINE", 600, 10, true, 3.f},
    {"CargoDesertRotavo", "desertcamocargo", "VH-84 DESERT", 1500, 10, true, 3.f},
    {"MilitaryRotavo", "military", "AK-84 APALACHEE", 1000, 5, true, 3.f},
    {"RedCamoMilitaryRotavo", "redcamomilitary", "AK-84 RED CAMO", 1500, 5, true, 3.f},
    {"UfoRotavo", "ufo", "WILY UFO", 1000, 0, true, 4.f},
    {"RudimentaryRotavo", "rudimentary", "PREHISTORIC", 1000, 5, false, 2.f},
    {"BalloonRotavo", "balloon", "HOT AIR BALLOON", 2000, 5, false, 2.f},
    {"GoldenBoyRotavo", "goldenboy", "GOLDEN BOY", 10000, 5, true, 4.f, false, true},
    {"SantaSledRotavo", "santasled", "SANTA'S SLED", 1000, 5, true, 2.f},
    {"FullUfoRotavo", "fullufo", "FULL-TIME UFO", 1000, 0, true, 4.f, false, false, true},
    {"VacuumRotavo", "vacuum", "VACUUM ROTAVO", 1000, 0, true, 4.f},
    {"SteamRotavo", "steam", "STEAMPOWERED", 300, 5, true, 1.f},
};

// Expects a record as it is when new: nothing selected, all six upgrade levels at 0, and Unlocked
// true just for the default choice. It is no use for a record that a player has already upgraded.
void ExpectModel(const Rotavo& rotavo, const Model& m) {
    SCOPED_TRACE(m.className);
    EXPECT_EQ(rotavo.ClassName(), m.className);
    EXPECT_EQ(rotavo.Id(), m.id);
    EXPECT_EQ(rotavo.Name(), m.name);
    EXPECT_EQ(rotavo.Cost(), m.cost);
    EXPECT_EQ(rotavo.MinRank(), m.minRank);
    EXPECT_EQ(rotavo.EMPVulnerable, m.empVulnerable);
    EXPECT_FLOAT_EQ(rotavo.GetUpgradeRatio(), m.upgradeRatio);
    EXPECT_EQ(rotavo.DefaultChoice(), m.defaultChoice);
    EXPECT_EQ(rotavo.Unlocked, m.defaultChoice) << "only the starter comes owned";
    EXPECT_EQ(rotavo.CoinDoubler, m.coinDoubler);
    EXPECT_EQ(rotavo.HasAction(), m.hasAction);
    EXPECT_FALSE(rotavo.Selected);
    for (int level : {rotavo.Power, rotavo.UnlockedPower, rotavo.Armor, rotavo.UnlockedArmor,
                      rotavo.Ladder, rotavo.UnlockedLadder})
        EXPECT_EQ(level, 0) << "no upgrades";
}

TEST(RotavoCatalogueTest, TheCatalogueOffersFifteenModelsInOrder) {
    const auto& catalogue = GlobalPlayerState::ALL_ROTAVOS;
    // The table has 16 rows with the steam model last, so the catalogue must have 15. Asserting
    // the size first also keeps the loop inside the table.
    ASSERT_EQ(catalogue.size(), std::size(MODELS) - 1) << "the steam model is never offered";
    for (size_t i = 0; i < catalogue.size(); ++i) ExpectModel(*catalogue[i], MODELS[i]);
}

TEST(RotavoCatalogueTest, EveryModelClassIsMadeByItsNameWithFreshValues) {
    for (const Model& m : MODELS) {
        std::shared_ptr<Rotavo> made = Rotavo::Create(m.className);
        ASSERT_NE(made, nullptr) << m.className;
        ExpectModel(*made, m);
    }
    // Both records are alive during the comparison, so differing addresses prove that there are
    // two objects. Sharing one would let an upgrade leak from one player state into another.
    EXPECT_NE(Rotavo::Create("BasicRotavo"), Rotavo::Create("BasicRotavo")) << "a new record";
    EXPECT_NE(Rotavo::Create("StarterRotavo"), GlobalPlayerState::ALL_ROTAVOS[0]);
    // The name has to match exactly: other capitals, a trailing space, the base class and a
    // foreign type name all give null instead of a default model.
    for (const char* unknown : {"", "Rotavo", "basicrotavo", "BasicRotavo ", "System.String"})
        EXPECT_EQ(Rotavo::Create(unknown), nullptr) << '"' << unknown << '"';
}

TEST(RotavoCatalogueTest, TheDefaultModelIsTheCataloguesOwnStarter) {
    EXPECT_EQ(GlobalPlayerState::GetDefaultRotavo(), GlobalPlayerState::ALL_ROTAVOS[0]);
    GlobalPlayerState::RotavoList defaults = GlobalPlayerState::InitDefaultRotavos();
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0], GlobalPlayerState::ALL_ROTAVOS[0]);
}

class RotavoInfoTest : public ::testing::Test {
protected:
    RotavoInfoTest() {
        content.Write("localization/en.json", R"({"culture": "en", "texts": {
            "rotavo.ufo.info": "Beams people up.",
            "rotavo.balloon.info": ""}})");
        Localization::Reset();
        Localization::Initialize("en");
    }
    // The destructor body runs before the content member is destroyed, so the localization is
    // reset while its sandbox still exists.
    ~RotavoInfoTest() override { Localization::Reset(); }

    ContentSandbox content;
};

TEST_F(RotavoInfoTest, InfoIsTheLocalizedDescriptionOrNothing) {
    struct Case {
        const char* className;
        const char* info;
    };
    for (const Case& c :
         {Case{"UfoRotavo", "Beams people up."}, Case{"StarterRotavo", ""},  // no description key
          Case{"BalloonRotavo", ""},                                         // an empty text
          Case{"GoldenBoyRotavo", ""}}) {                                    // a key without a text
        EXPECT_EQ(Rotavo::Create(c.className)->Info(), c.info) << c.className;
    }
    // Shows that the golden boy does have a key, so its empty Info() above comes from the missing
    // text and the key itself is not shown to players. The steam model has no key at all.
    EXPECT_EQ(Constants::GetRotavoInfo("goldenboy"), "rotavo.goldenboy.info");
    EXPECT_EQ(Constants::GetRotavoInfo("steam"), "");
}

TEST(ConstantsTest, KeyTablesAreNumberedFromOne) {
    struct Case {
        const std::vector<std::string>& keys;
        const char* first;
        const char* last;
        size_t count;
    };
    for (const Case& c :
         {Case{Constants::slogans, "slogan.1", "slogan.19", 19},
          Case{Constants::sorries, "sorry.1", "sorry.11", 11},
          Case{Constants::hints, "hint.1", "hint.16", 16},
          Case{Constants::notifications, "notification.return.1", "notification.return.15", 15}}) {
        ASSERT_EQ(c.keys.size(), c.count) << c.first;
        EXPECT_EQ(c.keys.front(), c.first);
        EXPECT_EQ(c.keys.back(), c.last);
        // A set drops duplicates, so an equal size means that no key occurs twice, which the
        // checks of the first and last key would miss.
        EXPECT_EQ(std::set<std::string>(c.keys.begin(), c.keys.end()).size(), c.count);
    }
}

// The test leaves its last model selected in the global state, so the reset keeps it from whatever
// runs next.
class RotavoSpawnTest : public EngineTest {
protected:
    ~RotavoSpawnTest() override { GlobalPlayerState::ResetProgress(); }
};

// A model whose id no helicopter of the levels shows would spawn nothing.
TEST_F(RotavoSpawnTest, TheLevelsSpawnPointFliesEveryModel) {
    platform::LogCapture quiet;  // the helicopters look for a level that is not there
    for (const Model& m : MODELS) {
        // The choice has to be in place before the spawn point exists, since the frame below makes
        // it spawn. The record is not added to the owned list, so the selection alone decides.
        GlobalPlayerState::Instance().selectedRotavo = Rotavo::Create(m.className);
        platform::GameObject* spawn = &TemplateInstance("Level/SpawnPoint", {});
        Step();
        platform::GameObject* helicopter =
            spawn->GetComponent<PlayerSpawn>()->currentRotavoBody.Get();
        ASSERT_NE(helicopter, nullptr) << m.className;
        EXPECT_EQ(helicopter->GetComponent<RotavoModel>()->rotavoId, m.id);
        // Spawn point and helicopter are both removed and a frame is run, so the next model does
        // not start beside the last one.
        platform::Destroy(*helicopter);
        platform::Destroy(*spawn);
        Step();
    }
}

}  // namespace
}  // namespace rotavo::test
