/*
 * Builds the starter model already unlocked and marked as default choice.
 */
#include "progress/rotavos/StarterRotavo.h"

namespace rotavo {

StarterRotavo::StarterRotavo() : Rotavo("starter", "STARTER", 0, 0) {
    defaultChoice = true;
    Unlocked = true;
}

}  // namespace rotavo
