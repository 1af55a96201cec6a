#pragma once

#include <vector>

namespace rotavo {

namespace platform {
class Template;
}

// The module templates of one folder: one difficulty's obstacles or rescue platforms.
struct ModuleList {
    std::vector<const platform::Template*> list;
};

}  // namespace rotavo
