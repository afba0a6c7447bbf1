// Arrow rain: after a quiet start, pooled arrows fall across the field from behind the casting
// side, about one every ten physics steps, a third of them burning; they strike enemies only,
// and the computer side's arrows are weaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/core/battle_events.h"
#include "game/core/statue.h"
#include "game/spells/arrow_rain.h"
#include "game/units/arrow.h"
#include "tests/game/spells/spells_fixture.h"

namespace game::testing {
namespace {

// Casts arrow rain and observes it through the arrow pool instead of through the spell. Watch()
// steps frame by frame, and after each one NewArrows() compares the active pool instances with
// those of the previous call; what became active is a launch, copied into a Launch record. The
// chances are random, so tests either check counts within wide bounds or set a chance to 1. A
// discarded NewArrows() call sets the baseline, so arrows already in flight are not counted as
// new.
class ArrowRainTest : public SpellsFixture {
 protected:
  void TearDown() override {
    // The damage handler set by a test refers to that test's local variables, which no longer
    // exist here. It has to go before the base class tears the battle down.
    BattleEvents::Reset();
    SpellsFixture::TearDown();
  }

  // Arrows of the rain launched since the last call: instances of the pooled effect that were
  // free before and are in flight now.
  std::vector<Arrow*> NewArrows() {
    std::vector<Arrow*> out;
    auto it = GamePool::effects.find("ArrowRain");
    // The pool may not exist before the first arrow is launched; that simply means no arrows.
    if (it == GamePool::effects.end() || !it->second) return out;
    std::set<const eng::GameObject*> active;
    for (const auto& ref : it->second->instances) {
      eng::GameObject* go = ref.get();
      if (!go || !go->activeSelf()) continue;
      active.insert(go);
      if (!wasActive_.count(go)) out.push_back(go->GetComponent<Arrow>());
    }
    // The set is replaced, not extended: an arrow that went back to the pool drops out and counts
    // again when it is relaunched. This relies on calls close together, since an arrow that
    // returns and flies again between two calls looks like one long flight.
    wasActive_ = std::move(active);
    return out;
  }

  // An arrow as it was on the frame of its launch.
  struct Launch {
    // Values are copied because the pooled arrow flies on and is later reused, so a kept pointer
    // would show a different state by the time the checks run.
    float damage, launchY, x, y;
    const Team* team;
    bool hasShooter, hasEffect, flameRides;
  };

  // Arrows launched over `seconds`, each as it was on the frame of its launch.
  std::vector<Launch> Watch(float seconds) {
    std::vector<Launch> all;
    const float end = Now() + seconds;
    // The small margin keeps rounding in the summed frame times from adding one more frame at the
    // end.
    while (Now() < end - 1e-4f) {
      Step();
      for (Arrow* a : NewArrows()) {
        const eng::Vector3 p = a->transform()->position();
        all.push_back({a->damage, a->launchY, p.x, p.y, a->team.get(), static_cast<bool>(a->shooter), a->hasEffect,
                       a->ArrowEffect && a->ArrowEffect->transform()->parent() == a->transform()});
      }
    }
    return all;
  }

  std::set<const eng::GameObject*> wasActive_;
};

TEST_F(ArrowRainTest, AQuietStartThenAboutOneArrowEveryTenPhysicsSteps) {
  auto* templ = dynamic_cast<ArrowRain*>(Template(ItemType::RUDIVOZA_RAIN));
  ASSERT_NE(templ, nullptr);
  // The bounds below are computed with 0.1, so a different value in the data should fail here and
  // not as a puzzling count.
  ASSERT_FLOAT_EQ(templ->arrowSpawnChancePerFixedUpdate, 0.1f);
  NewArrows();
  eng::Ref<Spell> rain = Cast(ItemType::RUDIVOZA_RAIN, Friendly());
  Step();
  const float duration = templ->cooldown;
  // Stops 0.05 s before the quiet part ends, so that frame rounding cannot let the first regular
  // arrow in.
  EXPECT_TRUE(Watch(duration * ArrowRain::QUIET_START - 0.05f).empty()) << "nothing in the first 12 %";
  // These frames cross the end of the quiet part. Arrows they launch are taken out by the
  // discarded call and belong to neither count.
  Step(4);
  NewArrows();
  const auto arrows = Watch(duration * (1 - ArrowRain::QUIET_START));
  const float steps = duration * (1 - ArrowRain::QUIET_START) / eng::Time::fixedDeltaTime();
  // A tenth of the physics steps launch an arrow on average, with 40 % allowed either way. For 400
  // steps that is 40 arrows, and 25 to 55 pass.
  EXPECT_GT(static_cast<float>(arrows.size()), steps * 0.1f * 0.6f);
  EXPECT_LT(static_cast<float>(arrows.size()), steps * 0.1f * 1.4f);
  Step(2);
  // The reference turns false once the spell object is destroyed, which is how the end of the
  // spell is seen.
  EXPECT_FALSE(rain);
  EXPECT_TRUE(Watch(1).empty()) << "and none once the spell is over";
}

TEST_F(ArrowRainTest, ArrowsFallFromBehindTheCasterAcrossTheFieldInTheMiddleLanes) {
  for (bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly side" : "enemy side");
    Team* side = friendly ? Friendly() : Enemy();
    auto* templ = dynamic_cast<ArrowRain*>(MakeTemplate<ArrowRain>(ItemType::RUDIVOZA_RAIN, 10));
    templ->arrowSpawnChancePerFixedUpdate = 1;  // one every step
    NewArrows();
    eng::Ref<Spell> rain = CastCopy(templ, side);
    Step();
    const std::vector<Launch> launched = Watch(5);
    // Enough samples for the spread and the share of burning arrows below to mean something.
    ASSERT_GT(launched.size(), 100u);

    const auto dir = static_cast<float>(side->direction);
    // Both ends of the launch range are shifted 40 units against the casting direction, because
    // the arrows travel forward as they fall. With walls at -50 and 50, a side facing right
    // launches from -90 to 10 and a side facing left from 90 down to -10, so x0 can be the larger
    // one and the checks use min and max.
    const float x0 = side->WallX() - 40 * dir, x1 = side->opposingTeam->WallX() - 40 * dir;
    constexpr float depth = GameController::BATTLEFIELD_TOP - GameController::BATTLEFIELD_BOTTOM;
    int burning = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (const Launch& a : launched) {
      EXPECT_FLOAT_EQ(a.damage, friendly ? 10.f : 6.f) << "the computer side's arrows deal six tenths";
      EXPECT_EQ(a.team, side);
      EXPECT_FALSE(a.hasShooter);
      // Launch lanes leave out a twentieth of the field's depth at either edge; the 1e-4 only
      // absorbs rounding.
      EXPECT_GE(a.launchY, GameController::BATTLEFIELD_BOTTOM + depth * 0.05f - 1e-4f);
      EXPECT_LE(a.launchY, GameController::BATTLEFIELD_BOTTOM + depth * 0.95f + 1e-4f);
      // High over the field, moved by at most a frame of flight since the launch.
      EXPECT_NEAR(a.y, ArrowRain::LAUNCH_HEIGHT, 0.5f);
      EXPECT_GE(a.x, std::min(x0, x1) - 0.5f);
      EXPECT_LE(a.x, std::max(x0, x1) + 0.5f);
      lowest = std::min(lowest, a.x);
      highest = std::max(highest, a.x);
      if (a.hasEffect) {
        ++burning;
        EXPECT_TRUE(a.flameRides);
      }
    }
    EXPECT_GT(highest - lowest, 0.8f * std::abs(x1 - x0)) << "spread over the whole field";
    const float share = static_cast<float>(burning) / static_cast<float>(launched.size());
    EXPECT_GT(share, 0.2f);
    EXPECT_LT(share, 0.46f);
    // The spell may still be raining after the 5 s watched, so it is ended before the other side
    // casts. Its arrows still in flight fall under the baseline call at the top of the loop.
    eng::Destroy(rain->gameObject());
    Step();
  }
}

TEST_F(ArrowRainTest, TheCasterIsMarkedAsShootingSoTheOtherSideRaisesItsShields) {
  auto* templ = MakeTemplate<ArrowRain>(ItemType::RUDIVOZA_RAIN, 10);
  eng::Ref<Spell> rain = CastCopy(templ, Enemy());
  Step();
  // Launches directly, without waiting for the quiet part or a random hit, so exactly this arrow
  // can be examined.
  Arrow* a = static_cast<ArrowRain*>(rain.get())->LaunchArrow();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(Enemy()->lastRangedAttackTime, Now());
  // A burning arrow carries its flame as a child, emitting.
  templ = MakeTemplate<ArrowRain>(ItemType::RUDIVOZA_RAIN, 10);
  // Makes the flame certain instead of one in three.
  templ->arrowEffectChance = 1;
  eng::Ref<Spell> burning = CastCopy(templ, Friendly());
  Step();
  a = static_cast<ArrowRain*>(burning.get())->LaunchArrow();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->hasEffect);
  ASSERT_TRUE(a->ArrowEffect);
  EXPECT_EQ(a->ArrowEffect->transform()->parent(), a->transform());
  EXPECT_TRUE(a->ArrowEffect->activeInHierarchy());
}

TEST_F(ArrowRainTest, TheRainStrikesEnemiesOnly) {
  // Both sides' units stand mixed over the middle of the field.
  for (int i = 0; i < 8; ++i) {
    for (Team* side : {Friendly(), Enemy()}) {
      Unit* u = side->Spawn(UnitType::SWORDSMAN, true);
      ASSERT_NE(u, nullptr);
      // One unit of either side shares each spot, at x from -20 to 15 in steps of 5 and in rising
      // lanes, so an arrow that comes down there could strike friend or foe alike.
      const float x = -20 + 5.f * static_cast<float>(i);
      u->transform()->set_position({x, GameController::BATTLEFIELD_BOTTOM + 0.3f * static_cast<float>(i % 8), 0});
      // Far more health than the rain can take away, so units stay alive as targets for both
      // passes.
      u->health = u->maxHealth = 1e6f;
    }
  }
  std::map<const Team*, int> struck;
  BattleEvents::unitDamaged = [&](Unit& target, Unit* attacker) {
    // The rain's arrows have no shooter, so their hits arrive without an attacker. Blows the mixed
    // units deal one another name one and are left out, or they would blur the count.
    if (!attacker) ++struck[target.GetTeam()];
  };
  for (bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly rain" : "enemy rain");
    struck.clear();
    Team* side = friendly ? Friendly() : Enemy();
    auto* templ = MakeTemplate<ArrowRain>(ItemType::RUDIVOZA_RAIN, 15);
    templ->arrowSpawnChancePerFixedUpdate = 1;
    eng::Ref<Spell> rain = CastCopy(templ, side);
    StepSeconds(16);
    EXPECT_FALSE(rain);
    EXPECT_GT(struck[side->opposingTeam], 0) << "enemies are struck";
    EXPECT_EQ(struck[side], 0) << "the caster's own never are";
    StepSeconds(5);  // the last arrows come down before the other side's rain
  }
}

// The cases sit either side of a distance of 30 from the computer's statue: an attacking army at
// 29 triggers the rain and one at 31 does not. A defending or garrisoned army does not trigger it
// even at 10.
TEST_F(ArrowRainTest, TheComputerRainsOnlyOnAnAttackingArmyNearItsStatue) {
  Spell* rain = Template(ItemType::RUDIVOZA_RAIN);
  const float statueX = Enemy()->statue->transform()->position().x;
  const struct {
    Team::ArmyCommand foeCommand;
    float foeCentreFromStatue;
    bool casts;
  } cases[] = {
      {Team::ArmyCommand::ATTACK, 29, true},
      {Team::ArmyCommand::ATTACK, 31, false},
      {Team::ArmyCommand::DEFEND, 10, false},
      {Team::ArmyCommand::GARRISON, 10, false},
  };
  for (const auto& c : cases) {
    Friendly()->command = c.foeCommand;
    // Sets the army's centre directly instead of moving units; no frame is stepped before the
    // question is asked, so nothing recomputes it.
    Friendly()->armyCenterX = statueX - c.foeCentreFromStatue;
    EXPECT_EQ(rain->AiShouldCast(Enemy()), c.casts) << c.foeCentreFromStatue;
  }
}

}  // namespace
}  // namespace game::testing
