#pragma once

#include "level/survival/RunKindRows.h"
#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;

// The results of a run that ended: play again from stage 1, choose another rotavo, or go to the
// main menu (also the back key).
class FinishedMenu : public platform::Component {
public:
    platform::Ref<platform::GameObject> playButton;
    // Which results rows the run shows: its stages or its time.
    RunKindRows results;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The run's controller, for the results texts.
    LevelConfig* GetLevelConfig() const { return levelConfig.Get(); }
    void SetLevelConfig(LevelConfig* level) { levelConfig = level; }

    void Restart();
    void Home();
    void SelectRotavo();
    // On controller platforms, selects the play button one frame later.
    void HighlightPlayButton();

private:
    platform::Ref<LevelConfig> levelConfig;
};

}  // namespace rotavo
