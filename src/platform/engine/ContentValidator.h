#pragma once

#include <iosfwd>

#include "platform/engine/ContentReport.h"

namespace rotavo::platform {

// Loads every scene and template aside, and reads every settings file, sound, music, animator
// controller and localization table, collecting every problem found in them.
ContentReport ValidateAllContent();

// The `--validate-content` command: each problem on `problems`, the verdict on `out`. 0 when the
// content is valid, 1 when not.
int RunContentValidation(std::ostream& out, std::ostream& problems);

}  // namespace rotavo::platform
