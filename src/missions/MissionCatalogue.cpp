/*
 * Holds a fixed table that pairs each mission kind's class name with a function making a fresh
 * mission of it. Lookup by name walks this table, and creation by name goes through that lookup. A
 * new kind needs its header and an entry here before it can be drawn or made by name.
 */
#include "missions/MissionCatalogue.h"

#include <algorithm>
#include <array>

#include "missions/kinds/CollectCrates.h"
#include "missions/kinds/ExplodeBarrelsMission.h"
#include "missions/kinds/FowlPlayMission.h"
#include "missions/kinds/HardRouteMission.h"
#include "missions/kinds/LaunchPanicMission.h"
#include "missions/kinds/LumberjackMission.h"
#include "missions/kinds/MissileManiacMission.h"
#include "missions/kinds/NeedABathMission.h"
#include "missions/kinds/PassLevelMission.h"
#include "missions/kinds/PestControlMission.h"
#include "missions/kinds/SavePeople.h"
#include "missions/kinds/SavePersonFromWaterMission.h"
#include "missions/kinds/SavePersonNoHarmMission.h"
#include "missions/kinds/SmokediverMission.h"
#include "missions/kinds/SomersaultMission.h"

namespace rotavo {

namespace {

template <class Kind>
constexpr MissionKind Entry() {
    // The lambda captures nothing, so it converts to the plain function pointer in MissionKind;
    // the explicit shared_ptr<Mission> gives it the matching return type.
    return {Kind::CLASS_NAME, [] { return std::shared_ptr<Mission>(std::make_shared<Kind>()); }};
}

constexpr std::array KINDS{
    Entry<CollectCrates>(),
    Entry<ExplodeBarrelsMission>(),
    Entry<FowlPlayMission>(),
    Entry<HardRouteMission>(),
    Entry<LaunchPanicMission>(),
    Entry<LumberjackMission>(),
    Entry<MissileManiacMission>(),
    Entry<NeedABathMission>(),
    Entry<PassLevelMission>(),
    Entry<PestControlMission>(),
    Entry<SavePeople>(),
    Entry<SavePersonFromWaterMission>(),
    Entry<SavePersonNoHarmMission>(),
    Entry<SmokediverMission>(),
    Entry<SomersaultMission>(),
};

}  // namespace

std::span<const MissionKind> MissionCatalogue::Kinds() {
    // The table has static storage, so the span and pointers to its entries stay valid while the
    // program runs.
    return KINDS;
}

const MissionKind* MissionCatalogue::Find(std::string_view className) {
    // Names must match exactly, case included.
    auto found = std::find_if(KINDS.begin(), KINDS.end(),
                              [&](const MissionKind& kind) { return kind.className == className; });
    return found == KINDS.end() ? nullptr : &*found;
}

std::shared_ptr<Mission> MissionCatalogue::CreateMission(std::string_view className) {
    const MissionKind* kind = Find(className);
    return kind ? kind->create() : nullptr;
}

}  // namespace rotavo
