#include "progress/Rotavo.h"

namespace rotavo {

Rotavo::Rotavo(std::string modelId, std::string displayName, int price, int rank)
    : id(std::move(modelId)), _name(std::move(displayName)), cost(price), minRank(rank) {}

void Rotavo::Reflect(platform::Fields& fields) {
    fields.Field("Id", id);
    fields.Field("_name", _name);
    fields.Field("Cost", cost);
    fields.Field("EMPVulnerable", EMPVulnerable);
    fields.Field("MinRank", minRank);
    fields.Field("DefaultChoice", defaultChoice);
    fields.Field("Unlocked", Unlocked);
    fields.Field("Selected", Selected);
    fields.Field("Power", Power);
    fields.Field("UnlockedPower", UnlockedPower);
    fields.Field("Armor", Armor);
    fields.Field("UnlockedArmor", UnlockedArmor);
    fields.Field("Ladder", Ladder);
    fields.Field("UnlockedLadder", UnlockedLadder);
    fields.Field("CoinDoubler", CoinDoubler);
}

}  // namespace rotavo
