#pragma once

namespace rotavo {

// A crate of coins lying in the level; the kind decides how many coins it is worth.
class LootCrate {
public:
    enum class LootType { REGULAR, X2, X3 };
};

}  // namespace rotavo
