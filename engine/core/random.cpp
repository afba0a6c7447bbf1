/*
 * Produces repeatable random numbers from one shared state. Every draw goes through NextUInt, so
 * the same seed followed by the same calls gives the same results, and an extra draw shifts all
 * later ones.
 */
#include "engine/core/random.h"

namespace eng {

// PCG32: small, fast and the same on every platform, unlike the standard distributions.
void Random::InitState(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The low bit keeps the increment odd, which the generator needs for its full period.
  inc_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
  // 24 bits spread over [0, 1] so that both ends can come out.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Value01Open() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(1u << 24); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span of two ints can exceed the int range.
  auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
  // Points of the square outside the circle are redrawn, which keeps the spread even but makes the
  // number of draws vary.
  for (;;) {
    Vector2 v{Value01Open() * 2 - 1, Value01Open() * 2 - 1};
    if (v.sqrMagnitude() <= 1) return v;
  }
}

}  // namespace eng
