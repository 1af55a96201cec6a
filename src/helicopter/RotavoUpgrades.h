#pragma once

namespace rotavo {

namespace platform {
class GameObject;
}

class Rotavo;

// The selected model's upgrades as a part of a helicopter sees them. The engine and the chains
// grow only on the selected model's own template; a template shown for another model (a
// preview) keeps its base values.
class RotavoUpgrades {
public:
    // Pieces of a ladder or winch rope before ladder upgrades.
    static constexpr int BASE_CHAIN_PIECES = 5;

    // The selected model when `part` belongs to the template that shows it, else null.
    static const Rotavo* SelectedModelOf(platform::GameObject& part);
    // Rungs of a ladder, or pieces of a winch rope, hung from `part`'s helicopter.
    static int ChainLength(platform::GameObject& part);
};

}  // namespace rotavo
