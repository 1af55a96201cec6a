/*
 * Sets up the free model, owned from the outset and needing no rank.
 */
#include "progress/StarterRotavo.h"

namespace rotavo {

StarterRotavo::StarterRotavo() : Rotavo(ID, "STARTER", 0, 0) {
    defaultChoice = true;
    Unlocked = true;
}

}  // namespace rotavo
