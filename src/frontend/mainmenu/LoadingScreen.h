#pragma once

#include <string>
#include "platform/engine/Component.h"

#include "platform/engine/Sequence.h"

namespace rotavo {

// The loading scene: shows a hint long enough to be read, then wipes to the level the hangar
// (or the main menu) chose in SelectRotavo::loadedLevel.
class LoadingScreen : public platform::Component {
public:
    static constexpr const char* SCENE = "loadingscreen";
    static constexpr const char* FALLBACK_LEVEL = "testscene";

    float hintSeconds = 1.5f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // The level to open: loadedLevel, or the oil rig when that scene does not exist.
    static std::string LevelToLoad();

private:
    platform::Sequence OpenLevel();
};

}  // namespace rotavo
