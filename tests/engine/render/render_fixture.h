/*
 * Puts the engine's global state (world, screen, sorting layers and sprite list) into a known
 * condition before each test and clears it afterwards, so tests in one process do not see each
 * other's objects or settings. Frames steps the engine by a fixed time.
 */
#pragma once
// A fresh world, default screen and sorting layers, and the shipped sprite list.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_catalog.h"
#include "tests/engine/render/test_support.h"

namespace rendertest {

inline constexpr float kDt = 1.f / 60;

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(5, 1000.0);
    eng::Screen::Reset();
    eng::SortingLayers::Reset();
    eng::SpriteCatalog::SetFolder({});
    eng::World::Get().set_rethrowHookExceptions(true);
  }
  void TearDown() override {
    eng::World::Get().Clear();
    eng::Screen::Reset();
    eng::SortingLayers::Reset();
    eng::SpriteCatalog::SetFolder({});
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Frame(kDt);
  }
};

// The tolerance is absolute and per axis, whatever the size of the coordinates.
inline void ExpectNear(eng::Vector3 a, eng::Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace rendertest
