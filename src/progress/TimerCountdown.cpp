/*
 * Writes a timer's remaining time into a text label at a limited rate. Update reads the remaining
 * ticks, picks the normal or the zero format, and passes both to Format. Format splits the ticks
 * into clock parts, then walks the format string one run of equal characters at a time.
 */
#include "progress/TimerCountdown.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "progress/Timer.h"
#include "progress/Timers.h"

namespace rotavo {

namespace {

// Pads but never cuts: 5 at width 2 gives "05", while 123 stays "123".
std::string Padded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// The localized format when a key is given, else the plain one.
std::string FormatOf(const std::string& key, const std::string& plain) {
    return key.empty() ? plain : platform::Localization::Get(key);
}

}  // namespace

void TimerCountdown::Reflect(platform::Fields& fields) {
    fields.Field("timeformat", timeformat);
    fields.Field("timeformatLocalizedKey", timeformatLocalizedKey);
    fields.Field("zeroTimeFormat", zeroTimeFormat);
    fields.Field("zeroTimeFormatLocalizedKey", zeroTimeFormatLocalizedKey);
    fields.Field("useZeroTimeFormat", useZeroTimeFormat);
    fields.Field("timerId", timerId);
    fields.Field("refreshRate", refreshRate, platform::Range::SECONDS);
}

void TimerCountdown::Start() {
    text = GetComponent<platform::ui::Text>();
}

void TimerCountdown::Update() {
    double now = platform::Time::Elapsed();
    // lastRefresh starts at -1, so with the default rate of 0.1 the first test is against -0.9 and
    // the label is filled on the first update.
    if (now <= lastRefresh + refreshRate) return;
    std::int64_t remaining = Timers::GetRemaining(timerId);
    if (platform::ui::Text* label = text.Get())
        label->text = Format(remaining, ChosenFormat(remaining));
    lastRefresh = now;
}

std::string TimerCountdown::ChosenFormat(std::int64_t remaining) const {
    // With useZeroTimeFormat off, a finished timer still uses the normal format and shows 0:00:00
    // by default.
    if (remaining > 0 || !useZeroTimeFormat) return FormatOf(timeformatLocalizedKey, timeformat);
    return FormatOf(zeroTimeFormatLocalizedKey, zeroTimeFormat);
}

std::string TimerCountdown::Format(std::int64_t ticks, std::string_view format) {
    constexpr std::int64_t TICKS_PER_DAY = 86'400 * Timer::TICKS_PER_SECOND;
    std::int64_t days = ticks / TICKS_PER_DAY;
    // Hours, minutes and seconds come from the part within the day; whole days show only through
    // 'd'.
    std::int64_t ofDay = ticks % TICKS_PER_DAY;
    std::int64_t hours = ofDay / (3600 * Timer::TICKS_PER_SECOND);
    // Dividing gives minutes since midnight and the remainder drops full hours: 3,725 s is 62
    // minutes, which leaves 2.
    std::int64_t minutes = ofDay / (60 * Timer::TICKS_PER_SECOND) % 60;
    std::int64_t seconds = ofDay / Timer::TICKS_PER_SECOND % 60;
    std::int64_t fraction = ofDay % Timer::TICKS_PER_SECOND;

    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        // The run length selects the width: "m" prints 9 and "mm" prints 09. Runs longer than two
        // print like two for every letter here but 'f'.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'H':
                out += Padded(hours, run >= 2 ? 2 : 1);
                break;
            case 'h':
                // On a 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                out += Padded(hours % 12 == 0 ? 12 : hours % 12, run >= 2 ? 2 : 1);
                break;
            case 'm':
                out += Padded(minutes, run >= 2 ? 2 : 1);
                break;
            case 's':
                out += Padded(seconds, run >= 2 ? 2 : 1);
                break;
            case 'd':
                // The day of the month: right for anything under a month, as cooldowns are.
                out += Padded(days + 1, run >= 2 ? 2 : 1);
                break;
            case 'f':
                // A second has seven decimal digits in ticks, so a run takes at most seven.
                run = std::min<std::size_t>(run, 7);
                // Padding to seven first keeps leading zeros: 500,000 ticks become "0500000", and
                // "ff" prints "05". Digits are cut off, not rounded.
                out += Padded(fraction, 7).substr(0, run);
                break;
            case 't':
                out += std::string(hours < 12 ? "AM" : "PM").substr(0, run >= 2 ? 2 : 1);
                break;
            case '\'':
            case '"': {
                // Searches for the same kind of quote, so the other kind can stand inside the
                // text. An unclosed quote takes the rest of the format.
                std::size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out += format.substr(i + 1, end - i - 1);
                // Steps past the closing quote; continue skips the run step below, which would
                // advance from the wrong place.
                i = end + 1;
                continue;
            }
            case '\\':
                // Copies the next character literally; a lone backslash at the end prints nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                // Separators such as ':' are copied as often as they occur.
                out += std::string(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace rotavo
