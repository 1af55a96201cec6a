/*
 * Declares a mission whose event handling comes entirely from OneShotMission; only the name and
 * constructor are its own.
 */
#pragma once

#include "missions/OneShotMission.h"

namespace rotavo {

// Destroy a saw blade.
class LumberjackMission : public OneShotMission {
public:
    static constexpr std::string_view CLASS_NAME = "LumberjackMission";

    LumberjackMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
