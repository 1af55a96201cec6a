#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// A placeholder replaced on its first frame by one of several templates, chosen by weight.
class WeightedRandomSpawner : public platform::Component {
public:
    struct Item {
        platform::TemplateRef item;
        float weight = 0.f;
        void Reflect(platform::Fields& fields);
    };

    std::vector<Item> items;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // Each item draws a number in [0, weight]; the largest draw wins and an earlier item keeps
    // a tie. A draw of 0 never wins, so the result is -1 when every draw is 0.
    static int PickWinner(const std::vector<float>& draws);
};

}  // namespace rotavo
