/*
 * Makes App::Main's result the process exit code.
 */
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    // Starts past argv[0], the program's name.
    return rotavo::App::Main(std::vector<std::string>(argv + 1, argv + argc));
}
