#pragma once

#include <string>

namespace rotavo {

// Times the local game services record, in UTC: "YYYY-MM-DDTHH:MM:SSZ".
struct UtcTime {
    static std::string Now();
    // The "YYYY-MM-DD" part of such a time.
    static std::string DateOf(const std::string& time) { return time.substr(0, 10); }
};

}  // namespace rotavo
