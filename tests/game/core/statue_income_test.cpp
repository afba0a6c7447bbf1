// Statues in a loaded battle: income per upgrade level, immunity, the single hurt effect, the
// fall, and the health bar kept under the HUD.
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/health_bar.h"
#include "game/core/statue.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

class StatueTest : public BattleFixture {
 protected:
  // The friendly side with no miners, so the statue is its only income.
  Statue* QuietFriendlyStatue() {
    StartGame();
    Step();
    for (Unit* u : Soldiers(Friendly()))
      if (u->type == UnitType::MINER) u->RemoveWithoutKilling();
    Step();
    return Friendly()->statue.get();
  }
};

TEST_F(StatueTest, IncomeGrowsWithTheUpgradeLevelAndComesStrictlyAfterThePeriod) {
  const struct {
    int level;
    int income;
  } cases[] = {{0, 5}, {1, 10}, {2, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE("statue_income level " + std::to_string(c.level));
    LoadBattle(kSeed, LevelName());
    CampaignData::SetUpgradeLevel(CampaignData::U_STATUE_INCOME, c.level);
    Statue* s = QuietFriendlyStatue();
    ASSERT_NE(s, nullptr);
    s->lastIncomeTime = Now();
    const float start = Now();
    int awards = 0;
    float lastAward = start;
    for (int frame = 0; frame < 60 * 16; ++frame) {
      const int before = Friendly()->gold;
      Step();
      const int gained = Friendly()->gold - before;
      if (gained == 0) continue;
      EXPECT_EQ(gained, c.income);
      const float gap = Now() - lastAward;
      EXPECT_GT(gap, 5.f);
      EXPECT_LT(gap, 5.f + 2 * kDt);
      lastAward = Now();
      ++awards;
    }
    EXPECT_EQ(awards, 3);  // 16 s: after 5+, 10+ and 15+ seconds
  }
}

TEST_F(StatueTest, DisabledIncomeOrAFallenStatueEarnsNothing) {
  const struct {
    const char* name;
    std::function<void(Statue*)> apply;
  } cases[] = {
      {"income switched off", [](Statue* s) { s->isPassiveIncomeEnabled = false; }},
      {"statue killed", [](Statue* s) { s->Kill(false, 1, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Statue* s = QuietFriendlyStatue();
    ASSERT_NE(s, nullptr);
    c.apply(s);
    const int gold = Friendly()->gold;
    StepSeconds(12);
    EXPECT_EQ(Friendly()->gold, gold);
  }
}

TEST_F(StatueTest, StatuesIgnoreEveryStatusEffect) {
  StartGame();
  Step();
  Statue* s = Enemy()->statue.get();
  ASSERT_NE(s, nullptr);
  const struct {
    const char* name;
    std::function<void(Unit*)> apply;
  } effects[] = {
      {"poison", [](Unit* u) { u->Poison(3); }},
      {"burn", [](Unit* u) { u->Burn(); }},
      {"freeze", [](Unit* u) { u->Freeze(); }},
      {"slow", [](Unit* u) { u->Slow(); }},
  };
  for (const auto& e : effects) {
    SCOPED_TRACE(e.name);
    const float health = s->health;
    e.apply(s);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(s->health, health);
  }
}

TEST_F(StatueTest, AKilledStatueLeavesItsTeamAndStopsItsComponent) {
  StartGame();
  Step();
  Statue* s = Enemy()->statue.get();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(Enemy()->IsMember(s));
  s->Damage(s->health + 1, 1, nullptr, false, false, DamageKind::NORMAL);
  Step();
  EXPECT_FALSE(Enemy()->IsMember(s));
  EXPECT_FALSE(s->enabled());
  ASSERT_NE(s->healthBar.get(), nullptr);
  EXPECT_FALSE(s->healthBar->IsShown());
}

TEST_F(StatueTest, TheHealthBarStaysUnderTheHudBoundary) {
  Statue* s = Friendly()->statue.get();
  GameController* gc = Controller();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(gc->hudBoundary);
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  eng::Vector3 corners[4];
  gc->hudBoundary->GetWorldCorners(corners);
  const float limit = cam->ScreenToWorldPoint({corners[0].x, corners[0].y, 0}).y;
  const struct {
    const char* name;
    float lift;  // how far the statue is raised before its bar is made
    bool clamped;
  } cases[] = {{"low statue", 0, false}, {"statue raised into the HUD", 12, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Vector3 p = s->transform()->position();
    s->transform()->set_position({p.x, p.y + c.lift, p.z});
    s->CreateHealthBar();
    ASSERT_NE(s->healthBar.get(), nullptr);
    const float y = s->healthBar->transform()->position().y;
    EXPECT_LE(y, limit + 1e-3f);
    if (c.clamped) {
      EXPECT_NEAR(y, limit, 1e-3f);
    }
    s->transform()->set_position(p);
  }
}

}  // namespace
}  // namespace game::testing
