/*
 * Polls the current rank and redraws the label when it differs from the rank last shown. Start
 * shows the first rank without effects, while a later change also spawns the particle and starts
 * the colour flash.
 */
#include "frontend/RankText.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

using namespace platform;

namespace {
constexpr Color FLASH_COLOR{1.f, 0.f, 0.f, 1.f};
}

void RankText::Reflect(Fields& fields) {
    fields.Field("rankUpParticle", rankUpParticle);
}

void RankText::Start() {
    rankText = gameObject().GetComponent<ui::Text>();
    // Show also stores the rank, so the first Update finds no change and plays no rank-up for a
    // rank the player already had.
    Show(GlobalPlayerState::Instance().GetCurrentRank());
}

void RankText::Update() {
    const int rank = GlobalPlayerState::Instance().GetCurrentRank();
    // Any difference counts, so a rank that drops plays the effects too.
    if (rank == currentRank) return;
    Show(rank);
    if (const Template* particle = rankUpParticle.Get())
        Templates::Instantiate(*particle, transform().Position(), 0.f, &transform());
    if (ui::Text* text = rankText.Get()) {
        // A flash still running ends first, so its red is not taken for the text's colour.
        Tweens::Kill(gameObject(), true);
        // Read only after the kill above, since this is the colour the flash fades back to.
        const Color color = text->color;
        Tweens::FromTo(
            FLASH_COLOR, color, [text](Color c) { text->color = c; }, FLASH_SECONDS)
            .SetTarget(gameObject())
            .SetUnscaledTime();
    }
}

void RankText::Show(int rank) {
    currentRank = rank;
    if (ui::Text* text = rankText.Get()) text->text = "RANK " + std::to_string(rank);
}

}  // namespace rotavo
