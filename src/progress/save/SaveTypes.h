#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Fields.h"
#include "progress/nrbf/RuntimeForms.h"

namespace rotavo {

class Mission;
class Rotavo;

// How the game's classes are named in its files: the one assembly they live in, the .NET names
// of the enumerations, and the record classes a file may hold, made by class name.
class SaveTypes {
public:
    static constexpr const char* GAME_LIBRARY =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    using RotavoFactory = std::function<std::shared_ptr<Rotavo>(std::string_view className)>;
    using MissionFactory = std::function<std::shared_ptr<Mission>(std::string_view className)>;

    // The game's own model and mission classes.
    static SaveTypes Game();

    RotavoFactory rotavo;
    MissionFactory mission;

    static nrbf::RuntimeType Level();
    static nrbf::RuntimeType GameClass(std::string name);
    // The .NET enumeration behind an enumeration field of a saved record.
    static std::optional<nrbf::RuntimeType> EnumType(const platform::FieldType& field);
    // The value names of a saved enumeration by its .NET name; empty for another name.
    static std::span<const std::string_view> EnumNames(std::string_view netName);

    // The classes a save file may contain: the player state, the records the factories make,
    // the enumerations and the runtime's forms with their argument types.
    bool AllowsInSave(const std::string& className) const;
    // The classes a timer file may contain.
    static bool AllowsInTimers(const std::string& className);
};

}  // namespace rotavo
