#pragma once

#include <string>
#include <vector>

namespace rotavo {

// The program: reads the command line, starts the engine with the game's components and runs
// the first scene. Returns the process exit code.
class App {
public:
    // Until the front end exists, the game opens on the oil rig.
    static constexpr const char* FIRST_SCENE = "testscene";

    static int Main(const std::vector<std::string>& arguments);
};

}  // namespace rotavo
