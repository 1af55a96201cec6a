/*
 * Draws a random number for each item at start, instantiates the template of the item with the
 * largest draw in the placeholder's place, and then switches the placeholder off, even if nothing
 * was spawned. Start makes the draws and PickWinner only compares them, so PickWinner itself has
 * no randomness.
 */
#include "level/WeightedRandomSpawner.h"

#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

void WeightedRandomSpawner::Item::Reflect(Fields& fields) {
    fields.Field("item", item);
    fields.Field("weight", weight, Range::NON_NEGATIVE);
}

void WeightedRandomSpawner::Reflect(Fields& fields) {
    fields.Field("items", items);
}

int WeightedRandomSpawner::PickWinner(const std::vector<float>& draws) {
    int winner = -1;
    float best = 0.f;
    for (size_t i = 0; i < draws.size(); ++i) {
        // The odds are not proportional to the weights: with weights 1 and 3 the first item wins 1
        // time in 6, not 1 in 4.
        if (draws[i] > best) {
            best = draws[i];
            winner = static_cast<int>(i);
        }
    }
    return winner;
}

void WeightedRandomSpawner::Start() {
    std::vector<float> draws;
    draws.reserve(items.size());
    for (const Item& entry : items) draws.push_back(Random::Shared().Range(0.f, entry.weight));
    int winner = PickWinner(draws);
    Transform& own = transform();
    const Template* source = winner >= 0 ? items[winner].item.Get() : nullptr;
    if (winner < 0) {
        Logger::Warning("WeightedRandomSpawner on \"" + gameObject().Name() +
                        "\" has no item with a weight above 0; nothing is spawned");
    } else if (source) {
        GameObject* instance =
            Templates::Instantiate(*source, own.Position(), own.Rotation(), own.Parent());
        // A placeholder mirrored in x passes this on by flipping the sign of the instance's own x
        // scale.
        if (instance && own.LocalScale().x < 0.f) {
            Vector3 scale = instance->transform().LocalScale();
            instance->transform().SetLocalScale({-scale.x, scale.y, scale.z});
        }
    }
    gameObject().SetActive(false);
}

}  // namespace rotavo
