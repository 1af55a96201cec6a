#pragma once

#include <string>
#include <vector>

namespace rotavo {

// The program: reads the command line, starts the engine with the game's components and runs
// the first scene. Returns the process exit code.
class App {
public:
    static constexpr const char* FIRST_SCENE = "splash";

    static int Main(const std::vector<std::string>& arguments);
};

}  // namespace rotavo
