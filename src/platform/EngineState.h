#pragma once

namespace rotavo::platform {

// The engine's process-wide state: layer names, clocks, the shared random source, input, the
// language tables, log settings, the preference store in memory, mixer levels, sorting layers
// and the screen layout. The content and data folders are the host's choice and stay as set.
class EngineState {
public:
    // Back to how a fresh process finds it, so whatever ran before leaves no trace. Content
    // settings (layer names, the language) are the caller's to load again.
    static void Reset();
};

}  // namespace rotavo::platform
