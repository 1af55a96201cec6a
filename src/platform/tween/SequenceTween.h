#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace rotavo::platform {

// The timeline behind a TweenSequence: its parts with their start times.
class SequenceTween final : public Tween {
public:
    SequenceTween() { ease = Ease::Linear; }

    void Add(std::shared_ptr<Tween> part);

protected:
    void Apply(float progress) override;
    void LoopStarted() override;

private:
    struct Part {
        std::shared_ptr<Tween> tween;
        double start;
    };
    std::vector<Part> parts_;
};

}  // namespace rotavo::platform
