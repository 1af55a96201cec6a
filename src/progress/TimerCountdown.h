#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform::ui {
class Text;
}  // namespace platform::ui

// Shows the time left on a cooldown timer in a text, refreshed every `refreshRate` seconds. The
// remaining time is formatted as a clock time counted from midnight ("H:mm:ss" shows 0:09:05).
class TimerCountdown : public platform::Component {
public:
    std::string timeformat = "H:mm:ss";
    std::string timeformatLocalizedKey;
    std::string zeroTimeFormat;
    std::string zeroTimeFormatLocalizedKey;
    bool useZeroTimeFormat = false;
    std::string timerId;
    float refreshRate = 0.1f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    // Ticks of 100 ns as the date-time that many ticks after 0001-01-01 00:00, in a custom
    // date-time format: H HH h hh m mm s ss d dd f..fffffff tt, 'quoted' and \escaped text.
    static std::string Format(std::int64_t ticks, std::string_view format);

private:
    std::string ChosenFormat(std::int64_t remaining) const;

    platform::Ref<platform::ui::Text> text;
    double lastRefresh = -1.0;
};

}  // namespace rotavo
