/*
 * Rewrites the text on its object every frame with the rank, awesomeness and progress taken from
 * the shared player state.
 */
#include "frontend/RankDebugText.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

void RankDebugText::Update() {
    // Looked up anew each frame, so a text that is missing now and added later is still filled.
    auto* text = gameObject().GetComponent<platform::ui::Text>();
    if (!text) return;
    const GlobalPlayerState& state = GlobalPlayerState::Instance();
    const int rank = state.GetCurrentRank();
    text->text = "Rank " + std::to_string(rank) +
                 " Awesomeness: " + std::to_string(state.awesomeness) +
                 "\n Next: " + std::to_string(GlobalPlayerState::GetRankMaxAwesomeness(rank + 1)) +
                 "\n Progress " + std::to_string(state.GetRankProgress());
}

}  // namespace rotavo
