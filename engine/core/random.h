#pragma once
// The one source of randomness, seeded per run.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t seed() { return seed_; }
  // [0, 1], both ends included.
  static float value();
  static float Value() { return value(); }
  // [0, 1).
  static float Value01Open();
  // [min, max): the upper bound is excluded; returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static Vector2 insideUnitCircle();
  static uint32_t NextUInt();

 private:
  static inline uint64_t seed_ = 1;
  static inline uint64_t state_ = 0x853c49e6748fea9bULL;
  static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace eng
