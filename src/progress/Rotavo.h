#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Fields.h"

namespace rotavo {

// A helicopter model the player can own and fly. Each model is a small subclass whose
// constructor fills in its fixed properties; the record also carries the player's purchase state
// and upgrade levels and is saved with the player state. The helicopter template that shows a
// model is found by `Id` (see RotavoModel).
class Rotavo {
public:
    virtual ~Rotavo() = default;

    // A new record of the model class of that name, with the catalogue values and no upgrades
    // (the save file names its records by class); null for a name that is no model class.
    static std::shared_ptr<Rotavo> Create(std::string_view className);

    // The model class's name, as the save file records it ("StarterRotavo").
    virtual std::string_view ClassName() const = 0;
    // Multiplier of upgrade prices.
    virtual float GetUpgradeRatio() const { return 2.f; }
    // Whether the model has an extra action button.
    virtual bool HasAction() const { return false; }

    // The saved members, in the save file's order, and the properties menus bind to.
    void Reflect(platform::Fields& fields);

    const std::string& Id() const { return id; }
    const std::string& Name() const { return _name; }
    int Cost() const { return cost; }
    int MinRank() const { return minRank; }
    bool DefaultChoice() const { return defaultChoice; }
    // The localized description, or "" for a model without one.
    std::string Info() const;

    // An EMP hit disables the helicopter only when set.
    bool EMPVulnerable = true;
    // The player owns the model.
    bool Unlocked = false;
    // Stored and restored only.
    bool Selected = false;
    // Current and highest paid-for upgrade levels, 0 to 5.
    int Power = 0;
    int UnlockedPower = 0;
    int Armor = 0;
    int UnlockedArmor = 0;
    int Ladder = 0;
    int UnlockedLadder = 0;
    // Every coin reward is doubled while this model is selected.
    bool CoinDoubler = false;

protected:
    Rotavo(std::string modelId, std::string displayName, int price, int rank);

    std::string id;
    std::string _name;  // display name, in capitals
    int cost = 0;
    int minRank = 0;
    bool defaultChoice = false;
};

}  // namespace rotavo
