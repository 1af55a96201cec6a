#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// "RANK n" on its own text; a rank-up shows the new rank, bursts `rankUpParticle` and flashes red.
class RankText : public platform::Component {
public:
    static constexpr float FLASH_SECONDS = 0.75f;

    platform::TemplateRef rankUpParticle;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    void Show(int rank);

    platform::Ref<platform::ui::Text> rankText;
    int currentRank = -1;
};

}  // namespace rotavo
