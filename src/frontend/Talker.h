#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// The helicopter's speech bubble: a slogan on a grab, an apology when a person is hurt, each for
// as long as it takes to read (six characters a second).
class Talker : public platform::Component {
public:
    static constexpr float CHARACTERS_PER_SECOND = 6.f;

    void Awake() override;
    void Update() override;

    void SaySlogan();
    void SaySorry();
    // What the bubble shows now; empty when it is quiet.
    std::string Saying() const { return saying; }
    float SecondsLeft() const { return time; }

private:
    void Say(const std::vector<std::string>& keys);
    void Show(std::string line);

    platform::Ref<platform::ui::Text> talkerText;
    std::string saying;
    float time = 0.f;
};

}  // namespace rotavo
