#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rotavo {

// The timer file's one record: when each timer was last started, in ticks of 100 ns since
// 0001-01-01 on the local clock. A timer that was never started has no entry.
class TimerData {
public:
    static constexpr const char* CLASS_NAME = "TimerData";

    std::map<std::string, std::int64_t, std::less<>> TimerValues;
};

}  // namespace rotavo
