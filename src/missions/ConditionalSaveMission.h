#pragma once

#include "missions/Mission.h"

namespace rotavo {

// Counts saves that come after something happened in the same stage (or in a stage where it
// did not). A flag remembers it: one kind of event sets it, the start of a stage and a crash
// clear it, and a save reads it without clearing it. It belongs to the stage, not to one
// person: any person's save counts.
class ConditionalSaveMission : public Mission {
public:
    float Progress() const override;
    // Only a counted save changes the mission; the flag moves silently.
    bool OnMissionEvent(const MissionEvent& event) final;

    int count = 1;
    int progress = 0;

protected:
    ConditionalSaveMission(std::string_view textKey, bool countsWhileFlagSet);
    // The kind's own saved flag.
    virtual bool& Flag() = 0;
    virtual bool SetsFlag(const MissionEvent& event) const = 0;

private:
    bool countsWhileFlagSet;
};

}  // namespace rotavo
