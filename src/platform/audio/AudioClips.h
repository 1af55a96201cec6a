#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// The game's sounds by name: "content/audio/<name>.json" (effects, see AudioJsonReader) and
// "content/music/<name>.json" (loops, see MusicReader), read the first time they are asked for
// and kept for the rest of the run. Our own synthesizer renders their samples the first time
// a mix needs them, or ahead of that in the background; a run that nobody hears renders none.
// Used from the main thread.
class AudioClips {
public:
    static constexpr const char* SOUND_FOLDER = "audio";
    static constexpr const char* MUSIC_FOLDER = "music";

    // Null when there is no such sound or its file is broken; the problem is reported once
    // (to the report when given, else to the log) and the sound stays silent.
    static AudioClipPtr Load(std::string_view name, ContentReport* report = nullptr);
    static bool Exists(std::string_view name);
    // Every sound, then every music loop, in name order.
    static std::vector<std::string> AllNames();

    // Starts reading and rendering the named clips that are not loaded yet on threads of their
    // own, so their first play finds them ready while nothing waits for them meanwhile. A clip
    // asked for before a worker has read it is read by the caller and rendered next; the caller
    // never waits for its samples.
    static void RenderInBackground(const std::vector<std::string>& names);

    // Renders, on several threads, every clip not rendered yet, so nothing renders mid-game.
    // Returns how many clips are ready.
    static int PreloadAll(ContentReport* report = nullptr);

    // Reads a clip from its file without caching it (tools and tests); its samples render when
    // first asked for.
    static AudioClipPtr Render(std::string_view name, ContentReport& report);

    static void ClearCache();
};

}  // namespace rotavo::platform
