#pragma once

namespace rotavo {

// Chooses the display language when a menu or level starts: English whenever its table exists.
class LanguageInitializer {
public:
    static void Init();

    static constexpr const char* CULTURE = "en";
};

}  // namespace rotavo
