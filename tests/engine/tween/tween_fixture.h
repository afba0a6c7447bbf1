/*
 * Gives the tween tests a reset engine and a float to animate: Frames steps the clock and FloatTo
 * drives `value`. Tweens from FloatTo hold a pointer to the fixture, so TearDown kills them before
 * the fixture goes.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_helpers.h"

namespace tweentest {

inline constexpr float kDt = 1.f / 60;

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(3, 1000.0);
    eng::Tween::KillAll();
    eng::InstallTweens();
    eng::World::Get().set_rethrowHookExceptions(true);
  }
  void TearDown() override {
    eng::Tween::KillAll();
    eng::World::Get().Clear();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Frame(kDt);
  }
  // A float tween of `value` from its current value to `end`.
  eng::Tween FloatTo(float end, float duration) {
    // Linear replaces the default ease, so expected values are plain proportions of the time.
    return eng::Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(eng::Ease::Linear);
  }
  float value = 0;
};

}  // namespace tweentest
