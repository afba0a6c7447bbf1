// Damage and heal numbers: what a hit shows, where, and how the number moves and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/spells/health_tick.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Strikes or heals one spawned swordsman and inspects the number that pops up. Hit finds a blow's
// number by comparing the active numbers before and after it, and the tests then read its text,
// place, speed, scale and colour or follow it over stepped frames. Checks made straight after a
// hit see the starting values, since no frame has moved the number yet. Numbers are pooled, so a
// pointer kept from one hit may later stand for another.
class HealthTickTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    eng::Time::set_timeScale(1);
    unit = Friendly()->Spawn(UnitType::SWORDSMAN, true);
    ASSERT_NE(unit, nullptr);
    Step();
    // Enough health to outlast the largest pair of blows, 10 + 900 = 910, and a round base for the
    // share of health: 1% against 90%.
    unit->maxHealth = unit->health = 1000;
  }

  // The one number that appeared with the last blow.
  HealthTick* Hit(float amount, float direction, DamageKind kind) {
    // Snapshot of the numbers already showing. A pooled number that was inactive is not in it, so
    // a reused one still counts as new; if nothing appeared, the result is null.
    const std::vector<HealthTick*> before = ActiveOf<HealthTick>();
    unit->Damage(amount, direction, nullptr, false, false, kind);
    for (HealthTick* t : ActiveOf<HealthTick>())
      if (std::find(before.begin(), before.end(), t) == before.end()) return t;
    return nullptr;
  }

  Unit* unit = nullptr;
};

TEST_F(HealthTickTest, HitShowsItsTruncatedAmountOverTheUnitInFront) {
  struct Case {
    float amount;
    float direction;
    DamageKind kind;
    const char* text;
    HealthTick::DisplayType shown;
  };
  using Shown = HealthTick::DisplayType;
  // The fraction is cut off, not rounded: 37.9 shows 37, and 0.5 shows 0 but still gets a number.
  const Case cases[] = {{37.9f, 1, DamageKind::NORMAL, "37", Shown::NORMAL},
                        {8, -1, DamageKind::FIRE, "8", Shown::FIRE},
                        {0.5f, 1, DamageKind::POISON, "0", Shown::POISON},
                        {120, -1, DamageKind::CRIT, "120", Shown::CRIT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_NE(unit->skeletonRenderer, nullptr);
    // Read before the blow and in the same frame, so the expected place comes from the pose the
    // number was placed on.
    const eng::Bounds b = unit->skeletonRenderer->bounds();
    HealthTick* t = Hit(c.amount, c.direction, c.kind);
    ASSERT_NE(t, nullptr) << "no number for the hit";
    ASSERT_NE(t->text, nullptr);
    EXPECT_EQ(t->text->text(), c.text);
    const eng::Vector3 p = t->transform()->position();
    EXPECT_NEAR(p.x, b.center.x, 1e-4f);
    // Extents are half sizes, so the number starts about 0.56 of the way from the centre to the
    // top: extents.y of 0.9 puts it 0.5 above the centre.
    EXPECT_NEAR(p.y, b.center.y + b.extents.y / 1.8f, 1e-4f);
    EXPECT_NEAR(p.z, b.center.z - 5, 1e-4f) << "in front of the field";
    // It drifts in the blow's direction and jumps up.
    EXPECT_GE(t->velocity.x * c.direction, 0.f);
    // The sideways speed is at most 1.2, and the upward speed below spans 0.8 wide, from the
    // initial speed up to one more, both scaled by 0.8.
    EXPECT_LE(std::fabs(t->velocity.x), 1.5f * 0.8f + 1e-5f);
    EXPECT_GE(t->velocity.y, t->initialUpSpeed * 0.8f - 1e-5f);
    EXPECT_LE(t->velocity.y, (t->initialUpSpeed + 1) * 0.8f + 1e-5f);
    EXPECT_EQ(t->displayType, c.shown);
    EXPECT_EQ(t->text->color(), t->ColorOf(c.shown));
  }
}

TEST_F(HealthTickTest, BlowNumbersFallBackAndHealNumbersOnlyRise) {
  HealthTick* blow = Hit(40, 1, DamageKind::NORMAL);
  ASSERT_NE(blow, nullptr);
  const float startY = blow->transform()->position().y;
  // Leaves 500 points of room below the maximum, so a heal of 23 cannot be trimmed.
  unit->health = 500;
  unit->Heal(23, false);
  HealthTick* heal = nullptr;
  for (HealthTick* t : ActiveOf<HealthTick>())
    if (t->text && t->text->text() == "+23") heal = t;
  ASSERT_NE(heal, nullptr) << "a heal number shows + before its amount";
  EXPECT_EQ(heal->text->color(), heal->healingColor);
  for (const auto& s : heal->shadowTexts) EXPECT_EQ(s->text(), "+23");
  float healY = heal->transform()->position().y;
  float peak = startY;
  for (int i = 0; i < 50; ++i) {
    Step();
    const float y = heal->transform()->position().y;
    // Compared with the previous frame and not with the start, so even a brief dip fails. Standing
    // still is allowed.
    EXPECT_GE(y, healY) << "frame " << i;
    healY = y;
    // The blow's number has to climb before it drops, so its highest point is tracked for the two
    // checks after the loop.
    peak = std::max(peak, blow->transform()->position().y);
  }
  EXPECT_GT(peak, startY);
  EXPECT_LT(blow->transform()->position().y, peak) << "a blow's number falls back";
}

TEST_F(HealthTickTest, NumberFadesNearItsEndAndReturnsToThePool) {
  HealthTick* t = Hit(40, 1, DamageKind::NORMAL);
  ASSERT_NE(t, nullptr);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(t->text->color().a, 1.f) << "solid until four fifths of its life";
  // Now 0.8 s in, the number is fading but still active; the next wait takes it to 1.3 s, past its
  // end.
  StepSeconds(0.3f);
  EXPECT_LT(t->text->color().a, 1.f);
  for (const auto& s : t->shadowTexts) EXPECT_LT(s->color().a, 1.f);
  StepSeconds(0.5f);
  EXPECT_FALSE(t->gameObject()->activeSelf()) << "the template hands it back to the pool";
  // The next hit reuses it, solid again and with its new text.
  HealthTick* again = Hit(55, -1, DamageKind::NORMAL);
  EXPECT_EQ(again, t);
  // The fade left this same object partly transparent, so reuse has to restore the alpha of the
  // text and its shadows.
  EXPECT_FLOAT_EQ(again->text->color().a, 1.f);
  for (const auto& s : again->shadowTexts) EXPECT_FLOAT_EQ(s->color().a, 1.f);
  EXPECT_EQ(again->text->text(), "55");
}

TEST_F(HealthTickTest, BiggerShareOfHealthShowsLarger) {
  HealthTick* small = Hit(10, 1, DamageKind::NORMAL);
  ASSERT_NE(small, nullptr);
  // Saved as a plain value before the second blow, with no frame in between, so both scales are
  // compared at the moment of appearing.
  const float smallScale = small->transform()->localScale().x;
  HealthTick* big = Hit(900, 1, DamageKind::NORMAL);
  ASSERT_NE(big, nullptr);
  EXPECT_GT(big->transform()->localScale().x, smallScale);
  // Growth is capped: even a blow for 90% of health may add no more than bigHitGrowth to a scale
  // of 1.
  EXPECT_LE(big->transform()->localScale().x, 1 + big->bigHitGrowth + 1e-5f);
}

}  // namespace
}  // namespace game::testing
