/*
 * Turns mission news into timed panels. An announcement plays its sound at once, but its panel
 * waits in pending until Update finds the period elapsed and ShowPending builds everything queued.
 * From then on each panel ages by its own stateTime until RetireOldPanels shrinks and destroys it.
 * Update retires first, builds next and stacks last, so a new panel is positioned in the frame it
 * appears.
 */
#include "missions/MissionProgress.h"

#include <algorithm>

#include "missions/Mission.h"
#include "missions/MissionPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void MissionProgress::Reflect(Fields& fields) {
    fields.Field("missionCompletePanel", missionCompletePanel);
    fields.Field("newMissionPanel", newMissionPanel);
    fields.Field("missionStatusPanel", missionStatusPanel);
    fields.Field("complete", complete);
    fields.Field("status", status);
    fields.Field("newMission", newMission);
    fields.Field("panelSpacing", panelSpacing, Range::NON_NEGATIVE);
    fields.Field("instantiatePeriod", instantiatePeriod, Range::SECONDS);
}

void MissionProgress::Awake() {
    audio = GetComponent<AudioSource>();
}

void MissionProgress::OnNewMission(const std::shared_ptr<Mission>& mission) {
    Log::Debug("New mission {}", mission->MissionText());
    Announce(mission, newMissionPanel, newMission);
}

void MissionProgress::OnMissionStatus(const std::shared_ptr<Mission>& mission) {
    Log::Debug("New mission {}", mission->MissionText());
    Announce(mission, missionStatusPanel, status);
}

void MissionProgress::OnMissionComplete(const std::shared_ptr<Mission>& mission) {
    Log::Debug("Mission completed {}", mission->MissionText());
    Announce(mission, missionCompletePanel, complete);
}

void MissionProgress::Announce(const std::shared_ptr<Mission>& mission, const TemplateRef& panel,
                               const SoundRef& sound) {
    Queue(mission, panel);
    if (AudioSource* source = audio.Get()) {
        // Stopping first lets the newest announcement replace the sound of an earlier one.
        source->Stop();
        source->PlayOneShot(sound);
    }
}

void MissionProgress::Queue(const std::shared_ptr<Mission>& mission, const TemplateRef& panel) {
    // Only the first entry restarts the wait; later ones join it. With a period of 0.25, news
    // queued at 0 and 0.2 seconds appears together, just after 0.25.
    if (pending.empty()) instantiateTimer = 0.f;
    // One panel per mission: the latest news of it supersedes what waits (a completion replaces
    // the progress announced in the same moment).
    auto queued = std::find_if(pending.begin(), pending.end(),
                               [&](const Pending& p) { return p.mission == mission; });
    // The entry keeps its place in the queue and only its template changes. The pointer refers to
    // one of this component's own template fields, so it stays valid while the component lives.
    if (queued != pending.end())
        queued->panel = &panel;
    else
        pending.push_back({mission, &panel});
}

void MissionProgress::Update() {
    RetireOldPanels();
    instantiateTimer += Time::UnscaledDeltaTime();
    if (instantiateTimer > instantiatePeriod) {
        ShowPending();
        instantiateTimer = 0.f;
    }
    StackPanels();
}

void MissionProgress::RetireOldPanels() {
    std::erase_if(panels, [this](const Ref<MissionPanel>& ref) {
        MissionPanel* panel = ref.Get();
        if (!panel) return true;
        // With the default constants a panel starts to shrink after 4 seconds and is destroyed
        // after 4.25.
        if (panel->stateTime > PANEL_SECONDS + SHRINK_SECONDS) {
            Destroy(panel->gameObject());
            return true;
        }
        // Membership in shrinking makes the tween start once per panel; without it every frame of
        // the shrink would start another.
        if (panel->stateTime > PANEL_SECONDS &&
            std::find(shrinking.begin(), shrinking.end(), ref) == shrinking.end()) {
            shrinking.push_back(ref);
            Tweens::Scale(panel->transform(), {0.f, 0.f, 1.f}, SHRINK_SECONDS)
                .SetEase(Ease::OutBounce)
                .SetUnscaledTime();
        }
        return false;
    });
    // Runs after the pass above, so panels destroyed there are forgotten in the same frame.
    std::erase_if(shrinking, [](const Ref<MissionPanel>& ref) {
        return !ref || ref->gameObject().IsBeingDestroyed();
    });
}

void MissionProgress::ShowPending() {
    for (const Pending& entry : pending) {
        const Template* source = entry.panel->Get();
        if (!source) continue;  // the loader has said why
        GameObject* instance = Templates::Instantiate(*source, &transform());
        if (!instance) continue;
        auto* panel = instance->GetComponent<MissionPanel>();
        if (!panel) {
            Logger::Warning("The mission panel \"" + entry.panel->Path() +
                            "\" has no MissionPanel");
            Destroy(*instance);
            continue;
        }
        panel->SetMission(entry.mission);
        panels.push_back(panel);
    }
    // Entries whose panel could not be built are dropped too, not retried.
    pending.clear();
}

void MissionProgress::StackPanels() {
    // Top down, oldest first; a shrinking panel gives its room up as it shrinks.
    float top = 0.f;
    for (const Ref<MissionPanel>& ref : panels) {
        MissionPanel* panel = ref.Get();
        if (!panel) continue;
        auto* rect = panel->GetComponent<ui::RectTransform>();
        if (!rect) continue;
        float scale = panel->transform().LocalScale().y;
        float height = rect->Size().y * scale;
        // Places the panel's top edge at -top whatever its pivot. Two full-size panels 100 high
        // with pivot 0.5 and spacing 8 sit at -50 and -158; once the first is at half scale, they
        // sit at -25 and -104.
        rect->SetAnchoredPosition(
            {rect->anchoredPosition.x, -top - (1.f - rect->pivot.y) * height});
        top += height + panelSpacing * scale;
    }
}

}  // namespace rotavo
