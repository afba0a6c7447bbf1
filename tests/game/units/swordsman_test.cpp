// Sword infantry: armory upgrades over the template values, the leap and its cooldown, the
// damage of swings and leaps with and without the rage, drag, and the rage effect.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "game/ai/sword_ai.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {
namespace {

using Command = Team::ArmyCommand;

// Parameterised cases print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
// The constraint keeps this overload to types with a `name` member. GoogleTest finds it by
// argument-dependent lookup because the case structs share this unnamed namespace; without it a
// failing case would print as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- armory upgrades ------------------------------------------------------------------------

struct UpgradeCase {
  const char* name;
  bool friendly;
  // Armory levels set before the unit is made; 0 means no upgrade. They are set for enemy cases
  // too, to show that such a unit ignores them.
  int speedLevel, swordLevel;
  // Expected stats right after the unit has joined its team.
  float maxHealth, runningDrag, attackDamage, jumpAttackDamage;
};

class SwordsmanUpgrades : public UnitsFixture, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(SwordsmanUpgrades, StatsComeFromTheTemplateAndTheFriendlyArmory) {
  const UpgradeCase& c = GetParam();
  // The levels have to be in place before MakeSwordsman, because its Init call is where the unit
  // takes on its upgraded stats; no frame is stepped before the checks.
  CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SPEED, c.speedLevel);
  CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SWORD, c.swordLevel);
  Swordsman* s = MakeSwordsman(c.friendly ? Friendly() : Enemy(), 0);
  // In these cases a speed level adds 20 health and takes 0.5 off the running drag, and a sword
  // level adds 30 % of the base damage. Speed 2 and sword 1 thus give 100 + 2 * 20 = 140, 10 - 2 *
  // 0.5 = 9, 50 + 15 = 65 and 70 + 21 = 91.
  EXPECT_FLOAT_EQ(s->maxHealth, c.maxHealth);
  // A new unit starts at full health, so the current value has to be raised together with the
  // maximum.
  EXPECT_FLOAT_EQ(s->health, c.maxHealth);
  EXPECT_FLOAT_EQ(s->runningDrag, c.runningDrag);
  EXPECT_FLOAT_EQ(s->attackDamage, c.attackDamage);
  EXPECT_FLOAT_EQ(s->jumpAttackDamage, c.jumpAttackDamage);
  EXPECT_NE(dynamic_cast<SwordAi*>(s->ai.get()), nullptr) << "a sword unit is driven by the sword AI";
}

// Template: maxHealth 100, runningDrag 10, attackDamage 50, jumpAttackDamage 70.
INSTANTIATE_TEST_SUITE_P(Levels, SwordsmanUpgrades,
                         ::testing::Values(UpgradeCase{"friendly_none", true, 0, 0, 100, 10, 50, 70},
                                           // The speed upgrade raises health as well as speed.
                                           UpgradeCase{"friendly_speed2_sword1", true, 2, 1, 140, 9, 65, 91},
                                           UpgradeCase{"friendly_speed3_sword4", true, 3, 4, 160, 8.5f, 110, 154},
                                           // Damage is rounded down: 50 + 50 * 0.3 * 3 = 95, 70 + 63 = 133.
                                           UpgradeCase{"friendly_sword3", true, 0, 3, 100, 10, 95, 133},
                                           UpgradeCase{"enemy_keeps_template", false, 2, 1, 100, 10, 50, 70},
                                           UpgradeCase{"enemy_at_max_levels", false, 3, 4, 100, 10, 50, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spawns one pooled unit again and again, with the side and the levels changing in between. Each
// life must start from the template values, not from what the life before left behind.
TEST_F(UnitsFixture, PooledSwordUnitsNeverCompoundUpgrades) {
  // RegisterTemplate makes a pool of one instance by default, which is what forces every spawn
  // below to reuse the same object.
  RegisterTemplate<Swordsman>(UnitType::SWORDSMAN, SwordTemplate);
  CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SPEED, 2);
  CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SWORD, 1);

  struct Life {
    Team* team;
    int speedLevel, swordLevel;
    float maxHealth, runningDrag, attackDamage, jumpAttackDamage;
  };
  // The order matters, since each life inherits the object the previous one used. An upgraded life
  // comes before the same upgrades, before the enemy side and, at the end, levels 0 come before
  // the highest levels, so both leftovers and compounding would show.
  const Life lives[] = {
      {Friendly(), 2, 1, 140, 9, 65, 91},
      {Friendly(), 2, 1, 140, 9, 65, 91},  // the same again, not 196 / 8.1 / 84 / 118
      {Enemy(), 2, 1, 100, 10, 50, 70},    // the pool's unit changes sides: template values
      {Friendly(), 0, 0, 100, 10, 50, 70},
      {Friendly(), 3, 4, 160, 8.5f, 110, 154},
  };
  Unit* first = nullptr;
  for (size_t i = 0; i < std::size(lives); ++i) {
    const Life& l = lives[i];
    SCOPED_TRACE("life " + std::to_string(i));
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SPEED, l.speedLevel);
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SWORD, l.swordLevel);
    auto* s = dynamic_cast<Swordsman*>(l.team->Spawn(UnitType::SWORDSMAN, true));
    ASSERT_NE(s, nullptr);
    // Remembers the object of the first life; the check below then proves that reuse really takes
    // place, without which the stat checks would say nothing about compounding.
    if (!first) first = s;
    EXPECT_EQ(s, first) << "a pool of one hands out the same unit every life";
    EXPECT_FLOAT_EQ(s->maxHealth, l.maxHealth);
    EXPECT_FLOAT_EQ(s->health, l.maxHealth);
    EXPECT_FLOAT_EQ(s->runningDrag, l.runningDrag);
    EXPECT_FLOAT_EQ(s->attackDamage, l.attackDamage);
    EXPECT_FLOAT_EQ(s->jumpAttackDamage, l.jumpAttackDamage);
    // The base values must stay at the template's numbers through every life, because they are
    // what upgrades can be worked out from anew. Had 140 been stored as the base, the second life
    // would come out at 196.
    EXPECT_FLOAT_EQ(s->baseMaxHealth, 100);
    EXPECT_FLOAT_EQ(s->baseAttackDamage, 50);
    // Hands the unit back so that the next spawn can draw it from the pool of one, with a frame
    // stepped in between.
    s->RemoveWithoutKilling();
    Step();
  }
}

// ---- the leap -------------------------------------------------------------------------------

struct LeapCase {
  const char* name;
  bool controlled;
  // Seconds between the last leap and now.
  float sinceLastLeap;  // < 0: never leapt
  const char* body;     // track 0 before the leap
  float bodyTime;
  Command command;
  bool leaps;
};

// Calls JumpAttack directly, so the cases cover the unit's own rules of cooldown, current
// animation and garrison, without the sword AI's choice of when to leap.
class SwordsmanLeap : public UnitsFixture, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(SwordsmanLeap, CooldownAndPermission) {
  const LeapCase& c = GetParam();
  Swordsman* s = MakeSwordsman(Friendly(), 0);
  Friendly()->command = c.command;
  // Selecting the unit puts it under player control. Such a unit leaps again after 0.5 s and even
  // while its side is garrisoned, where an AI unit has to wait out 10 s and is refused in a
  // garrison.
  if (c.controlled) ui->SetUnitSelected(s);
  PutOnTrack(s, c.body, c.bodyTime);
  // A unit that has never leapt carries a stamp of 0. Otherwise the stamp is counted back from the
  // present, so 9.9 and 10.1 lie just either side of the AI's 10 s cooldown.
  const float before = c.sinceLastLeap < 0 ? 0.f : Now() - c.sinceLastLeap;
  s->lastJumpAttackTime = before;
  // Set beforehand so that both outcomes can be seen: a leap has to clear the flag, a refused one
  // has to leave it alone.
  s->hasHit = true;

  s->JumpAttack();

  if (c.leaps) {
    EXPECT_EQ(TrackName(s), "Attack-Jump");
    EXPECT_TRUE(s->IsInJumpAttack());
    EXPECT_FLOAT_EQ(s->lastJumpAttackTime, Now());
    EXPECT_FALSE(s->hasHit) << "a leap may deal one hit";
    EXPECT_FALSE(s->jumpHitLanded);
  } else {
    EXPECT_EQ(TrackName(s), c.body);
    // The name alone cannot tell a refusal from a restart when the unit is already in Attack-Jump.
    // A restarted leap would be back at time 0 instead of 0.5.
    EXPECT_FLOAT_EQ(s->CurrentEntry(0)->trackTime(), c.bodyTime) << "nothing restarted";
    EXPECT_FLOAT_EQ(s->lastJumpAttackTime, before);
    EXPECT_TRUE(s->hasHit);
  }
  // The achievement takes both a player-controlled unit and a leap that really starts; an AI
  // unit's leap must not unlock it.
  EXPECT_EQ(AchievementStore::IsUnlocked(AchievementKind::SWORD_JUMP), c.controlled && c.leaps);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SwordsmanLeap,
    ::testing::Values(LeapCase{"ai_9_9s_after_a_leap", false, 9.9f, "Stand", 0, Command::DEFEND, false},
                      LeapCase{"ai_10_1s_after_a_leap", false, 10.1f, "Stand", 0, Command::DEFEND, true},
                      LeapCase{"ai_never_leapt", false, -1, "Stand", 0, Command::ATTACK, true},
                      LeapCase{"controlled_right_after_a_leap", true, 0.9f, "Stand", 0, Command::DEFEND, true},
                      LeapCase{"ai_mid_swing", false, 20, "Attack", 0.3f, Command::DEFEND, false},
                      // Past 80 % a sword swing no longer counts as attacking.
                      LeapCase{"ai_late_in_swing", false, 20, "Attack", 0.82f, Command::DEFEND, true},
                      LeapCase{"ai_still_leaping", false, 20, "Attack-Jump", 0.5f, Command::DEFEND, false},
                      LeapCase{"ai_garrisoned_side", false, 20, "Stand", 0, Command::GARRISON, false},
                      LeapCase{"controlled_garrisoned_side", true, 0.5f, "Stand", 0, Command::GARRISON, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitsFixture, LeapLungesForwardAndCannotTurn) {
  Swordsman* s = MakeSwordsman(Friendly(), 0);
  // The unit faces left, towards its own wall at -10, so the lunge is shown to follow the facing
  // and not the side's direction of advance.
  s->directionFacing = s->intendedFacing = -1;
  s->JumpAttack();
  const float x0 = s->x();
  // 24 frames bring the 1 s animation to about 0.4, ahead of its Hit event at 0.5 and well inside
  // the first 80 %.
  StepSeconds(0.4f);
  ASSERT_TRUE(s->IsInJumpAttack());
  EXPECT_LT(s->x(), x0 - 0.01f) << "the lunge pushes the way the unit faces";
  EXPECT_TRUE(s->IsAttacking(false));
  EXPECT_TRUE(s->IsAtEndOfAttackAnimationAndSoCanNotChangeDirections());
  EXPECT_FALSE(s->CanRun());
  // The call is made in the middle of the leap and must have no effect; the same call further down
  // succeeds once the leap has passed its 80 % mark.
  s->FaceDirection(1);
  EXPECT_FLOAT_EQ(s->directionFacing, -1) << "a leaping unit cannot turn";

  // Together with the first 0.4 s this reaches about 0.9 of the 1 s animation.
  StepSeconds(0.5f);  // past 80 % of the leap
  EXPECT_FALSE(s->IsInJumpAttack());
  s->FaceDirection(1);
  EXPECT_FLOAT_EQ(s->directionFacing, 1);
}

// Animation times are in seconds, and since the listed animations all last 1 s in the test rig
// they can be read as fractions too.
struct AttackingCase {
  const char* animation;
  float time;
  bool attacking;
};

TEST_F(UnitsFixture, SwordUnitsCountAsAttackingForTheFirst80PercentOnly) {
  const AttackingCase cases[] = {
      {"Attack", 0.79f, true},       {"Attack", 0.81f, false},     {"Attack-Block", 0.5f, true},
      {"Attack-Block", 0.9f, false}, {"Attack-Jump", 0.79f, true}, {"Attack-Jump", 0.81f, false},
      {"Stand", 0.1f, false},        {"Mine", 0.1f, false},
  };
  Swordsman* s = MakeSwordsman(Friendly(), 0);
  for (const AttackingCase& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    // No frame is stepped after this, so the time stays exactly where it was put, and 0.79 and
    // 0.81 can sit close to the limit of 0.8.
    PutOnTrack(s, c.animation, c.time);
    // The base unit's 0.85 / 0.95 does not apply, whatever "early" says.
    EXPECT_EQ(s->IsAttacking(true), c.attacking);
    EXPECT_EQ(s->IsAttacking(false), c.attacking);
  }
}

// ---- damage ---------------------------------------------------------------------------------

struct HitCase {
  const char* name;
  bool friendly;
  bool leap;
  bool rage;
  // Exact health the target must lose. The friendly side's rage multiplies damage by 1.2: 50
  // becomes 60 and 70 becomes 84.
  float damage;
};

class SwordsmanHits : public UnitsFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SwordsmanHits, DamageOfSwingsAndLeaps) {
  const HitCase& c = GetParam();
  Team* own = c.friendly ? Friendly() : Enemy();
  Team* foe = c.friendly ? Enemy() : Friendly();
  // Mirrors the scene for an enemy attacker, which then stands at 0 and strikes towards -1.
  const float d = c.friendly ? 1.f : -1.f;
  Swordsman* s = MakeSwordsman(own, 0);
  s->directionFacing = s->intendedFacing = d;
  // With 1000 health the target outlives even the 84 of a raging leap, so the loss can be read in
  // full. It stands one unit away, straight ahead of the attacker.
  Swordsman* target = MakeSwordsman(foe, d * 1.f, kMidY, [](Swordsman* t) { t->maxHealth = t->health = 1000; });
  target->directionFacing = target->intendedFacing = -d;  // face to face: no blow from behind
  // The spell has to belong to the attacker's side, and has to be there before the strike begins
  // because it also affects the swing's speed.
  if (c.rage) GiveSpell(own, ItemType::SWORDSMAN_RAGE);

  if (c.leap)
    s->JumpAttack();
  else
    s->Attack();
  ASSERT_EQ(TrackName(s), c.leap ? "Attack-Jump" : "Attack");
  // Both strikes land through a Hit event half-way through a 1 s animation, so 1.5 s leaves ample
  // room. The loop stops at the first loss of health, before a second hit could add to it.
  ASSERT_TRUE(StepUntil([&] { return target->health < target->maxHealth; }, 1.5f)) << "the strike never landed";
  EXPECT_FLOAT_EQ(target->maxHealth - target->health, c.damage);
  EXPECT_TRUE(s->hasHit);
  // Despite its name this flag is set by a plain swing as well, as the check holds for every case
  // here.
  EXPECT_TRUE(s->jumpHitLanded);

  // Runs past the end of the animation. The AI driver is switched off, so no unit is ordered to
  // strike again and any further loss would come from the same strike.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(target->maxHealth - target->health, c.damage) << "one hit per strike";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SwordsmanHits,
                         ::testing::Values(HitCase{"friendly_swing", true, false, false, 50},
                                           HitCase{"friendly_leap", true, true, false, 70},
                                           HitCase{"friendly_swing_raging", true, false, true, 60},
                                           HitCase{"friendly_leap_raging", true, true, true, 84},
                                           // The rage's damage factor is the player's only.
                                           HitCase{"enemy_swing_raging", false, false, true, 50},
                                           HitCase{"enemy_leap_raging", false, true, true, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwingSpeedCase {
  const char* name;
  bool friendly;
  bool rage;
  // The unit's own attack speed, which applies only while its side has no rage.
  float customAttackSpeed;
  float speed;
};

TEST_F(UnitsFixture, RageSetsTheSwingSpeedOfEitherSide) {
  const SwingSpeedCase cases[] = {
      {"friendly_plain", true, false, 2, 2},
      // The rage's speed replaces the unit's own attack speed rather than multiplying it.
      {"friendly_raging", true, true, 2, 1.5f},
      {"enemy_raging", false, true, 1, 1.5f},
      {"enemy_plain", false, false, 1, 1},
  };
  for (const SwingSpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Team* own = c.friendly ? Friendly() : Enemy();
    // Spells outlast a round of this loop: without clearing them, enemy_plain would still have the
    // rage given for enemy_raging.
    own->spells.clear();
    if (c.rage) GiveSpell(own, ItemType::SWORDSMAN_RAGE);
    Swordsman* s = MakeSwordsman(own, 0);
    // Has to be set before Attack, as the time scale is read from the track at once, with no frame
    // stepped.
    s->customAttackSpeedModifier = c.customAttackSpeed;
    s->Attack();
    ASSERT_EQ(TrackName(s), "Attack");
    // For friendly_raging the result is 1.5 and not 2 * 1.5 = 3, so a rage can even slow down a
    // unit whose own speed is higher.
    EXPECT_FLOAT_EQ(s->CurrentEntry(0)->timeScale(), c.speed);
    s->RemoveWithoutKilling();
  }
}

// ---- drag -----------------------------------------------------------------------------------

struct DragCase {
  const char* name;
  // Seconds since the unit last ran. The cases use 0.05 for running, 0.5 for stopping and 2 for
  // standing.
  float sinceRun;
  bool blocking = false;
  bool rage = false;
  bool stunned = false;
  float fallTime = -1;  // >= 0: falling, at that animation time
  float animationSpeed = 1;
  float drag = 0;
};

// The drag is one of several fixed values picked by the unit's state. Rage takes 3 off the running
// drag alone, 10 - 3 = 7, and leaves stopping at 5. A fall gives 0 at first and the blocking drag
// of 4 when it is late.
TEST_F(UnitsFixture, SwordDragRule) {
  // runningDrag 10, stoppingDrag 5, staticDrag 20, blockingDrag 4, rage decrease 3.
  const DragCase cases[] = {
      {.name = "running", .sinceRun = 0.05f, .drag = 10},
      {.name = "running_raging", .sinceRun = 0.05f, .rage = true, .drag = 7},
      // Moving behind the shield: the running drag, neither the blocking drag nor the rage's.
      {.name = "running_blocking_raging", .sinceRun = 0.05f, .blocking = true, .rage = true, .drag = 10},
      {.name = "stopping", .sinceRun = 0.5f, .drag = 5},
      {.name = "stopping_raging", .sinceRun = 0.5f, .rage = true, .drag = 5},
      {.name = "standing", .sinceRun = 2, .drag = 20},
      {.name = "stunned", .sinceRun = 2, .stunned = true, .drag = 10},
      {.name = "falling_early", .sinceRun = 0.05f, .fallTime = 0.5f, .drag = 0},
      {.name = "falling_late", .sinceRun = 0.05f, .fallTime = 0.85f, .drag = 4},
      // Unlike the base rule, a slowed unit's drag is not divided by its animation speed.
      {.name = "running_slowed", .sinceRun = 0.05f, .animationSpeed = 0.5f, .drag = 10},
  };
  // One unit serves all the cases, so the loop must write every input again each time, including
  // those a case leaves at its default.
  Swordsman* s = MakeSwordsman(Friendly(), 0);
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    Friendly()->spells.clear();
    if (c.rage) GiveSpell(Friendly(), ItemType::SWORDSMAN_RAGE);
    // Putting Stand back for the other cases matters: running_slowed comes after the falls and
    // would otherwise be judged as still falling.
    PutOnTrack(s, c.fallTime >= 0 ? "Fall" : "Stand", c.fallTime >= 0 ? c.fallTime : 0);
    s->lastRunTime = Now() - c.sinceRun;
    // A stamp of the present moment counts as blocking; 0 lies far enough back to count as not
    // blocking.
    s->lastBlockTime = c.blocking ? Now() : 0;
    s->stunEndTime = c.stunned ? Now() + 1 : 0;
    s->SetAnimationSpeed(c.animationSpeed);
    // Called directly with no frame stepped, so the stamps set above keep their exact distance
    // from the clock.
    s->UpdateDrag();
    EXPECT_FLOAT_EQ(s->rigidbody2d->drag(), c.drag);
    if (c.fallTime >= 0) {
      EXPECT_FLOAT_EQ(s->AnimationSpeed(), c.animationSpeed) << "falling leaves the speed alone";
    }
  }
}

// ---- the rage effect ------------------------------------------------------------------------

TEST_F(UnitsFixture, RageEffectShowsExactlyWhileTheSideOwnsTheRage) {
  // The effect is attached in the callback, which runs before the unit joins its team, as a
  // template would already carry it. The unit stands 0.3 off the middle line, so a depth fixed at
  // the middle would be noticed.
  Swordsman* s = MakeSwordsman(Friendly(), 0, kMidY + 0.3f, [](Swordsman* u) {
    eng::GameObject* fx = eng::GameObject::Create("RageEffect", u->gameObject());
    fx->SetActive(false);
    u->rageParticleEffect = fx;
  });
  eng::GameObject* fx = s->rageParticleEffect.get();
  ASSERT_NE(fx, nullptr);

  struct Phase {
    const char* name;
    bool rage;
    bool shown;
  };
  // The second cast shows that hiding the effect leaves it ready to be shown again. The list ends
  // with the rage on, which the death check after the loop relies on.
  const Phase phases[] = {
      {"before", false, false}, {"cast", true, true}, {"over", false, false}, {"again", true, true}};
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    Friendly()->spells.clear();
    if (p.rage) GiveSpell(Friendly(), ItemType::SWORDSMAN_RAGE);
    // The effect is switched by the unit's own updates and not by adding the spell, so a few
    // frames have to pass first.
    StepSeconds(0.1f);
    EXPECT_EQ(fx->activeSelf(), p.shown);
    if (p.shown) {
      EXPECT_FLOAT_EQ(fx->transform()->position().z, s->y()) << "its depth follows the unit";
    }
  }
  // No frame follows, so the kill itself has to hide the effect instead of leaving it to the next
  // update.
  s->Kill(false, 1, false);
  EXPECT_FALSE(fx->activeSelf()) << "death hides it even while the rage lasts";
}

// ---- skins ----------------------------------------------------------------------------------

struct SwordSkinCase {
  const char* name;
  bool skinEquipped;
  int speedLevel, swordLevel;
  const char* helm;
  const char* weapon;
};

TEST_F(UnitsFixture, HelmetShowsSpeedAndSwordShowsDamageUpgrade) {
  Skin gold;
  gold.name = "Gold";
  gold.unit = Skin::SkinUnit::SWORDSMAN;
  // The lists are indexed by upgrade level: level 0 shows the plain piece, level 1 the golden one.
  // The speed level picks the helmet and the sword level picks the weapon.
  gold.helmetAttachments = {"helm", "helm-gold"};
  gold.weaponAttachments = {"sword", "sword-gold"};
  Skin plain;
  plain.name = "Default";
  plain.unit = Skin::SkinUnit::SWORDSMAN;
  SkinData::AddSkin(gold);
  SkinData::AddSkin(plain);

  const SwordSkinCase cases[] = {
      // The default skin leaves the template's own attachments in place.
      {"default_skin", false, 2, 2, "helm-gold", "sword-gold"},
      {"speed_upgraded", true, 1, 0, "helm-gold", "sword"},
      // Levels past the list take its last entry.
      {"sword_upgraded", true, 0, 3, "helm", "sword-gold"},
  };
  for (const SwordSkinCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SkinData::SetSkin(UnitType::SWORDSMAN, c.skinEquipped ? "Gold" : "Default", false));
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SPEED, c.speedLevel);
    CampaignData::SetUpgradeLevel(CampaignData::U_SWORDSMAN_SWORD, c.swordLevel);
    // The unit starts with golden pieces on purpose. The default skin has to leave them, while the
    // Gold skin at level 0 has to put the plain sword or helmet back over them.
    Swordsman* s = MakeSwordsman(Friendly(), 0, kMidY, [](Swordsman* u) {
      u->slot_helm = "helm-gold";
      u->slot_weapon = "sword-gold";
    });
    EXPECT_EQ(SlotShows(s, "helm"), c.helm);
    EXPECT_EQ(SlotShows(s, "weapon"), c.weapon);
    // Removed before the next round, which builds a new unit because the skin and levels have to
    // be set before a unit is made.
    s->RemoveWithoutKilling();
  }

  // The store's preview: any skin at any level, on a graphic of its own.
  Swordsman* s = MakeSwordsman(Enemy(), 0);
  eng::GameObject* preview = eng::GameObject::Create("Preview");
  auto* graphic = preview->AddComponent<eng::SkeletonGraphic>();
  graphic->set_skeletonDataName(kUnitsRig);
  ASSERT_NE(graphic->skeleton(), nullptr);
  // Level 10 is far past the two entries of each list, so the last one is used for both helmet and
  // weapon. The skin and level come from the arguments, with no regard to the armory levels set
  // above.
  s->SetSlotsForSkinSelect(graphic, gold, 10);
  EXPECT_EQ(graphic->skeleton()->FindSlot("helm")->attachment()->name, "helm-gold");
  EXPECT_EQ(graphic->skeleton()->FindSlot("weapon")->attachment()->name, "sword-gold");
  EXPECT_EQ(SlotShows(s, "helm"), "helm") << "the unit itself is not touched";
}

}  // namespace
}  // namespace game::testing
