#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace rotavo {

class Mission;

// One concrete mission kind: its class name (as the save file records it) and how to make a
// fresh mission of it.
struct MissionKind {
    std::string_view className;
    std::shared_ptr<Mission> (*create)();
};

// Every concrete mission kind the game knows.
class MissionCatalogue {
public:
    static std::span<const MissionKind> Kinds();
    // Null for a name that is not one of the kinds.
    static const MissionKind* Find(std::string_view className);
    // A fresh mission of the named kind, texts in the current language; null for an unknown
    // name (the save-file reader makes its records with this).
    static std::shared_ptr<Mission> CreateMission(std::string_view className);
};

}  // namespace rotavo
