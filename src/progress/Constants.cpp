/*
 * Defines the localization key lists and the model tables. They are filled during static
 * initialization, whose order across source files C++ leaves open, so another file's static
 * initializer must not count on them.
 */
#include "progress/Constants.h"

namespace rotavo {

namespace {

// "prefix1" to "prefix<count>".
std::vector<std::string> NumberedKeys(const std::string& prefix, int count) {
    // Numbering starts at 1: "hint." with 3 gives hint.1, hint.2 and hint.3, and a count of 0
    // gives an empty list.
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

}  // namespace

const std::vector<std::string> Constants::slogans = NumberedKeys("slogan.", 19);
const std::vector<std::string> Constants::sorries = NumberedKeys("sorry.", 11);
const std::vector<std::string> Constants::hints = NumberedKeys("hint.", 16);
const std::vector<std::string> Constants::notifications = NumberedKeys("notification.return.", 15);

const std::map<std::string, std::string, std::less<>> Constants::rotavoInfo{
    {"ufo", "rotavo.ufo.info"},
    {"goldenboy", "rotavo.goldenboy.info"},
    {"balloon", "rotavo.balloon.info"},
    {"santasled", "rotavo.santasled.info"},
    {"rudimentary", "rotavo.rudimentary.info"},
};

// False and absent differ: "balloon" has its flag forced off, while "rudimentary", not listed,
// keeps its own.
const std::map<std::string, bool, std::less<>> Constants::empVulnerability{
    {"starter", true},   {"basic", true},           {"imaginary", true}, {"ufo", true},
    {"cargo", true},     {"desertcamocargo", true}, {"military", true},  {"redcamomilitary", true},
    {"goldenboy", true}, {"balloon", false},
};

// The table's std::less<> lets find() take the string_view without building a string first.
std::string Constants::GetRotavoInfo(std::string_view id) {
    auto found = rotavoInfo.find(id);
    return found == rotavoInfo.end() ? std::string() : found->second;
}

}  // namespace rotavo
