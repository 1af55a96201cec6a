/*
 * Renders the game's sounds and music loops from their JSON definitions and checks the samples
 * themselves. Some tests go through every shipped file and ask for repeatable, audible output of
 * the length announced beforehand. Others write small or broken files into a sandbox, or build a
 * definition in code, to pin down errors, pitch, loop folding and note timing. AudioClips keeps
 * results by name, failures included, so tests that load through it clear the cache for those that
 * follow.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioJsonReader.h"
#include "platform/audio/MusicReader.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Json.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "support/ContentSandbox.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Largest absolute sample from "from" up to but not including "to". The end is clamped to the
// sample count, so the default reads to the end, and an empty range gives 0. Positions are single
// samples, so in a stereo clip they are twice the frame number.
float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(SynthTest, EveryGameSoundRendersTheSameEachTimeAndIsAudible) {
    std::vector<std::string> names = AudioClips::AllNames();
    // Guards the loop below, which would pass without checking anything if no sounds were found.
    ASSERT_GE(names.size(), 30u);
    std::set<std::string> unique(names.begin(), names.end());
    // Sounds and music are asked for by bare name, so one name in both folders would be ambiguous.
    EXPECT_EQ(unique.size(), names.size()) << "a sound and a music loop share a name";
    for (const std::string& name : names) {
        ContentReport report;
        AudioClipPtr first = AudioClips::Render(name, report);
        AudioClipPtr second = AudioClips::Render(name, report);
        for (const ContentError& e : report.Errors()) ADD_FAILURE() << e.Message();
        ASSERT_TRUE(first && second) << name;
        // Compared sample for sample, so even a sound containing noise has to come out identical
        // each time.
        EXPECT_EQ(first->Samples(), second->Samples()) << name;
        EXPECT_GT(first->Length(), 0.02f) << name;
        const float peak = Peak(first->Samples());
        EXPECT_GT(peak, 0.05f) << name << " is nearly silent";
        EXPECT_LE(peak, 1.f) << name;
        for (float s : first->Samples()) ASSERT_TRUE(std::isfinite(s)) << name;
    }
}

// A clip is made with its length before any sample is rendered; the mixer relies on that
// length being exactly what the synthesizer then renders.
TEST(SynthTest, EveryGameSoundKnowsItsLengthBeforeRendering) {
    for (const char* folder : {AudioClips::SOUND_FOLDER, AudioClips::MUSIC_FOLDER}) {
        for (const auto& file : FileSystem::ListFiles(ContentFolder::Resolve(folder), ".json")) {
            const std::string name = file.stem().string();
            ContentReport report;
            AudioClipPtr clip = AudioClips::Render(name, report);
            ASSERT_TRUE(clip) << name;
            // Must come before anything asks for samples: it shows that the length compared below
            // was worked out from the definition and not counted after rendering.
            EXPECT_FALSE(clip->IsRendered()) << name;
            std::optional<nlohmann::json> root =
                ParseJson(*FileSystem::ReadAll(file), file.string(), report);
            ASSERT_TRUE(root) << name;
            size_t rendered = 0;
            if (folder == std::string_view(AudioClips::MUSIC_FOLDER)) {
                // Music is rendered as interleaved stereo, so half its samples are frames. A sound
                // has one channel, and there samples and frames are the same number.
                rendered = MusicSynth::Render(*MusicReader::Read(*root, name, report)).size() / 2;
            } else {
                AudioJsonReader reader(name, report);
                rendered = SoundSynth::Render(*reader.Sound(*root, "", false)).size();
            }
            EXPECT_EQ(static_cast<size_t>(clip->Frames()), rendered) << name;
            EXPECT_TRUE(report.Ok()) << name;
        }
    }
}

TEST(SynthTest, BrokenSoundFilesAreReportedWithFileAndPath) {
    struct Case {
        const char* folder;
        const char* json;
        const char* path;
        const char* reason;
    };
    // Each case gives the folder, the broken content, the JSON path to be blamed and part of the
    // reason. Paths count from 0 but note tokens from 1: in "C2 . H2" the rest is token 2 and H2
    // token 3. Text that is not JSON at all is reported at the root with its line and column.
    const Case cases[] = {
        {"audio", R"({"layers": [{"wave": "sine"}, {"wave": "hum"}]})", "/layers/1/wave",
         "unknown wave \"hum\""},
        {"audio", R"({"layers": [{"frequency": [[0.5, 200], [0.1, 100]]}]})",
         "/layers/0/frequency/1", "points must be in time order"},
        {"audio", R"({"layers": [{"filter": {"type": "lowpass", "cutof": 300}}]})",
         "/layers/0/filter/cutof", "unknown key \"cutof\""},
        {"audio", R"({"layers": [{"volume": -1}]})", "/layers/0/volume",
         "expected a number from 0 to 4"},
        {"audio", R"({"loop": true, "layers": [{}]})", "/length", "a looping sound needs a length"},
        {"audio", R"({"layers": []})", "/layers", "at least one layer"},
        {"audio", "{\"layers\": [\n  {\"wave\": }]}", "/", "line 2, column 12: not valid JSON"},
        {"music",
         R"({"instruments": {"bass": {"layers": [{}]}}, "tracks": [{"instrument": "bass", "notes": "C2 . H2"}]})",
         "/tracks/0/notes", "token 3 \"H2\" is not a note"},
        {"music",
         R"({"instruments": {"bass": {"layers": [{}]}}, "tracks": [{"instrument": "lead", "notes": "C4"}]})",
         "/tracks/0/instrument", "no instrument \"lead\""},
        {"music",
         R"({"instruments": {"bass": {"layers": [{"wave": 3}]}}, "tracks": [{"instrument": "bass", "notes": "C4"}]})",
         "/instruments/bass/layers/0/wave", "expected a string"},
    };
    for (const Case& c : cases) {
        ContentSandbox content;
        content.Write(std::string(c.folder) + "/Broken.json", c.json);
        // The cases share the name "Broken", so without this the remembered failure of one case
        // would answer for the next and nothing would be reported.
        AudioClips::ClearCache();
        ContentReport report;
        EXPECT_EQ(AudioClips::Load("Broken", &report), nullptr) << c.json;
        ASSERT_FALSE(report.Ok()) << c.json;
        const ContentError& error = report.Errors().front();
        EXPECT_EQ(error.file, std::string("content/") + c.folder + "/Broken.json");
        // The separators around the path make the match exact: "/layers" would not be satisfied by
        // "/layers/1/wave".
        EXPECT_EQ(error.Message().find(std::string(": ") + c.path + ": ") != std::string::npos,
                  true)
            << error.Message();
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Message();
        // Asked again, the broken sound stays silent without a second report.
        ContentReport again;
        EXPECT_EQ(AudioClips::Load("Broken", &again), nullptr);
        EXPECT_TRUE(again.Ok());
    }
    // Forgets the failed "Broken", so that a later test using the name gets its file read.
    AudioClips::ClearCache();
}

TEST(SynthTest, MissingAndUnsafeNamesAreNoSounds) {
    ContentReport report;
    EXPECT_EQ(AudioClips::Load("NoSuchSound", &report), nullptr);
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_NE(report.Errors()[0].reason.find("no sound or music named \"NoSuchSound\""),
              std::string::npos);
    // Names are not treated as paths: an empty name, one that climbs out of the folder, an
    // absolute one and one with a leading dot are refused, although Menu itself exists when asked
    // for by its plain name.
    for (const char* name : {"", "../music/Menu", "/etc/passwd", ".hidden"})
        EXPECT_FALSE(AudioClips::Exists(name)) << name;
    EXPECT_TRUE(AudioClips::Exists("Coin"));
    EXPECT_TRUE(AudioClips::Exists("Menu"));
    AudioClips::ClearCache();
}

// A steady test tone in a single layer. The envelope rises at once, holds full level and has no
// release, so the tone does not ring on after its end and silence can be checked as exactly 0.
SoundDefinition Sine(float frequency, float length, bool loop) {
    SoundDefinition sound;
    sound.length = length;
    sound.loop = loop;
    SynthLayer layer;
    layer.frequency = SynthCurve::Constant(frequency);
    layer.envelope = {0.f, 0.f, 1.f, 0.f};
    sound.layers.push_back(layer);
    return sound;
}

TEST(SynthTest, PitchScalesFrequencyAndLoopsFoldTheirTailsOntoTheirStart) {
    // Zero crossings count the cycles: 100 Hz for one second, 200 at pitch 2.
    for (float pitch : {1.f, 2.f}) {
        std::vector<float> samples = SoundSynth::Render(Sine(100.f, 1.f, false), pitch);
        int crossings = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            crossings += (samples[i - 1] < 0.f) != (samples[i] < 0.f);
        // A sine crosses zero twice a cycle, so 100 Hz for one second gives 200 crossings. Pitch 2
        // must give 400, which means the sound gets higher without getting shorter. The margin
        // covers crossings at the very start and end.
        EXPECT_NEAR(crossings, 200 * pitch, 2) << "pitch " << pitch;
    }

    // A burst that starts just before a loop's end is heard again at its start.
    SoundDefinition loop = Sine(100.f, 1.f, true);
    // The burst runs from 0.9 s to 1.1 s in a loop of 1 s, so its last 0.1 s has to be added to
    // the beginning. The loop keeps its exact length, and the original burst starts at sample
    // 39690, after the range that must be silent.
    loop.layers[0].start = 0.9f;
    loop.layers[0].duration = 0.2f;
    std::vector<float> samples = SoundSynth::Render(loop);
    ASSERT_EQ(samples.size(), static_cast<size_t>(AudioClip::SAMPLE_RATE));
    EXPECT_GT(Peak(samples, 0, 4000), 0.5f);       // the folded tail, 0 to 0.09 s
    EXPECT_EQ(Peak(samples, 5000, 39000), 0.f);    // nothing in the middle
    EXPECT_GT(Peak(samples, 40000, 44100), 0.5f);  // the burst itself
}

TEST(SynthTest, NoteNamesGiveTheirPitchAgainstMiddleC) {
    struct Case {
        const char* note;
        float pitch;
    };
    // Pitch is the frequency divided by that of C4, 261.6256 Hz, so an octave up is 2, an octave
    // down 0.5, and A4 is 440 / 261.6256, about 1.68.
    const Case notes[] = {{"C4", 1.f},
                          {"C5", 2.f},
                          {"C3", 0.5f},
                          {"A4", 440.f / 261.6256f},
                          {"F#2", 92.499f / 261.6256f},
                          {"Bb3", 233.082f / 261.6256f}};
    for (const Case& c : notes) {
        ASSERT_TRUE(MusicReader::NotePitch(c.note).has_value()) << c.note;
        EXPECT_NEAR(*MusicReader::NotePitch(c.note), c.pitch, 1e-4f) << c.note;
    }
    // Refused are a letter outside A to G, a missing octave, an octave out of range, a small
    // letter, and an octave of two digits.
    for (const char* bad : {"H4", "C", "C9", "c4", "C#", "C44", "x"})
        EXPECT_FALSE(MusicReader::NotePitch(bad)) << bad;
}

TEST(SynthTest, MusicPatternsRepeatToFillTheLoop) {
    ContentSandbox content;
    // Two bars at 120 beats per minute: 4 s. A one-bar pattern of a single click on its first
    // beat must sound at 0 s and again at 2 s, and a held note must last as long as its holds.
    content.Write("music/Clicks.json", R"({"tempo": 120, "bars": 2,
        "instruments": {"click": {"layers": [{"duration": 0.05, "envelope": {"attack": 0, "release": 0}}]},
                        "tone": {"layers": [{"envelope": {"attack": 0, "release": 0}}]}},
        "tracks": [{"instrument": "click", "notes": "x . . ."},
                   {"instrument": "tone", "step": 0.5, "gate": 1, "notes": ". . . . . . C4 - - . . . . . . ."}]})");
    ContentReport report;
    // One beat lasts 0.5 s, so the click's four tokens fill 2 s and are played twice. The tone's
    // step is half a beat, 0.25 s: C4 is its seventh token and starts at 6 * 0.25 = 1.5 s, and
    // with its two holds it lasts three steps, to 2.25 s. Its 16 tokens fill the 4 s once.
    AudioClipPtr clip = AudioClips::Render("Clicks", report);
    ASSERT_TRUE(clip) << (report.Ok() ? "" : report.Errors()[0].Message());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_NEAR(clip->Length(), 4.f, 1e-3f);
    const std::vector<float>& s = clip->Samples();
    auto peakAt = [&](float from, float to) {
        // Turns seconds into positions in interleaved stereo. The frame number is made whole
        // before it is doubled, so a range starts on a left sample.
        return Peak(s, static_cast<size_t>(from * 44100) * 2, static_cast<size_t>(to * 44100) * 2);
    };
    EXPECT_GT(peakAt(0.f, 0.05f), 0.1f);
    EXPECT_EQ(peakAt(0.1f, 1.4f), 0.f);
    EXPECT_GT(peakAt(1.5f, 2.2f), 0.1f);  // the held tone, 1.5 s to 2.25 s, and the second click
    // From the end of the held tone to the end of the loop nothing may sound, so neither pattern
    // may start again early.
    EXPECT_EQ(peakAt(2.3f, 4.f), 0.f);
}

}  // namespace
}  // namespace rotavo::test
