/*
 * Picks a random line from a list of localization keys, shows it and counts down its reading time,
 * then clears it. The line is kept in `saying` as well as in the text component, so Saying()
 * answers even when there is no text.
 */
#include "frontend/Talker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

namespace {
// Characters, not bytes: a UTF-8 continuation byte starts no character.
std::size_t CharacterCount(const std::string& line) {
    std::size_t count = 0;
    // "é" is the bytes C3 A9: C3 is counted and A9 is skipped, which makes one character.
    for (unsigned char c : line)
        if ((c & 0xC0u) != 0x80u) ++count;
    return count;
}
}  // namespace

void Talker::Awake() {
    talkerText = gameObject().GetComponentInChildren<ui::Text>(Inactive::Include);
}

void Talker::SaySlogan() {
    Say(Constants::slogans);
}

void Talker::SaySorry() {
    Say(Constants::sorries);
}

// A new line replaces the running one and restarts the time; an empty list leaves both alone. 30
// characters give 30 / 6 = 5 seconds.
void Talker::Say(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    std::string line =
        Localization::Get(keys[Random::Shared().RangeExclusive(0, static_cast<int>(keys.size()))]);
    time = static_cast<float>(CharacterCount(line)) / CHARACTERS_PER_SECOND;
    Show(std::move(line));
}

void Talker::Update() {
    if (Logger::IsDevelopmentBuild() && Input::GetKeyDown(KeyCode::T)) SaySlogan();
    // The line is cleared on the first update that finds the time used up, and `saying` is then
    // empty, so the text is not rewritten every frame.
    if (time > 0.f)
        time -= Time::DeltaTime();
    else if (!saying.empty())
        Show("");
}

void Talker::Show(std::string line) {
    saying = std::move(line);
    if (ui::Text* text = talkerText.Get()) text->text = saying;
}

}  // namespace rotavo
