#include "missions/Mission.h"

#include <cmath>

#include "platform/localization/Localization.h"

namespace rotavo {

namespace {

// The capital of a lower-case letter of the alphabets our tables are written in (Latin with
// its Western and Central European letters, Greek, Cyrillic); any other character as it is.
char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    // Greek vowels with an accent.
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // Latin Extended-A pairs capital and small letter side by side; in two runs the small
    // letter comes second at an even code, elsewhere at an odd one. U+0131 (dotless i) and
    // U+0138 (kra) have no capital of their own here.
    bool evenSmall = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F &&
        (c % 2 == 0) == evenSmall)
        return c - 1;
    return c;
}

}  // namespace

Mission::Mission(std::string_view textKey, std::string_view textValue)
    : missionText(BuildMissionText(textKey, textValue)),
      rewardText(BuildMissionText(REWARD_TEXT_KEY, std::to_string(REWARD_COINS))),
      RewardCoins(REWARD_COINS) {}

void Mission::Reflect(platform::Fields& fields) {
    fields.Field("missionText", missionText);
    fields.Field("rewardText", rewardText);
    fields.Field("RewardCoins", RewardCoins, platform::Range::NON_NEGATIVE);
    fields.Field("Completed", Completed);
    fields.Field("difficulty", difficulty);

    fields.Property("MissionText", [this] { return MissionText(); });
    fields.Property("RewardText", [this] { return RewardText(); });
    fields.Property("ProgressText", [this] { return ProgressText(); });
    fields.Property("Progress", [this] { return Progress(); });
}

float Mission::Progress() const {
    return Completed ? 1.f : 0.f;
}

std::string Mission::MissionText() const {
    return ToUpper(missionText);
}

std::string Mission::RewardText() const {
    return ToUpper(rewardText);
}

std::string Mission::ProgressText() const {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::to_string(static_cast<long long>(std::nearbyint(Progress() * 100.f)));
}

std::string Mission::BuildMissionText(std::string_view localizedKey,
                                      std::string_view replaceValue) {
    std::string text = platform::Localization::Get(localizedKey);
    constexpr std::string_view PLACEHOLDER = "{}";
    for (size_t at = text.find(PLACEHOLDER); at != std::string::npos;
         at = text.find(PLACEHOLDER, at + replaceValue.size()))
        text.replace(at, PLACEHOLDER.size(), replaceValue);
    return text;
}

std::string Mission::ToUpper(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            upper += static_cast<char>(UpperCase(lead));
            continue;
        }
        // Every letter with a capital here takes two bytes in UTF-8, and so does its capital;
        // longer sequences and broken bytes are copied as they stand.
        auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (lead < 0xC2 || lead > 0xDF || (trail & 0xC0) != 0x80) {
            upper += text[i];
            continue;
        }
        char32_t c = UpperCase(static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F)));
        upper += static_cast<char>(0xC0 | (c >> 6));
        upper += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    return upper;
}

bool Mission::CountTowards(int& counter, int goal) {
    ++counter;
    if (counter >= goal) Completed = true;
    return true;
}

float Mission::Ratio(int counter, int goal) {
    return goal > 0 ? static_cast<float>(counter) / static_cast<float>(goal) : 1.f;
}

}  // namespace rotavo
