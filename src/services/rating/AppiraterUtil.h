#pragma once

namespace rotavo {

// The store-rating prompt. Only the phone builds have one; it decides by its own counters when to
// ask, so the game only reports launches and moments the player enjoyed.
class AppiraterUtil {
public:
    static void InitAppirater();
    // A moment worth counting towards the prompt (a doubler bought, a run continued with a video).
    static void SignificantAppiraterEvent();
};

}  // namespace rotavo
