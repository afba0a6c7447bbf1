// The ground crack: a jagged black line between two points, drawn from the battle's seeded
// random source.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_pool.h"
#include "game/spells/earthquake_effect.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Takes cracks from the effect pool, sets them up between two points and reads the resulting line
// positions. The shape depends on the global random source, so tests that care about it seed that
// source immediately before Setup. Repeated Setup calls on one crack must replace its points, and
// reused cracks must carry nothing over into a new shape.
class GroundCrackTest : public BattleFixture {
 protected:
  static EarthquakeEffect* Take() {
    eng::GameObject* go = GamePool::GetEffect("GroundCrack");
    EXPECT_NE(go, nullptr);
    return go ? go->GetComponent<EarthquakeEffect>() : nullptr;
  }
  static const std::vector<eng::Vector3>& Points(const EarthquakeEffect* c) { return c->line->positions(); }
};

TEST_F(GroundCrackTest, PassesGiveTheSegmentCount) {
  struct Case {
    int segment;
    int points;
  };
  // Only 1 to 8 passes subdivide; anything else is the straight line.
  const Case cases[] = {{6, 65}, {1, 3}, {8, 257}, {0, 2}, {9, 2}, {-1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    EarthquakeEffect* crack = Take();
    ASSERT_NE(crack, nullptr);
    crack->segment = c.segment;
    crack->Setup({0, -3, -3}, {7, -3, -3}, 0.8f);
    ASSERT_NE(crack->line, nullptr);
    EXPECT_EQ(static_cast<int>(Points(crack).size()), c.points);
    EXPECT_EQ(Points(crack).front(), (eng::Vector3{0, -3, -3}));
    EXPECT_EQ(Points(crack).back(), (eng::Vector3{7, -3, -3}));
    EXPECT_EQ(crack->line->startColor(), eng::Color::black());
    crack->gameObject()->SetActive(false);
  }
}

TEST_F(GroundCrackTest, FirstPassMovesTheMidpointWithinItsBound) {
  EarthquakeEffect* crack = Take();
  ASSERT_NE(crack, nullptr);
  crack->segment = 1;
  for (int seed = 1; seed <= 30; ++seed) {
    eng::Random::InitState(static_cast<uint64_t>(seed));
    crack->Setup({0, 0, 0}, {10, 0, 0});
    // One pass leaves three points, so index 1 is the displaced midpoint. For this crack of length
    // 10 it lies 0.15 to 1.65 away from (5, 0, 0).
    const eng::Vector3 mid = Points(crack)[1];
    const float off = (mid - eng::Vector3{5, 0, 0}).magnitude();
    EXPECT_GE(off, 0.1f * 1.5f - 1e-4f);
    EXPECT_LE(off, 1.1f * 1.5f + 1e-4f);
    EXPECT_NEAR(mid.x, 5.f, 1e-4f) << "the offset stands at right angles to the crack";
  }
}

TEST_F(GroundCrackTest, EqualEndsPutEveryPointThere) {
  EarthquakeEffect* crack = Take();
  ASSERT_NE(crack, nullptr);
  crack->Setup({2, -3, -3}, {2, -3, -3});
  // The pass count is not set here, so 65 points also pins the pooled crack's own setting at 6.
  // Equal ends still get the full count.
  EXPECT_EQ(Points(crack).size(), 65u);
  for (const eng::Vector3& p : Points(crack)) EXPECT_EQ(p, (eng::Vector3{2, -3, -3}));
}

TEST_F(GroundCrackTest, PooledCracksDifferAndASeedReplaysThem) {
  auto tenCracks = [this](uint64_t seed) {
    eng::Random::InitState(seed);
    std::vector<std::vector<eng::Vector3>> out;
    std::vector<EarthquakeEffect*> taken;
    for (int i = 0; i < 10; ++i) {
      EarthquakeEffect* c = Take();
      // A gtest ASSERT cannot be used in a lambda that returns a value. The short list is caught
      // by the size check on the first run.
      if (!c) return out;
      c->Setup({0, -3, -3}, {7, -3, -3});
      // Points() returns a reference into the line; push_back copies it, so later reuse of the
      // crack cannot alter the saved shape.
      out.push_back(Points(c));
      taken.push_back(c);
    }
    // Released only after all ten are built, so that the ten are held at the same time and the
    // next run can take them again.
    for (EarthquakeEffect* c : taken) c->gameObject()->SetActive(false);
    return out;
  };
  const auto first = tenCracks(5);
  ASSERT_EQ(first.size(), 10u);
  for (size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[0]) << "crack " << i;
  EXPECT_EQ(tenCracks(5), first);
  EXPECT_NE(tenCracks(6), first);
}

TEST_F(GroundCrackTest, PerpendicularIsAUnitVectorAtRightAngles) {
  // The three axes are included because a cross product with a fixed helper axis collapses to zero
  // when the input is parallel to it.
  const eng::Vector3 cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -2, 1}, {-0.2f, 0.5f, 4}, {1, 1, 1}};
  for (const eng::Vector3& v : cases) {
    const eng::Vector3 p = EarthquakeEffect::Perpendicular(v);
    EXPECT_NEAR(p.magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(p.x * v.x + p.y * v.y + p.z * v.z, 0.f, 1e-4f);
  }
  // A zero vector has no direction to normalise, so the x axis is the fixed answer.
  EXPECT_EQ(EarthquakeEffect::Perpendicular({0, 0, 0}), (eng::Vector3{1, 0, 0}));
}

}  // namespace
}  // namespace game::testing
