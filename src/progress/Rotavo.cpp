#include "progress/Rotavo.h"

namespace rotavo {

Rotavo::Rotavo(std::string modelId, std::string displayName)
    : id(std::move(modelId)), _name(std::move(displayName)) {}

}  // namespace rotavo
