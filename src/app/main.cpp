#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    return rotavo::App::Main(std::vector<std::string>(argv + 1, argv + argc));
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep allocations to the end of the process, which the leak check would report.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
