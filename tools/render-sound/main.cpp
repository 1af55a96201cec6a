// Renders the game's synthesized sounds to WAV files, to listen to them while writing them:
//   render-sound NAME...        writes NAME.wav for each sound or music loop
//   render-sound --all FOLDER   writes every sound and music loop into FOLDER
// Each line printed gives the length, the peak level and the time the rendering took.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/files/FileSystem.h"

using namespace rotavo::platform;

namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string Wav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    std::string out = "RIFF";
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : clip.Samples()) {
        long value = std::lround(std::fmax(-1.f, std::fmin(1.f, s)) * 32767.f);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return out;
}

bool RenderTo(const std::string& name, const std::filesystem::path& file) {
    auto start = std::chrono::steady_clock::now();
    ContentReport report;
    AudioClipPtr clip = AudioClips::Render(name, report);
    if (clip) clip->Samples();  // the synthesis is what the time is for
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (const ContentError& e : report.Errors()) std::fprintf(stderr, "%s\n", e.Message().c_str());
    if (!clip) return false;
    float peak = 0.f;
    for (float s : clip->Samples()) peak = std::fmax(peak, std::fabs(s));
    std::string error;
    if (!FileSystem::WriteAll(file, Wav(*clip), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::printf("%-24s %6.2f s  peak %5.2f  %7.1f ms  %s\n", name.c_str(), clip->Length(), peak, ms,
                file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: render-sound NAME... | render-sound --all FOLDER\n");
        return 2;
    }
    bool ok = true;
    if (args[0] == "--all" && args.size() == 2) {
        std::filesystem::create_directories(args[1]);
        for (const std::string& name : AudioClips::AllNames())
            ok = RenderTo(name, std::filesystem::path(args[1]) / (name + ".wav")) && ok;
    } else {
        for (const std::string& name : args) ok = RenderTo(name, name + ".wav") && ok;
    }
    return ok ? 0 : 1;
}
