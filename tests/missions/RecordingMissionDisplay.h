#pragma once

#include <memory>
#include <string>
#include <vector>

#include "missions/Mission.h"
#include "missions/MissionProgress.h"

namespace rotavo::test {

// A mission display that writes down each announcement as "<kind> <class> <progress>", e.g.
// "status SavePeople 33", and keeps the missions it was shown.
class RecordingMissionDisplay : public MissionProgress {
public:
    std::vector<std::string> shown;
    std::vector<std::shared_ptr<Mission>> missions;

    void OnNewMission(const std::shared_ptr<Mission>& mission) override { Note("new", mission); }
    void OnMissionStatus(const std::shared_ptr<Mission>& mission) override {
        Note("status", mission);
    }
    void OnMissionComplete(const std::shared_ptr<Mission>& mission) override {
        Note("complete", mission);
    }

private:
    void Note(const char* kind, const std::shared_ptr<Mission>& mission) {
        shown.push_back(std::string(kind) + " " + std::string(mission->ClassName()) + " " +
                        mission->ProgressText());
        missions.push_back(mission);
    }
};

}  // namespace rotavo::test
