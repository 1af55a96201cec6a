/*
 * Produces repeatable random numbers from four 32-bit words of state. Seed spreads a 64-bit seed
 * over that state, NextUInt steps it, and the other draws each scale one NextUInt result, so the
 * order of calls decides who gets which number.
 */
#include "platform/engine/Random.h"

namespace rotavo::platform {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed on each call, so a and b differ and the state can't be all zero, from
    // which the generator would never leave.
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
    std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since the full int range spans 2^32 values. For 1 to 6 the span
    // is 6, and a draw of 2^31 scales to 3, giving 4.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Multiply-shift keeps the draw unbiased enough for game use and is branch-free.
    std::uint64_t scaled = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

int Random::RangeExclusive(int min, int max) {
    return max <= min ? min : RangeInclusive(min, max - 1);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace rotavo::platform
