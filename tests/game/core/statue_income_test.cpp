// Statues in a loaded battle: income per upgrade level, immunity, the single hurt effect, the
// fall, the health bar kept under the HUD, the main statue's crowns, size and sash, and the
// depth of scenery.
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/depth_sorting.h"
#include "game/core/health_bar.h"
#include "game/core/statue.h"
#include "game/store/skin_data.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// The tests measure in game time from Now and set a statue's timers by hand to the moment counting
// starts, so periods do not depend on how long loading and the first steps took.
class StatueTest : public BattleFixture {
 protected:
  // The friendly side with no miners, so the statue is its only income.
  Statue* QuietFriendlyStatue() {
    // The game is started and stepped once before the miners are looked for, and stepped again
    // after their removal. The answer may be null, so callers assert it.
    StartGame();
    Step();
    for (Unit* u : Soldiers(Friendly()))
      if (u->type == UnitType::MINER) u->RemoveWithoutKilling();
    Step();
    return Friendly()->statue.get();
  }
};

TEST_F(StatueTest, IncomeGrowsWithTheUpgradeLevelAndComesStrictlyAfterThePeriod) {
  // The income is 5 gold plus 5 for each level: level 2 gives 15.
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
      // The award comes on the first frame after more than 5 s have passed, so a gap exceeds 5 and
      // overshoots by less than two frames. The overshoots add up, yet the third award still falls
      // just after 15 s, and a fourth would need more than 20.
      EXPECT_GT(gap, 5.f);
      EXPECT_LT(gap, 5.f + 2 * kDt);
      lastAward = Now();
      ++awards;
    }
    EXPECT_EQ(awards, 3);  // 16 s: after 5+, 10+ and 15+ seconds
  }
}

// ---- the main statue ----------------------------------------------------------------------

TEST_F(StatueTest, TheMainStatueWearsTheCrownOfItsIncomeLevelAndGrowsWithItsHealthLevel) {
  // The crown index is the income level minus one, so level 0 shows none. The scale is 1 plus 0.05
  // per health level: level 3 gives 1.15.
  const struct {
    int income, health;
    int crown;  // the one crown shown, -1 none
    float scale;
  } cases[] = {{0, 0, -1, 1}, {1, 0, 0, 1}, {2, 1, 1, 1.05f}, {3, 3, 2, 1.15f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("income " + std::to_string(c.income) + ", health " + std::to_string(c.health));
    // The levels go in through the callback of LoadBattle, not after it as in the income test,
    // because crowns and size are checked right after loading, with no step in between.
    LoadBattle(kSeed, LevelName(), [&] {
      CampaignData::SetUpgradeLevel(CampaignData::U_STATUE_INCOME, c.income);
      CampaignData::SetUpgradeLevel(CampaignData::U_STATUE_HEALTH, c.health);
    });
    for (Team* t : {Friendly(), Enemy()}) {
      auto* s = dynamic_cast<MainStatue*>(t->statue.get());
      ASSERT_NE(s, nullptr) << "the shipped statue is not a main statue";
      ASSERT_EQ(s->crowns.size(), 3u);
      for (size_t i = 0; i < s->crowns.size(); ++i) {
        ASSERT_NE(s->crowns[i], nullptr);
        EXPECT_EQ(s->crowns[i]->activeSelf(), static_cast<int>(i) == c.crown) << "crown " << i;
        // A crown takes its depth from the statue's height, less 0.1, and not from its own height.
        EXPECT_FLOAT_EQ(s->crowns[i]->transform()->position().z, s->transform()->position().y - 0.1f);
      }
      // The enemy's statue stays mirrored.
      const eng::Vector3 scale = s->transform()->localScale();
      // Direction is 1 or -1, so at health level 1 the two sides have 1.05 and -1.05 in x, while y
      // is 1.05 for both.
      EXPECT_FLOAT_EQ(scale.x, c.scale * static_cast<float>(t->direction));
      EXPECT_FLOAT_EQ(scale.y, c.scale);
      EXPECT_FLOAT_EQ(scale.z, 1);
      // The armory shows it unmirrored, by its health level alone.
      s->SetScaleForUpgradeMenu();
      const eng::Vector3 menu = s->transform()->localScale();
      EXPECT_FLOAT_EQ(menu.x, c.scale);
      EXPECT_FLOAT_EQ(menu.y, c.scale);
      EXPECT_FLOAT_EQ(menu.z, c.scale);
    }
  }
}

TEST_F(StatueTest, TheSashNeedsFiveSkinsOfOneSet) {
  // The set is the last part of a skin's name: minerGold and archerGold both belong to gold, and a
  // single swordLeaf breaks the set. In the last case all five agree on Default, which still earns
  // nothing, so agreement alone is not enough.
  const struct {
    const char* what;
    const char* skins[5];  // miner, archer, swordsman, spearman, wizard
    bool sash;
  } cases[] = {
      {"a full set", {"minerGold", "archerGold", "swordGold", "spearGold", "wizardGold"}, true},
      {"one of another set", {"minerGold", "archerGold", "swordLeaf", "spearGold", "wizardGold"}, false},
      {"the default skins", {"Default", "Default", "Default", "Default", "Default"}, false},
      {"a set named default", {"xDefault", "yDefault", "zDefault", "uDefault", "vDefault"}, false},
  };
  const UnitType kinds[] = {UnitType::MINER, UnitType::ARCHER, UnitType::SWORDSMAN, UnitType::SPEARMAN,
                            UnitType::WIZARD};
  auto* s = dynamic_cast<MainStatue*>(Friendly()->statue.get());
  ASSERT_NE(s, nullptr);
  eng::GameObject* gold = eng::GameObject::Create("SashGold", s->gameObject());
  eng::GameObject* leaf = eng::GameObject::Create("SashLeaf", s->gameObject());
  // Replaces the statue's own sashes with two objects the test can watch. The keys are lower case
  // although the skin names end in Gold and Leaf, so the lookup has to bridge the difference in
  // case.
  s->sashSkins = {{"gold", gold}, {"leaf", leaf}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SkinData::Reset();
    for (size_t i = 0; i < 5; ++i) {
      Skin skin;
      skin.name = c.skins[i];
      skin.unit = *Skin::FromUnitType(kinds[i]);
      SkinData::AddSkin(skin);
      ASSERT_TRUE(SkinData::SetSkin(kinds[i], c.skins[i], false));
    }
    // Run again on the same statue, so the second case also shows that a sash put on in the first
    // is taken off.
    s->SetupSkinSash();
    EXPECT_EQ(s->hasSash, c.sash);
    EXPECT_EQ(gold->activeSelf(), c.sash);
    EXPECT_FALSE(leaf->activeSelf());
  }
}

TEST_F(StatueTest, TheSashAddsFourGoldEveryTenSecondsAndHealsFiveEveryFive) {
  auto* s = dynamic_cast<MainStatue*>(QuietFriendlyStatue());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->hasSash) << "the default skins earn no sash";
  // Nobody comes to hurt it: the enemy has no army and no gold to train one.
  for (Unit* u : Soldiers(Enemy())) u->RemoveWithoutKilling();
  Enemy()->gold = 0;
  Enemy()->statue->isPassiveIncomeEnabled = false;
  s->isPassiveIncomeEnabled = false;  // the sash still pays
  // In 21 s the sash pays after 10 and 20 s, 2 x 4 = 8 gold, and heals after 5, 10, 15 and 20 s, 4
  // x 5 = 20 health.
  const struct {
    bool sash;
    int gold, healed;  // over 21 s
  } cases[] = {{false, 0, 0}, {true, 8, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sash ? "with the sash" : "without");
    s->hasSash = c.sash;
    s->lastSashIncomeTime = s->lastSashHealTime = Now();
    s->health = s->maxHealth - 100;
    const float health = s->health;
    const int gold = Friendly()->gold;
    float lastAward = Now();
    for (int frame = 0; frame < 60 * 21; ++frame) {
      const int before = Friendly()->gold;
      Step();
      if (Friendly()->gold == before) continue;
      EXPECT_EQ(Friendly()->gold - before, MainStatue::SASH_INCOME);
      EXPECT_GT(Now() - lastAward, 10.f);
      lastAward = Now();
    }
    EXPECT_EQ(Friendly()->gold - gold, c.gold);
    EXPECT_FLOAT_EQ(s->health - health, static_cast<float>(c.healed));  // at 5+, 10+, 15+ and 20+ s
  }
  // A statue at full health is not healed beyond it.
  s->health = s->maxHealth;
  // hasSash is still true from the last case, and 6 s are enough for one heal to fall due.
  StepSeconds(6);
  EXPECT_FLOAT_EQ(s->health, s->maxHealth);
}

TEST_F(StatueTest, SceneryTakesItsDepthFromItsOwnOrItsTargetsHeight) {
  // Heights and depths are chosen to differ, so each expected z can come from one place: the
  // follower gets its target's -3.5 and not its own -2.5, the other two their own heights, -4 and
  // -3.
  eng::GameObject* target = eng::GameObject::Create("Target");
  target->transform()->set_position({0, -3.5f, 0});
  eng::GameObject* follower = eng::GameObject::Create("Follower");
  follower->transform()->set_position({2, -2.5f, 7});
  follower->AddComponent<CorrectDepth>()->target = target;
  eng::GameObject* alone = eng::GameObject::Create("Alone");
  alone->transform()->set_position({1, -4, 9});
  alone->AddComponent<CorrectDepth>();
  eng::GameObject* tree = eng::GameObject::Create("Tree");
  tree->transform()->set_position({3, -3, 5});
  eng::GameObject* picture = eng::GameObject::Create("Picture", tree);
  auto* sprite = picture->AddComponent<eng::SpriteRenderer>();
  tree->AddComponent<SortingOrder>();
  Step();
  EXPECT_FLOAT_EQ(follower->transform()->position().z, -3.5f);
  EXPECT_FLOAT_EQ(alone->transform()->position().z, -4);
  EXPECT_FLOAT_EQ(tree->transform()->position().z, -3);
  // The sprite sits on a child, so SortingOrder reaches down the tree as well as moving its own
  // object.
  EXPECT_EQ(sprite->sortingLayerName(), "Stage");
  // Every frame: the follower keeps up with its target.
  target->transform()->set_position({0, -2.9f, 0});
  Step();
  EXPECT_FLOAT_EQ(follower->transform()->position().z, -2.9f);
  EXPECT_FLOAT_EQ(follower->transform()->position().x, 2);
}

// While one hurt effect shows, further hits show no other; once it has finished, the next hit
// shows one again.
TEST_F(StatueTest, QuickHitsShowOneHurtEffectUntilItHasFinished) {
  StartGame();
  Step();
  Statue* s = Enemy()->statue.get();
  ASSERT_NE(s, nullptr);
  // Counts what is visible in the whole world instead of relying on hurtEffect, so a second effect
  // the statue no longer refers to would be found. Destroyed objects are skipped because they can
  // still be listed.
  auto showing = [] {
    int n = 0;
    for (auto& go : eng::World::Get().objects())
      if (!go->destroyed() && go->activeInHierarchy() && go->name().starts_with("StatueHurt")) ++n;
    return n;
  };
  s->Damage(10, 1, nullptr, false, true, DamageKind::NORMAL);
  ASSERT_NE(s->hurtEffect, nullptr);
  eng::GameObject* first = s->hurtEffect.get();
  EXPECT_TRUE(first->activeSelf());
  Step();
  s->Damage(10, 1, nullptr, false, true, DamageKind::NORMAL);
  s->Damage(10, 1, nullptr, false, true, DamageKind::NORMAL);
  EXPECT_EQ(s->hurtEffect.get(), first);
  EXPECT_EQ(showing(), 1);
  // The effect ends by itself; the next hit shows one again.
  int frames = 0;
  while (first->activeSelf() && frames++ < 600) Step();
  // The wait is limited to 600 frames, so an endless effect fails here instead of hanging the
  // test.
  ASSERT_FALSE(first->activeSelf()) << "the hurt effect never ends";
  s->Damage(10, 1, nullptr, false, true, DamageKind::NORMAL);
  ASSERT_NE(s->hurtEffect, nullptr);
  EXPECT_TRUE(s->hurtEffect->activeSelf());
  EXPECT_EQ(showing(), 1);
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
    // Read after the change, so gold moved by the kill itself would not count. The 12 s that
    // follow span two income periods.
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
  // The statue can still be asked after the kill: it has left the team and its component is
  // disabled, and its bar is hidden, not destroyed.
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
  // The HUD boundary lies in screen space and the bar in the world, so its corner is converted by
  // the camera before the two heights are compared.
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
    // The bar's place is worked out when it is made, so the statue is raised first. Putting p back
    // at the end of the loop body lets each case start from the original height.
    s->CreateHealthBar();
    ASSERT_NE(s->healthBar.get(), nullptr);
    const float y = s->healthBar->transform()->position().y;
    EXPECT_LE(y, limit + 1e-3f);
    if (c.clamped) {
      // A clamped bar sits on the boundary itself; the check above alone would also pass for a bar
      // placed far too low.
      EXPECT_NEAR(y, limit, 1e-3f);
    }
    s->transform()->set_position(p);
  }
}

}  // namespace
}  // namespace game::testing
