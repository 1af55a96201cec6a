#pragma once

#include <memory>
#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"

namespace rotavo {

class Mission;
class MissionPanel;

namespace platform {
class AudioSource;
}

// The level scene's mission display: short-lived panels announcing a new mission, a mission's
// progress or its completion, stacked under the display's top. The mission manager drives it;
// a scene without one assigns no missions and pays no rewards. The panels keep the mission they
// show alive. It runs in real time, so announcements made while paused still come and go.
class MissionProgress : public platform::Component {
public:
    // How long a panel stays, then how long it takes to shrink away.
    static constexpr float PANEL_SECONDS = 4.f;
    static constexpr float SHRINK_SECONDS = 0.25f;

    platform::TemplateRef missionCompletePanel;
    platform::TemplateRef newMissionPanel;
    platform::TemplateRef missionStatusPanel;
    platform::SoundRef complete;
    platform::SoundRef status;
    platform::SoundRef newMission;
    // Gap between stacked panels, in canvas units.
    float panelSpacing = 8.f;
    // Panels on screen, oldest first.
    std::vector<platform::Ref<MissionPanel>> panels;
    // Seconds since the pending panels were first queued.
    float instantiateTimer = 0.f;
    // Announcements within this long of each other appear together.
    float instantiatePeriod = 0.25f;

    virtual void OnNewMission(const std::shared_ptr<Mission>& mission);
    virtual void OnMissionStatus(const std::shared_ptr<Mission>& mission);
    virtual void OnMissionComplete(const std::shared_ptr<Mission>& mission);

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

private:
    struct Pending {
        std::shared_ptr<Mission> mission;
        const platform::TemplateRef* panel;
    };

    void Announce(const std::shared_ptr<Mission>& mission, const platform::TemplateRef& panel,
                  const platform::SoundRef& sound);
    void Queue(const std::shared_ptr<Mission>& mission, const platform::TemplateRef& panel);
    void RetireOldPanels();
    void ShowPending();
    void StackPanels();

    platform::Ref<platform::AudioSource> audio;
    // Oldest first, one per mission.
    std::vector<Pending> pending;
    std::vector<platform::Ref<MissionPanel>> shrinking;
};

}  // namespace rotavo
