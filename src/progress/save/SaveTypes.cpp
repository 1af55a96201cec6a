/*
 * Ties the class names used in the game's files to the C++ types behind them and decides which
 * names a file may contain. Game() fills the two factories, and AllowsInSave asks them after the
 * fixed names, so a class that a factory makes needs no entry in the set. EnumType leads from a
 * field type to its file name and EnumNames from that name to the value names, so both have to
 * cover the same enumerations.
 */
#include "progress/save/SaveTypes.h"

#include <set>

#include "level/LevelConfig.h"
#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "progress/Rotavo.h"

namespace rotavo {
namespace {

// Argument types of the runtime's forms and the declared item types of the lists.
const std::set<std::string, std::less<>>& SaveSupportNames() {
    // A new saved enumeration needs its name here as well as in EnumType and EnumNames, or
    // AllowsInSave has no fixed entry for it.
    static const std::set<std::string, std::less<>> names{
        "GlobalPlayerState", "Rotavo",           "Mission",     "LevelConfig+Level",
        "MissionDifficulty", "MissionEventType", "System.Int32"};
    return names;
}

bool IsRuntimeForm(const std::string& className) {
    return nrbf::RuntimeForms::ClassNames().contains(className);
}

}  // namespace

SaveTypes SaveTypes::Game() {
    SaveTypes types;
    types.rotavo = Rotavo::Create;
    types.mission = MissionCatalogue::CreateMission;
    return types;
}

nrbf::RuntimeType SaveTypes::Level() {
    return GameClass("LevelConfig+Level");
}

nrbf::RuntimeType SaveTypes::GameClass(std::string name) {
    return nrbf::RuntimeType::Class(std::move(name), GAME_LIBRARY);
}

// Matches by address, not by content: the argument has to be the very object FieldTypeOf returns,
// and a copy of it would give nullopt.
std::optional<nrbf::RuntimeType> SaveTypes::EnumType(const platform::FieldType& field) {
    if (&field == &platform::FieldTypeOf<MissionDifficulty>()) {
        return GameClass("MissionDifficulty");
    }
    if (&field == &platform::FieldTypeOf<MissionEventType>()) return GameClass("MissionEventType");
    if (&field == &platform::FieldTypeOf<LevelConfig::Level>()) return Level();
    return std::nullopt;
}

std::span<const std::string_view> SaveTypes::EnumNames(std::string_view netName) {
    if (netName == "LevelConfig+Level") return platform::EnumNames<LevelConfig::Level>::names;
    if (netName == "MissionDifficulty") return platform::EnumNames<MissionDifficulty>::names;
    if (netName == "MissionEventType") return platform::EnumNames<MissionEventType>::names;
    return {};
}

// An unset factory counts as knowing no class. A set one answers by returning an object, which is
// dropped at once, so the plain name lookups come first.
bool SaveTypes::AllowsInSave(const std::string& className) const {
    if (IsRuntimeForm(className) || SaveSupportNames().contains(className)) return true;
    return (rotavo && rotavo(className)) || (mission && mission(className));
}

// String and Int64 are the key and value types of the dictionary that TimerFile writes.
bool SaveTypes::AllowsInTimers(const std::string& className) {
    return className == "TimerData" || className == "System.String" ||
           className == "System.Int64" || IsRuntimeForm(className);
}

}  // namespace rotavo
