#include "progress/StarterRotavo.h"

namespace rotavo {

StarterRotavo::StarterRotavo() : Rotavo(ID, "STARTER") {}

}  // namespace rotavo
