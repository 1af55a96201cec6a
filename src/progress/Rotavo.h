#pragma once

#include <string>

namespace rotavo {

// A helicopter model the player can own and fly. Each model is a small subclass whose
// constructor fills in its fixed properties; the helicopter template that shows it is found by
// `Id` (see RotavoModel).
class Rotavo {
public:
    virtual ~Rotavo() = default;

    const std::string& Id() const { return id; }
    const std::string& Name() const { return _name; }

    // Engine upgrade level, 0 to 5: each level strengthens the flight force of the model.
    int Power = 0;

protected:
    Rotavo(std::string modelId, std::string displayName);

    std::string id;
    std::string _name;  // display name, in capitals
};

}  // namespace rotavo
