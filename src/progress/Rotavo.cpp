/*
 * Holds the registry that turns a class name into a new model record, and describes a record's
 * contents to the save and menu code. Create looks the name up in a table built on first use and
 * calls the maker stored there, so the caller gets a fresh object with its constructor's values
 * each time. Reflect then exposes that object's members, first as saved fields and then as
 * properties that read the live record. Info is worked out on demand from the model id and is not
 * saved.
 */
#include "progress/Rotavo.h"

#include <map>

#include "platform/localization/Localization.h"
#include "progress/Constants.h"
#include "progress/rotavos/BalloonRotavo.h"
#include "progress/rotavos/BasicRotavo.h"
#include "progress/rotavos/CargoDesertRotavo.h"
#include "progress/rotavos/CargoRotavo.h"
#include "progress/rotavos/FullUfoRotavo.h"
#include "progress/rotavos/GoldenBoyRotavo.h"
#include "progress/rotavos/ImaginaryRotavo.h"
#include "progress/rotavos/MilitaryRotavo.h"
#include "progress/rotavos/OriginalRotavo.h"
#include "progress/rotavos/RedCamoMilitaryRotavo.h"
#include "progress/rotavos/RudimentaryRotavo.h"
#include "progress/rotavos/SantaSledRotavo.h"
#include "progress/rotavos/StarterRotavo.h"
#include "progress/rotavos/SteamRotavo.h"
#include "progress/rotavos/UfoRotavo.h"
#include "progress/rotavos/VacuumRotavo.h"

namespace rotavo {

namespace {

using Maker = std::shared_ptr<Rotavo> (*)();

// Gives every model the same signature, so that one plain function pointer type can stand for all
// of them. The model needs a public default constructor.
template <class Model>
std::shared_ptr<Rotavo> Make() {
    return std::make_shared<Model>();
}

// Every model class, the one never offered included; each record names its own class.
const std::map<std::string, Maker, std::less<>>& MakersByClassName() {
    // A function-local static is built once, on the first call, and shared by later ones.
    static const auto makers = [] {
        // The transparent comparator lets Create search with a string_view without building a
        // std::string.
        std::map<std::string, Maker, std::less<>> byName;
        // ClassName is virtual and needs an object, so each maker runs once here and its object is
        // dropped after giving its name. A class left out of this list cannot be created by name,
        // and of two classes with the same name the first listed would stay.
        for (Maker make : {&Make<StarterRotavo>, &Make<BasicRotavo>, &Make<ImaginaryRotavo>,
                           &Make<OriginalRotavo>, &Make<CargoRotavo>, &Make<CargoDesertRotavo>,
                           &Make<MilitaryRotavo>, &Make<RedCamoMilitaryRotavo>, &Make<UfoRotavo>,
                           &Make<RudimentaryRotavo>, &Make<BalloonRotavo>, &Make<GoldenBoyRotavo>,
                           &Make<SantaSledRotavo>, &Make<FullUfoRotavo>, &Make<VacuumRotavo>,
                           &Make<SteamRotavo>})
            byName.emplace(make()->ClassName(), make);
        return byName;
    }();
    return makers;
}

}  // namespace

// Sets only what differs for every model; the other members keep their header defaults unless the
// subclass constructor changes them in its body, as StarterRotavo does with Unlocked.
Rotavo::Rotavo(std::string modelId, std::string displayName, int price, int rank)
    : id(std::move(modelId)), _name(std::move(displayName)), cost(price), minRank(rank) {}

std::shared_ptr<Rotavo> Rotavo::Create(std::string_view className) {
    const auto& makers = MakersByClassName();
    auto found = makers.find(className);
    return found == makers.end() ? nullptr : found->second();
}

// Two lookups, id to text key and key to text; a miss in either gives an empty string.
std::string Rotavo::Info() const {
    std::string key = Constants::GetRotavoInfo(id);
    if (key.empty()) return {};
    return platform::Localization::Find(key).value_or("");
}

void Rotavo::Reflect(platform::Fields& fields) {
    fields.Field("Id", id);
    fields.Field("_name", _name);
    fields.Field("Cost", cost, platform::Range::NON_NEGATIVE);
    fields.Field("EMPVulnerable", EMPVulnerable);
    fields.Field("MinRank", minRank, platform::Range::NON_NEGATIVE);
    fields.Field("DefaultChoice", defaultChoice);
    fields.Field("Unlocked", Unlocked);
    fields.Field("Selected", Selected);
    // Each upgrade has a pair of levels, current and unlocked, declared with the same limits of 0
    // to 5.
    fields.Field("Power", Power, platform::Range{0.0, 5.0});
    fields.Field("UnlockedPower", UnlockedPower, platform::Range{0.0, 5.0});
    fields.Field("Armor", Armor, platform::Range{0.0, 5.0});
    fields.Field("UnlockedArmor", UnlockedArmor, platform::Range{0.0, 5.0});
    fields.Field("Ladder", Ladder, platform::Range{0.0, 5.0});
    fields.Field("UnlockedLadder", UnlockedLadder, platform::Range{0.0, 5.0});
    fields.Field("CoinDoubler", CoinDoubler);

    // The getters capture this and read the member when called, so they show later changes but
    // must not be called once the record is destroyed.
    fields.Property("Name", [this] { return _name; });
    fields.Property("Cost", [this] { return cost; });
    fields.Property("MinRank", [this] { return minRank; });
    fields.Property("Unlocked", [this] { return Unlocked; });
    fields.Property("CoinDoubler", [this] { return CoinDoubler; });
    fields.Property("Power", [this] { return Power; });
    fields.Property("UnlockedPower", [this] { return UnlockedPower; });
    fields.Property("Armor", [this] { return Armor; });
    fields.Property("UnlockedArmor", [this] { return UnlockedArmor; });
    fields.Property("Ladder", [this] { return Ladder; });
    fields.Property("UnlockedLadder", [this] { return UnlockedLadder; });
    // Computed at each read, unlike the plain members above.
    fields.Property("Info", [this] { return Info(); });
}

}  // namespace rotavo
