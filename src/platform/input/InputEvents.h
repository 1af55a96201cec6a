#pragma once

union SDL_Event;

namespace rotavo::platform {

// Turns SDL's events into input. Whoever polls SDL's event queue (the window) hands every event
// here; events that are not input are ignored. Controllers come and go with their events.
class InputEvents {
public:
    static void Handle(const SDL_Event& event);
    // Closes every controller opened so far.
    static void CloseGamepads();
};

}  // namespace rotavo::platform
