#pragma once

#include <cstdint>

namespace rotavo::platform {

// A small, fast, seedable generator (xoshiro128**) with the draws game code needs. The same seed
// gives the same sequence on every platform, which std's distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max], both ends included.
    int RangeInclusive(int min, int max);
    // Uniform integer in [min, max), for indexing; min when the range is empty.
    int RangeExclusive(int min, int max);

    // The engine's shared source, seeded with --seed.
    static Random& Shared();

private:
    std::uint32_t state_[4];
};

}  // namespace rotavo::platform
