#pragma once

#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// Loads every scene and template aside and collects every problem found in them.
ContentReport ValidateAllContent();

}  // namespace rotavo::platform
