#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace rotavo {

// Names the model (`Rotavo::Id`) a helicopter template shows. The spawn point picks the template
// by it, and the helicopter's parts apply the selected model's upgrades only when it matches.
class RotavoModel : public platform::Component {
public:
    std::string rotavoId;

    void Reflect(platform::Fields& fields) override;
};

}  // namespace rotavo
