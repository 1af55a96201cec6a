/*
 * Checks which clip the level music plays, when it starts and when it stops. MakePlayer builds a
 * music player with its own audio source in code, and the tests then call it directly or let the
 * level and the helicopter drive it, reading the result from the source. The first player stays on
 * as the shared instance and a later one destroys itself, so tests that loop destroy their player
 * and run a frame before making the next.
 */
#include "level/MusicPlayer.h"

#include <chrono>

#include <gtest/gtest.h>

#include "frontend/DisableByDateRange.h"
#include "level/LevelSandbox.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/input/ScriptedInput.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Fills the clip with SAMPLE_RATE * 4 equal samples, four seconds for one channel, so the half
// second that a test listens for never reaches the loop point.
AudioClipPtr Clip(const char* name) {
    return std::make_shared<AudioClip>(name, 1,
                                       std::vector<float>(AudioClip::SAMPLE_RATE * 4, 0.25f));
}

// Each test's level scene gets a music player made in code, with clips of its own.
class MusicPlayerTest : public LevelSandbox {
protected:
    // The source has playOnAwake off, so whatever is heard later was started by a call on the
    // player. Menu, Christmas and desert clips are fixture members because tests compare them with
    // the clip on the source.
    MusicPlayer& MakePlayer() {
        GameObject& object = GameObject::Create("Music");
        auto& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        auto& player = object.AddComponent<MusicPlayer>();
        player.menuMusic = menu;
        player.menuMusicChristmas = christmas;
        player.gameMusic = Clip("oil rig");
        player.desertGameMusic = desert;
        player.survivalMusic = Clip("survival");
        return player;
    }
    static AudioSource& Source(MusicPlayer& player) { return *player.GetComponent<AudioSource>(); }

    SoundRef menu{Clip("menu")};
    SoundRef christmas{Clip("christmas")};
    SoundRef desert{Clip("desert")};
};

TEST_F(MusicPlayerTest, StartingThePlayingMusicAgainChangesNothingAndAnotherClipStartsOver) {
    MusicPlayer& player = MakePlayer();
    AudioSource& source = Source(player);
    player.StartDesertMusic();
    // Half a second of play gives a clear position to compare with. The later checks tell running
    // on, at or past that position, from starting over, below 0.05.
    StepSeconds(0.5);
    float playedFor = source.Time();
    EXPECT_GT(playedFor, 0.3f);
    player.StartDesertMusic();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(source.Time(), playedFor) << "the desert music ran on";

    player.StartMenuMusic();
    EXPECT_TRUE(source.clip == menu);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), 0.05f) << "the menu music plays from its start";
}

TEST_F(MusicPlayerTest, TheSeasonalSwitchAmongItsChildrenPicksTheMenuMusic) {
    for (bool christmasDay : {true, false}) {
        SCOPED_TRACE(christmasDay);
        // The calendar is replaced before the switch is created, so the switch sees December 25 in
        // the first pass and June 25 in the second.
        DisableByDateRange::SetCalendar([christmasDay] {
            using namespace std::chrono;
            return year_month_day{year{2026}, christmasDay ? December : June, day{25}};
        });
        MusicPlayer& player = MakePlayer();
        GameObject& seasonal = GameObject::Create("Seasonal");
        // The player finds the switch among its children, so it has to be attached before
        // StartMenuMusic chooses the clip.
        seasonal.transform().SetParent(&player.transform());
        seasonal.AddComponent<DisableByDateRange>();
        player.StartMenuMusic();
        EXPECT_TRUE(Source(player).clip == (christmasDay ? christmas : menu));
        Destroy(player.gameObject());
        Step();
    }
}

TEST_F(MusicPlayerTest, TheFirstPlayerRunsOnAcrossSceneLoadsAndASecondOneLeaves) {
    LoadLevel();
    MusicPlayer& first = MakePlayer();
    first.StartMusic();
    // A Ref turns false once its object is destroyed, which lets the test ask about the second
    // player after it has gone.
    Ref<MusicPlayer> second = &MakePlayer();
    Step();
    EXPECT_FALSE(second) << "a second player destroys itself";
    EXPECT_EQ(MusicPlayer::Instance(), &first);

    Ref<MusicPlayer> kept = &first;
    // Loading the same scene again replaces the level's own objects. The player has to outlive
    // them and go on playing.
    SceneManager::LoadScene(scene().Name());
    Step(2);
    ASSERT_TRUE(kept) << "the player survived the load";
    EXPECT_TRUE(Source(first).IsPlaying());
}

// The two passes differ only in the helicopter's body type. A kinematic body is held in place and
// doesn't count as flying, so steering it starts no music, while a dynamic one starts the level's
// music.
TEST_F(MusicPlayerTest, TheFirstSteeringOfAFlyingHelicopterStartsTheLevelsMusicOnce) {
    for (const char* bodyType : {"Kinematic", "Dynamic"}) {
        SCOPED_TRACE(bodyType);
        bool flying = std::string_view(bodyType) == "Dynamic";
        content.Write("templates/Helicopters/Starter.json",
                      std::string(R"({"name": "Starter", "tag": "Player", "components": [
            {"type": "Rigidbody2D", "bodyType": ")") +
                          bodyType + R"("}, {"type": "SimpleRotavoControls"},
            {"type": "RotavoModel", "rotavoId": "starter"}, {"type": "PlayerLogic"}]})");
        // The template has just been rewritten, and without clearing the cache the second pass
        // could get the helicopter of the first.
        Templates::ClearCache();
        extraObjects = R"({"name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera"}]})";
        LoadLevel();
        EndCameraDrive();
        MusicPlayer& player = MakePlayer();
        AudioSource& source = Source(player);
        Step(3);
        EXPECT_FALSE(source.IsPlaying()) << "no music before the player steers";
        ScriptedInput::PressKey(KeyCode::UP_ARROW);
        Step(3);
        EXPECT_EQ(source.IsPlaying(), flying);
        if (flying) {
            EXPECT_TRUE(source.clip == player.gameMusic) << "the oil rig's music";
            player.StopMusic();
            // The key is still held here, so steering goes on for three more frames and must not
            // bring the stopped music back.
            Step(3);
            EXPECT_FALSE(source.IsPlaying()) << "only the first steering starts it";
        }
        // Held keys would otherwise carry over and steer the next pass's helicopter before its
        // silence has been checked.
        ScriptedInput::ReleaseAll();
        Destroy(player.gameObject());
        Step();
    }
}

TEST_F(MusicPlayerTest, ACrashStopsTheMusicAndTheRunsEndStopsItToo) {
    for (bool offerContinue : {true, false}) {
        SCOPED_TRACE(offerContinue);
        LevelConfig& level = LoadLevel();
        EndCameraDrive();
        MusicPlayer& player = MakePlayer();
        player.StartMusic();
        if (offerContinue)
            level.StartSequence(level.Continue());
        else
            level.Die();
        // No frame runs between the call and this check, so both ways of ending a flight have to
        // stop the music at once.
        EXPECT_FALSE(Source(player).IsPlaying());
        Destroy(player.gameObject());
        Step();
    }
}

}  // namespace
}  // namespace rotavo::test
