// The lightning strike: bolts built by midpoint displacement, drawn as fading branches, and the
// pooled effect handed out again and again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_pool.h"
#include "game/spells/lightning.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

class LightningTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    eng::Time::set_timeScale(1);
  }

  static Lightning* Take() {
    eng::GameObject* go = GamePool::GetEffect("Lightning");
    EXPECT_NE(go, nullptr);
    if (!go) return nullptr;
    go->transform()->set_position({0, 0, 0});
    return go->GetComponent<Lightning>();
  }

  static std::vector<LineSubLightning*> Branches(const Lightning* l) {
    std::vector<LineSubLightning*> out;
    for (LineSubLightning* s : l->gameObject()->GetComponentsInChildren<LineSubLightning>(true))
      if (s->gameObject() != l->gameObject()) out.push_back(s);
    return out;
  }

  // Every point of every branch of the last bolt.
  static std::vector<eng::Vector3> Points(const Lightning* l) {
    std::vector<eng::Vector3> out;
    for (const auto& b : l->branches)
      for (const BoltSegment& s : b) {
        out.push_back(s.start);
        out.push_back(s.end);
      }
    return out;
  }
};

TEST_F(LightningTest, MainBoltHasThirtyTwoSegmentsAndBranchesFollowTheSeed) {
  Lightning* l = Take();
  ASSERT_NE(l, nullptr);
  eng::Random::InitState(99);
  l->Create({-3, 4, 0}, {2, -1, 0});
  ASSERT_FALSE(l->branches.empty());
  EXPECT_EQ(l->branches.front().size(), 32u) << "five halvings of one segment";
  // The main bolt runs from end to end without gaps.
  const auto& main = l->branches.front();
  EXPECT_EQ(main.front().start, (eng::Vector3{-3, 4, 0}));
  EXPECT_EQ(main.back().end, (eng::Vector3{2, -1, 0}));
  for (size_t i = 1; i < main.size(); ++i) EXPECT_EQ(main[i].start, main[i - 1].end);
  const int segments = l->SegmentCount();
  const size_t branches = l->branches.size();
  const std::vector<eng::Vector3> points = Points(l);
  EXPECT_GT(branches, 1u) << "a quarter of the splits sprout a side branch";
  // One branch object per branch of the bolt.
  EXPECT_EQ(Branches(l).size(), branches);
  // Side branches are thinner and dimmer than the bolt they grow from.
  for (size_t i = 1; i < l->branches.size(); ++i) {
    EXPECT_LT(l->branches[i].front().intensity, 1.f);
    EXPECT_LT(l->branches[i].front().width, l->WidthLightning);
  }

  // The same seed builds the same bolt on another pooled strike.
  Lightning* other = Take();
  ASSERT_NE(other, l);
  eng::Random::InitState(99);
  other->Create({-3, 4, 0}, {2, -1, 0});
  EXPECT_EQ(other->SegmentCount(), segments);
  EXPECT_EQ(other->branches.size(), branches);
  EXPECT_EQ(Points(other), points);
  // The next bolt of the same strike is a fresh one.
  other->GenerateBolt();
  EXPECT_EQ(other->branches.front().size(), 32u);
  EXPECT_NE(Points(other), points);
}

TEST_F(LightningTest, ThreeDimensionalBoltsTurnOutOfThePlane) {
  Lightning* l = Take();
  ASSERT_NE(l, nullptr);
  l->TypeModeLightning = TypeMode::_3D;
  eng::Random::InitState(4);
  l->Create({0, 3, 0}, {0, -3, 0});
  EXPECT_EQ(l->branches.front().size(), 32u);
  bool leftThePlane = false;
  for (const eng::Vector3& p : Points(l)) leftThePlane = leftThePlane || std::fabs(p.z) > 1e-3f;
  EXPECT_TRUE(leftThePlane);
  // A flat bolt stays in its plane.
  l->TypeModeLightning = TypeMode::_2D;
  l->Create({0, 3, 0}, {0, -3, 0});
  for (const eng::Vector3& p : Points(l)) EXPECT_EQ(p.z, 0.f);
}

TEST_F(LightningTest, BoltBetweenEqualPointsStaysAtThatPoint) {
  Lightning* l = Take();
  ASSERT_NE(l, nullptr);
  l->Create({1, 1, 0}, {1, 1, 0});
  EXPECT_EQ(l->branches.front().size(), 32u);
  for (const eng::Vector3& p : Points(l)) EXPECT_EQ(p, (eng::Vector3{1, 1, 0}));
}

TEST_F(LightningTest, DisplacementBoundHalvesEveryPass) {
  // With no side branches and one pass, the midpoint moves at most OffsetLine * d / 2.
  struct Case {
    int passes;
    float maxOffset;  // from the straight line, in bounds of the first pass, summed over the passes
  };
  const Case cases[] = {{1, 1}, {2, 1.5f}, {5, 1 + 0.5f + 0.25f + 0.125f + 0.0625f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    Lightning* l = Take();
    ASSERT_NE(l, nullptr);
    l->QuantityIterations = c.passes;
    l->ProbabilityAdditionalLightning = 0;
    float seen = 0;
    for (int seed = 1; seed <= 20; ++seed) {
      eng::Random::InitState(static_cast<uint64_t>(seed));
      l->Create({-2, 0, 0}, {2, 0, 0});  // distance 4
      EXPECT_EQ(l->branches.size(), 1u);
      EXPECT_EQ(l->branches.front().size(), size_t{1} << c.passes);
      for (const eng::Vector3& p : Points(l)) seen = std::max(seen, std::fabs(p.y));
    }
    EXPECT_LE(seen, c.maxOffset * l->OffsetLine * 2 + 1e-4f);
    EXPECT_GT(seen, 0.f);
    l->gameObject()->SetActive(false);
  }
}

TEST_F(LightningTest, BranchesFadeByTheirIntensity) {
  Lightning* l = Take();
  ASSERT_NE(l, nullptr);
  l->ProbabilityAdditionalLightning = 0;
  l->Create({0, 0, 0}, {0, 3, 0});
  std::vector<LineSubLightning*> subs = Branches(l);
  ASSERT_EQ(subs.size(), 1u);
  LineSubLightning* main = subs.front();
  EXPECT_FLOAT_EQ(main->lifeTime, 0.6f);
  EXPECT_FLOAT_EQ(main->glowColor.a, 1.f);
  EXPECT_FLOAT_EQ(main->coreColor.a, 2.f);
  auto* centre = main->CenterPointSp->gameObject()->GetComponent<eng::LineRenderer>();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->positionCount(), 33) << "the first start and every segment's end";
  EXPECT_FLOAT_EQ(centre->startWidth(), l->WidthLightning);

  // A side branch at intensity 1/1.5 lives 0.4 s and starts at alpha 1/1.5.
  eng::GameObject* extra = eng::Instantiate(l->MolniyaLych.get(), l->gameObject(), false);
  auto* side = extra->GetComponent<LineSubLightning>();
  ASSERT_NE(side, nullptr);
  side->CreateSubLightning({{0, 0, 0}, {1, 1, 0}}, l->ColorLightning, 1 / 1.5f, 0.05f, 0.1f, 0.6f, "Effects", 3);
  EXPECT_NEAR(side->lifeTime, 0.4f, 1e-5f);
  EXPECT_NEAR(side->glowColor.a, 1 / 1.5f, 1e-5f);
  auto* glow = side->CenterPointSp_glow->gameObject()->GetComponent<eng::LineRenderer>();
  EXPECT_EQ(glow->sortingOrder(), 2) << "the glow draws behind the core";
  // The start cap turns with the first segment: 45 degrees up.
  EXPECT_NEAR(side->StartPointSp->localEulerAngles().z, 45.f, 1e-3f);
}

TEST_F(LightningTest, StrikeEndsInThePoolAndIsReusedTwice) {
  Lightning* l = Take();
  ASSERT_NE(l, nullptr);
  eng::GameObject* go = l->gameObject();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) {
      // The pool hands the finished strike out again.
      ASSERT_EQ(GamePool::GetEffect("Lightning"), go);
    }
    l->Create({0, 5, 0}, {1, 0, 0});
    EXPECT_TRUE(l->active);
    EXPECT_FLOAT_EQ(l->lifeElapsed, 0.f);
    EXPECT_FLOAT_EQ(l->sinceLastBolt, 0.f);
    EXPECT_FALSE(Branches(l).empty());
    StepSeconds(0.5f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(Branches(l).empty()) << "rebuilt bolts keep it lit";
    StepSeconds(0.6f);
    EXPECT_FALSE(go->activeSelf()) << "a strike lasts its life and then goes back to the pool";
    EXPECT_FALSE(l->active);
    Step();
    EXPECT_TRUE(Branches(l).empty()) << "branches still fading go with the strike";
  }
}

TEST_F(LightningTest, LoopingStrikeKeepsRebuilding) {
  Lightning* l = Take();
  ASSERT_NE(l, nullptr);
  l->HasLoop = true;
  l->Create({0, 5, 0}, {1, 0, 0});
  StepSeconds(3);
  EXPECT_TRUE(l->gameObject()->activeSelf());
  EXPECT_TRUE(l->active);
  EXPECT_LT(l->lifeElapsed, l->MaxTimeLifeLightning);
  EXPECT_FALSE(Branches(l).empty());
}

}  // namespace
}  // namespace game::testing
