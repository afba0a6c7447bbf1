// A unit's life from the pool and back: Init, spawn modifiers, skins and slots, the star,
// the health bar, the player-control singleton and the AI it gets.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/field_reader.h"

#include "tests/game/core/unit_fixture.h"

namespace game::testing {
namespace {

class UnitLifecycle : public UnitFixture {};

// Collects what is logged while it lives.
class LogCapture {
 public:
  // The ring keeps the last 64 messages and drops older ones, so a capture should span only the
  // call under test.
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  // Removes just this sink, found by its pointer, so captures made one after another do not pile
  // up on the shared logger. The list is edited in place, so no other thread may be logging
  // meanwhile.
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::vector<std::string> Lines() const { return sink_->last_formatted(); }
  // Searches within the line because formatted lines also carry the logger's prefix.
  bool Contains(const std::string& text) const {
    for (const auto& l : Lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

TEST_F(UnitLifecycle, EditorFieldsOfATemplate) {
  // In a data file "type" names the component, so the unit's own type is "unitType".
  const auto fields = nlohmann::json::parse(R"({
    "type": "Unit", "unitType": "GIANT", "prefabType": "GIANT", "formationGroup": "GIANTS",
    "cost": 250, "buildTime": 12, "population": 3, "maxHealth": 900, "attackDamage": 80,
    "attackRange": 2.5, "runAnimations": ["Giant-Run"], "deathAnimations": ["Giant-Death", "Giant-Death2"],
    "headShotDeathAnimations": [], "slot_helm": "giant-helm-1", "zombie": true, "strikeSound": "StrikeGiant"
  })");
  // A bare Unit with no game object is enough, as only its fields are read.
  Unit u;
  eng::FieldReader reader(fields, "Units/Giant.json", "$.components[0]", nullptr);
  u.ReadFields(reader);
  EXPECT_EQ(u.type, UnitType::GIANT);
  EXPECT_EQ(u.prefabType, UnitType::GIANT);
  EXPECT_EQ(u.formationGroup, GroupKind::GIANTS);
  EXPECT_EQ(u.cost, 250);
  EXPECT_EQ(u.buildTime, 12);
  EXPECT_EQ(u.population, 3);
  EXPECT_FLOAT_EQ(u.maxHealth, 900);
  EXPECT_FLOAT_EQ(u.attackDamage, 80);
  EXPECT_FLOAT_EQ(u.attackRange, 2.5f);
  EXPECT_EQ(u.runAnimations, (std::vector<std::string>{"Giant-Run"}));
  EXPECT_EQ(u.deathAnimations.size(), 2u);
  // An empty list in the data replaces the default, unlike a missing key, which leaves it alone.
  EXPECT_TRUE(u.headShotDeathAnimations.empty());
  EXPECT_EQ(u.headShotFrontDeathAnimation, "Death-Headshot-Forward");  // absent: the default stays
  EXPECT_EQ(u.slot_helm, "giant-helm-1");
  EXPECT_TRUE(u.zombie);
  EXPECT_EQ(u.strikeSound, "StrikeGiant");
  EXPECT_EQ(u.painSound, "Pain");

  // An unknown unit type is an error and not a fallback to some default. The same unit is reused
  // because its values no longer matter after this.
  const auto bad = nlohmann::json::parse(R"({"type": "Unit", "unitType": "DRAGON"})");
  eng::FieldReader badReader(bad, "Units/Dragon.json", "$.components[0]", nullptr);
  EXPECT_THROW(u.ReadFields(badReader), eng::DataError);
}

// Each row dirties a pooled unit, sends it back by one of two routes, and checks that Init alone
// restores it. A field that Init forgets to reset would show up as a fault in a later battle, far
// from its cause.
TEST_F(UnitLifecycle, PooledUnitComesBackCleanFromAnEarlierLife) {
  struct Case {
    const char* name;
    std::function<void(Unit*)> leftover;
    bool kill;
  } cases[] = {
      {"being reaped", [](Unit* u) { u->SetBeingReaped(true); }, true},
      {"being reaped, removed without killing", [](Unit* u) { u->SetBeingReaped(true); }, false},
      {"poisoned", [](Unit* u) { u->Poison(9); }, true},
      {"slowed", [](Unit* u) { u->Slow(); }, false},
      {"half dead", [](Unit* u) { u->health = 3; }, false},
  };
  RegisterUnitTemplate(UnitType::SWORDSMAN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = Unit::CreateUnit(UnitType::SWORDSMAN);
    ASSERT_NE(u, nullptr);
    u->Init(Friendly());
    // Kept only to compare addresses later; it must not be dereferenced once the unit has been
    // initialised again.
    UnitAi* firstAi = u->ai.get();
    c.leftover(u);
    if (c.kill) {
      u->Kill(false, 1, false);
      // A killed unit stays on the field as a corpse for a while, so the time is stepped past
      // that. RemoveWithoutKilling puts the unit away at once and needs no frames.
      StepSeconds(25.1f);
    } else {
      u->RemoveWithoutKilling();
    }
    ASSERT_FALSE(u->gameObject()->activeSelf());

    Unit* again = Unit::CreateUnit(UnitType::SWORDSMAN);
    ASSERT_EQ(again, u);  // the same instance, taken from the pool
    again->Init(Friendly());
    EXPECT_FALSE(again->IsBeingReaped());
    EXPECT_FALSE(again->IsPoisoned());
    EXPECT_FALSE(again->IsSlowed());
    EXPECT_FLOAT_EQ(again->health, again->maxHealth);
    EXPECT_TRUE(again->enabled());
    // The first frame turns the main collider off, so a reused unit has to get it back.
    EXPECT_TRUE(again->collider2d->enabled());
    EXPECT_NE(again->ai.get(), firstAi);
    EXPECT_FALSE(again->ai->started);
    // True from the start because a fresh AI has no place to walk to yet.
    EXPECT_TRUE(again->ai->formationPositionReached);
  }
}

TEST_F(UnitLifecycle, TemplateLookups) {
  // A type without a template gives null from both calls and does not throw, so callers have to
  // check.
  EXPECT_EQ(Unit::GetUnitData(UnitType::GIANT), nullptr);
  EXPECT_EQ(Unit::CreateUnit(UnitType::GIANT), nullptr);
  Unit* templ = RegisterUnitTemplate(UnitType::GIANT, [](Unit* u) { u->cost = 250; });
  EXPECT_EQ(Unit::GetUnitData(UnitType::GIANT), templ);
  EXPECT_EQ(Unit::GetUnitData(UnitType::GIANT)->cost, 250);
  Unit* made = Unit::CreateUnit(UnitType::GIANT);
  ASSERT_NE(made, nullptr);
  // The lookup hands out the template itself, while creating gives a separate, active unit.
  // Changing the result of GetUnitData would therefore change the template.
  EXPECT_NE(made, templ);
  EXPECT_TRUE(made->gameObject()->activeInHierarchy());
}

// The skin is worn by unit type on the player's side. The enemy miner has the same type but gets
// no skin, and the swordsman wears an equal skin without gaining health, so side and type are both
// needed for the 120.
TEST_F(UnitLifecycle, ExtraHealthSkinGivesAFriendlyMinerMore) {
  Skin rich = SkinWith([](Skin& s) { s.hasExtraHealth = true; });
  rich.unit = Skin::SkinUnit::MINER;
  SkinData::AddSkin(rich);
  ASSERT_TRUE(SkinData::SetSkin(UnitType::MINER, rich.name, false));
  // Same name and flags with another unit, so the two entries are told apart by unit type alone.
  Skin richSword = rich;
  richSword.unit = Skin::SkinUnit::SWORDSMAN;
  SkinData::AddSkin(richSword);
  ASSERT_TRUE(SkinData::SetSkin(UnitType::SWORDSMAN, richSword.name, false));
  struct Case {
    const char* name;
    bool friendly;
    UnitType type;
    float health;
  } cases[] = {
      {"friendly miner", true, UnitType::MINER, 120},
      {"enemy miner wears no skin", false, UnitType::MINER, 100},
      {"only miners get it", true, UnitType::SWORDSMAN, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(c.friendly ? Friendly() : Enemy(), 0, kMidY, c.type);
    EXPECT_FLOAT_EQ(u->health, c.health);
    EXPECT_EQ(u->GetCurrentSkin().name, c.friendly ? rich.name : Skin::none().name);
  }
}

// Zero stands for a value that was not given, so the setters leave the neutral 1 in place. Taken
// literally, a zero would stop the unit or shrink it to nothing.
TEST_F(UnitLifecycle, ModifierSettersIgnoreZero) {
  struct Case {
    const char* name;
    std::function<void(Unit*)> apply;
    std::function<float(Unit*)> read;
    float expected;
  } cases[] = {
      {"run override 0", [](Unit* u) { u->SetRunOverrideModifier(0); }, [](Unit* u) { return u->runOverrideModifier; },
       1},
      {"run override 1.5", [](Unit* u) { u->SetRunOverrideModifier(1.5f); },
       [](Unit* u) { return u->runOverrideModifier; }, 1.5f},
      {"attack speed 0", [](Unit* u) { u->SetCustomAttackSpeedModifier(0); },
       [](Unit* u) { return u->customAttackSpeedModifier; }, 1},
      {"attack speed 2", [](Unit* u) { u->SetCustomAttackSpeedModifier(2); },
       [](Unit* u) { return u->customAttackSpeedModifier; }, 2},
      {"scale 0", [](Unit* u) { u->SetScaleModifier(0); },
       [](Unit* u) { return u->transform()->localScale().y; }, 1},
      {"scale 2 keeps a mirrored unit mirrored",
       [](Unit* u) {
         // The sign of x carries the mirroring, so only its size may change: -1 scaled by 2
         // becomes -2.
         u->transform()->set_localScale({-1, 1, 1});
         u->SetScaleModifier(2);
       },
       [](Unit* u) { return u->transform()->localScale().x; }, -2},
      {"run speed follows the override", [](Unit* u) { u->SetRunOverrideModifier(2); },
       [](Unit* u) { return u->RunAnimationSpeed(); }, 1.7f * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new unit for each row, so modifiers from earlier rows cannot add to the result.
    Unit* u = MakeUnit(Friendly(), 0);
    c.apply(u);
    EXPECT_FLOAT_EQ(c.read(u), c.expected);
  }
}

TEST_F(UnitLifecycle, SpawnModifiersGoBackToTheTemplateValues) {
  Unit* u = MakeUnit(Enemy(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* v) {
    // These differ from the usual defaults on purpose for the check: a reset to fixed constants
    // would give 1 for the health multiplier and not the 1.5 expected below.
    v->healthMutliplier = 1.5f;
    v->isSelectable = false;
    v->skinLevelOverride = 2;
  });
  u->SetMultipliers(3, 4);
  u->SetScaleModifier(1.8f);
  u->SetRunOverrideModifier(2);
  u->SetCustomAttackSpeedModifier(3);
  u->SetIsBoss(true);
  u->isSelectable = true;
  u->skinLevelOverride = 5;
  u->Init(Enemy());  // a later Init does not capture the changed values
  // Goes back to what the first Init captured. Fields the template left alone, such as damage,
  // scale and the speed modifiers, return to 1.
  u->ResetSpawnModifiers();
  EXPECT_FLOAT_EQ(u->healthMutliplier, 1.5f);
  EXPECT_FLOAT_EQ(u->damageMultiplier, 1);
  EXPECT_EQ(u->transform()->localScale(), (eng::Vector3{1, 1, 1}));
  EXPECT_FLOAT_EQ(u->runOverrideModifier, 1);
  EXPECT_FLOAT_EQ(u->customAttackSpeedModifier, 1);
  EXPECT_FALSE(u->isBoss);
  EXPECT_FALSE(u->isSelectable);
  EXPECT_EQ(u->skinLevelOverride, 2);
}

TEST_F(UnitLifecycle, SetSlotLogsWhatItCannotFind) {
  struct Case {
    const char* name;
    std::string slot, attachment;
    bool logged;
    std::string shown;  // the slot's attachment afterwards ("-" for a slot that does not exist)
  } cases[] = {
      {"known attachment", "weapon", "spear", false, "spear"},
      {"empty name does nothing", "weapon", "", false, "sword"},
      {"unknown attachment", "weapon", "axe", true, "sword"},
      {"unknown slot", "cape", "spear", true, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0);
    // Created after the unit, so messages from building it are not counted.
    LogCapture log;
    u->SetSlot(u->skeletonAnimation.get(), c.slot, c.attachment);
    EXPECT_EQ(log.Contains("Can't find skin: "), c.logged);
    // An unknown slot cannot be looked up afterwards, so that row checks the log only.
    if (c.shown != "-") {
      const eng::Slot* slot = SkeletonOf(u)->FindSlot(c.slot);
      ASSERT_NE(slot, nullptr);
      ASSERT_NE(slot->attachment(), nullptr);
      EXPECT_EQ(slot->attachment()->name, c.shown);
    }
  }
}

TEST_F(UnitLifecycle, SlotsOfTheTemplateAndOfOverrides) {
  Unit* u = MakeUnit(Friendly(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* v) { v->slot_helm = "helm-gold"; });
  EXPECT_EQ(SkeletonOf(u)->FindSlot("helm")->attachment()->name, "helm-gold");
  // Only the weapon is set. The other override names stay empty and leave their slots alone, so
  // the template's gold helm survives.
  UnitOverrides o;
  o.slot_weapon = "spear";
  u->SetCustomSlots(u->skeletonAnimation.get(), o);
  EXPECT_EQ(SkeletonOf(u)->FindSlot("weapon")->attachment()->name, "spear");
  EXPECT_EQ(SkeletonOf(u)->FindSlot("helm")->attachment()->name, "helm-gold");
}

TEST_F(UnitLifecycle, StarShowsTheSideOfTheSelectedUnit) {
  // Reads the root slot, which the rig leaves without an attachment; that makes the empty string
  // the state of an unselected unit.
  auto star = [](Unit* u) {
    const eng::Attachment* a = UnitFixture::SkeletonOf(u)->FindSlot("root")->attachment();
    return a ? a->name : std::string();
  };
  Unit* mine = MakeUnit(Friendly(), 0);
  Unit* other = MakeUnit(Friendly(), 1);
  Unit* theirs = MakeUnit(Enemy(), 2);
  EXPECT_EQ(star(mine), "");
  Select(mine);
  EXPECT_EQ(ui->UnitSelected(), mine);
  EXPECT_EQ(Friendly()->selectedUnit.get(), mine);
  EXPECT_EQ(star(mine), "Starwdropshadow");
  // Selecting another unit has to clear the star of the one before, since nothing else would take
  // it off.
  Select(other);
  EXPECT_EQ(star(mine), "");
  EXPECT_EQ(star(other), "Starwdropshadow");
  // Goes through the team and not the interface, so this selection is not the player's. The star's
  // picture follows the unit's side.
  Enemy()->SelectUnit(theirs);
  EXPECT_EQ(star(theirs), "StarEnemy");
  ui->DeselectUnit();
  EXPECT_EQ(ui->UnitSelected(), nullptr);
  EXPECT_EQ(Friendly()->selectedUnit.get(), nullptr);
  EXPECT_EQ(star(other), "");
  other->Kill(false, 1, false);  // killing takes the star off too
  Enemy()->SelectUnit(theirs);
  theirs->Kill(false, 1, false);
  EXPECT_EQ(star(theirs), "");
}

TEST_F(UnitLifecycle, HealthBarShowsAfterDamageAndHidesAgain) {
  Unit* u = MakeUnit(Friendly(), 0);
  ASSERT_NE(u->healthBar, nullptr);
  EXPECT_EQ(u->healthBar->gameObject()->parent(), u->gameObject());
  EXPECT_FALSE(u->healthBar->IsShown());
  EXPECT_EQ(u->healthBar->bar->color(), u->healthBar->goodColor);
  Step();
  EXPECT_FALSE(u->healthBar->IsShown());  // full health

  // 50 of 100 health. The bar was hidden until now, and one frame later it already stands at 0.5;
  // the second hit finds it shown and glides from 0.5 to 0.25.
  u->Damage(50, -1, nullptr, false, true, DamageKind::NORMAL);
  Step();
  EXPECT_TRUE(u->healthBar->IsShown());
  EXPECT_FLOAT_EQ(u->healthBar->Fill(), 0.5f);

  u->Damage(25, -1, nullptr, false, true, DamageKind::NORMAL);
  Step();
  EXPECT_GT(u->healthBar->Fill(), 0.25f);  // moving there over a tenth of a second
  EXPECT_LT(u->healthBar->Fill(), 0.5f);
  // 9 frames, which is past the tenth of a second the movement takes.
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(u->healthBar->Fill(), 0.25f);

  // The time is counted from the last change, and 10 frames have gone by since the second hit, so
  // a full show time more is enough to hide the bar.
  StepSeconds(u->healthBarShowTimeAfterChange);
  EXPECT_FALSE(u->healthBar->IsShown());

  u->Damage(5, -1, nullptr, false, true, DamageKind::NORMAL);
  Step();
  EXPECT_TRUE(u->healthBar->IsShown());
  // 99.5 of 100 counts as full, so a sliver of missing health does not keep the bar up.
  u->health = u->maxHealth - 0.5f;  // within one of full
  Step();
  EXPECT_FALSE(u->healthBar->IsShown());
}

TEST_F(UnitLifecycle, HealthBarColourAndStatusIcon) {
  Unit* enemy = MakeUnit(Enemy(), 0);
  EXPECT_EQ(enemy->healthBar->bar->color(), enemy->healthBar->badColor);

  struct Case {
    const char* name;
    bool slowed, burnt, poisoned;
    const char* icon;  // none: hidden
  } cases[] = {
      {"nothing", false, false, false, nullptr},
      {"poisoned", false, false, true, "icon_poison"},
      {"burning beats poison", false, true, true, "icon_burn"},
      {"slow beats all", true, true, true, "icon_slow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* u = MakeUnit(Friendly(), 0, kMidY, UnitType::SWORDSMAN, [](Unit* v) { v->maxHealth = 1000; });
    if (c.slowed) u->Slow();
    if (c.burnt) u->Burn();
    if (c.poisoned) u->Poison(1);
    // Called directly with no frame in between, so every effect is still at its start. There is
    // one icon for all effects, hence the precedence: slow, then burn, then poison.
    u->healthBar->UpdateStatus(u);
    eng::GameObject* icon = u->healthBar->statusIndicator->gameObject();
    EXPECT_EQ(icon->activeSelf(), c.icon != nullptr);
    if (c.icon) {
      EXPECT_EQ(u->healthBar->statusIndicator->sprite(), c.icon);
    }
  }
}

TEST_F(UnitLifecycle, SetBarAmountMovesAFractionOfTheWay) {
  Unit* u = MakeUnit(Friendly(), 0);
  HealthBar* bar = u->healthBar.get();
  struct Case {
    float from, target, rate, expected;
  } cases[] = {{1, 0, 0.1f, 0.9f}, {0.5f, 1, 0.5f, 0.75f}, {0.2f, 0.8f, 2, 0.8f}, {0.2f, 0.8f, -1, 0.2f}};
  // The fill moves by the rate times the distance left, with the rate held to 0..1. From 0.5
  // towards 1 at 0.5 it gives 0.75; a rate of 2 stops at the target 0.8 and does not overshoot; a
  // rate of -1 stays at 0.2.
  for (const Case& c : cases) {
    bar->SetFill(c.from);
    bar->SetBarAmount(c.target, c.rate);
    EXPECT_FLOAT_EQ(bar->Fill(), c.expected);
  }
}

TEST_F(UnitLifecycle, EveryInitGivesAFreshAiWithItsOwnAlertMargin) {
  std::set<float> margins;
  for (int i = 0; i < 20; ++i) {
    Unit* u = MakeUnit(Friendly(), static_cast<float>(i) * 0.1f);
    ASSERT_NE(u->ai.get(), nullptr);
    EXPECT_EQ(u->ai->unit.get(), u);
    EXPECT_GE(u->ai->alertMargin, 0);
    EXPECT_LE(u->ai->alertMargin, 3);
    margins.insert(u->ai->alertMargin);
    EXPECT_EQ(u->ai->formationPosition, (eng::Vector2{0, 0}));
    u->ai->SetFormationPosition({4, -3});
    EXPECT_EQ(u->ai->formationPosition, (eng::Vector2{4, -3}));
    EXPECT_FALSE(u->ai->formationPositionReached);
  }
  // More than ten different values among twenty units shows that the margin is drawn for each AI
  // and not shared.
  EXPECT_GT(margins.size(), 10u);
}

TEST_F(UnitLifecycle, NothingRunsWithoutThePlayerInterface) {
  Unit* u = MakeUnit(Friendly(), 0);
  // From here on the fixture's ui points at a destroyed object, so Select must not be used in this
  // test.
  eng::DestroyImmediate(ui->gameObject());
  ASSERT_EQ(UserInterface::instance, nullptr);
  u->Damage(50, -1, nullptr, false, true, DamageKind::NORMAL);
  Step();
  EXPECT_EQ(TrackName(u), "");  // no frame update
  EXPECT_FALSE(u->healthBar->IsShown());
  // Still on, because the frame update that would turn it off never ran. The next test shows the
  // normal case.
  EXPECT_TRUE(u->collider2d->enabled());
}

TEST_F(UnitLifecycle, MainColliderIsOnOnlyUntilTheFirstFrame) {
  Unit* u = MakeUnit(Friendly(), 0);
  EXPECT_TRUE(u->collider2d->enabled());
  Step();
  EXPECT_FALSE(u->collider2d->enabled());
}

TEST_F(UnitLifecycle, SelectedUnitPlaysItsSelectAnimationFromAStand) {
  Unit* standing = MakeUnit(Friendly(), 0);
  PutOnTrack(standing, "Stand", 0, 0.1f, true);
  // The select animation may only replace a stand; a running unit keeps its run. Its name comes
  // from the Unit's own default, so the rig has to contain it.
  standing->SelectedUnit();
  EXPECT_EQ(TrackName(standing), "Control-Unit1");
  Unit* running = MakeUnit(Friendly(), 1);
  PutOnTrack(running, "Run", 0, 0.1f, true);
  running->SelectedUnit();
  EXPECT_EQ(TrackName(running), "Run");
}

}  // namespace
}  // namespace game::testing
