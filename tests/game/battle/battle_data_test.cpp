// The battle's editor data: unit templates against their skeletons, the effects the battle
// asks the pool for, the sound keys it requests, and the prefabs it instantiates.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/health_bar.h"
#include "game/core/mine.h"
#include "game/core/statue.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// The unit types a battle fields, with the rig each template animates.
struct FieldedType {
  UnitType type;
  const char* rig;  // empty for the structures, which are pictures
};
// Most tests below loop over this table, so a new row puts its type under the template, animation,
// equipment, collider and sound checks at once. The running speeds have their own table.
const FieldedType kFieldedTypes[] = {
    {UnitType::SWORDSMAN, "Swordsman"}, {UnitType::MINER, "Miner"},   {UnitType::ARCHER, "Archer"},
    {UnitType::SPEARMAN, "Spearman"},   {UnitType::WIZARD, "Wizard"}, {UnitType::GIANT, "Giant"},
    {UnitType::MINION, "Minion"},       {UnitType::STATUE, ""},       {UnitType::BARRICADE, ""},
};

using BattleDataTest = BattleFixture;

TEST_F(BattleDataTest, EveryFieldedTypeHasExactlyOneTemplate) {
  std::map<UnitType, int> templates;
  // operator[] starts a new entry at 0, so a type without a template reads as 0 in the check below
  // and fails it like a duplicate does.
  for (Unit* u : eng::Resources::LoadAll<Unit>("Units")) templates[u->prefabType] += 1;
  for (const FieldedType& f : kFieldedTypes) {
    SCOPED_TRACE(UnitTypeName(f.type));
    EXPECT_EQ(templates[f.type], 1) << "templates in data/Units carrying the type";
    // The second route to the template: the count above goes through the resource folder and
    // prefabType, this one through the lookup the game uses, and the type it finds must agree.
    Unit* data = Unit::GetUnitData(f.type);
    ASSERT_NE(data, nullptr) << "the pool has no template of the type";
    EXPECT_EQ(data->type, f.type) << "the template's own type differs from the type it is pooled under";
  }
}

// Animations are referred to by name only, so a misspelt one would show up only when a unit tries
// to play it. Every name a template holds is therefore looked up in the rig here.
TEST_F(BattleDataTest, UnitTemplatesNameOnlyAnimationsTheirSkeletonsHave) {
  for (const FieldedType& f : kFieldedTypes) {
    // An empty rig name starts with the terminating zero; that skips the statue and the barricade,
    // which have no skeleton.
    if (!*f.rig) continue;
    SCOPED_TRACE(UnitTypeName(f.type));
    Unit* u = Unit::GetUnitData(f.type);
    ASSERT_NE(u, nullptr);
    auto* sa = u->GetComponentInChildren<eng::SkeletonAnimation>(true);
    ASSERT_NE(sa, nullptr) << "no skeleton under the template";
    EXPECT_EQ(sa->skeletonDataName(), f.rig);
    std::shared_ptr<const eng::SkeletonData> rig = eng::SkeletonData::Find(f.rig);
    ASSERT_NE(rig, nullptr);
    // Pointers to the template's own lists, so nothing is copied. A new animation list on Unit has
    // to be added here to be checked.
    const std::vector<const std::vector<std::string>*> lists = {
        &u->runAnimations,        &u->runWhileBlockingAnimations,  &u->standAnimations,
        &u->standWhileBlockingAnimations, &u->attackAnimations,    &u->attackAnimationsSecondLine,
        &u->attackWhileBlockingAnimations, &u->deathAnimations,    &u->headShotDeathAnimations,
        &u->headShotSpearDeathAnimations,  &u->blockAnimations,    &u->idleAnimations,
        &u->fallAnimations};
    // These go in unconditionally, so a template must fill them. "Cheering" comes from no field of
    // the template, yet each rig has to have it.
    std::vector<std::string> names = {u->headShotFrontDeathAnimation, u->headShotSpearFrontDeathAnimation,
                                      u->unitSelectedAnimation, "Cheering"};
    // The one single name that may be left empty.
    if (!u->neutralAnimationAfterBlocking.empty()) names.push_back(u->neutralAnimationAfterBlocking);
    // An empty list adds no names and so passes unnoticed; the four lists no unit can do without
    // are tested for emptiness separately below.
    for (const auto* list : lists) names.insert(names.end(), list->begin(), list->end());
    // EXPECT rather than ASSERT, so one run reports every wrong name of every type.
    for (const std::string& n : names) EXPECT_NE(rig->FindAnimation(n), nullptr) << "no animation '" << n << "'";
    // Every unit can stand, run, strike and die.
    EXPECT_FALSE(u->standAnimations.empty());
    EXPECT_FALSE(u->runAnimations.empty());
    EXPECT_FALSE(u->attackAnimations.empty());
    EXPECT_FALSE(u->deathAnimations.empty());
    // Blows land on a "Hit" event of every attack.
    for (const std::string& a : u->attackAnimations) {
      const auto& anim = rig->FindAnimation(a);
      // An unknown name was already reported by the loop above; skipping it avoids reading events
      // through a null pointer.
      if (!anim) continue;
      bool hit = false;
      // Other events may share the animation; one "Hit" among them is enough.
      for (const auto& e : anim->events()) hit = hit || e.name == "Hit";
      EXPECT_TRUE(hit) << "attack '" << a << "' has no Hit event";
    }
  }
}

TEST_F(BattleDataTest, EquipmentNamesAreAttachmentsOfTheirSlots) {
  for (const FieldedType& f : kFieldedTypes) {
    if (!*f.rig) continue;
    SCOPED_TRACE(UnitTypeName(f.type));
    Unit* u = Unit::GetUnitData(f.type);
    ASSERT_NE(u, nullptr);
    std::shared_ptr<const eng::SkeletonData> rig = eng::SkeletonData::Find(f.rig);
    ASSERT_NE(rig, nullptr);
    // Giants wear their helmet in a slot with a different name. The formation group decides this,
    // not the unit type, so any type grouped with the giants is held to the giant slot.
    const std::string helmSlot = u->formationGroup == GroupKind::GIANTS ? Unit::GIANT_SLOT_HELMET : Unit::SLOT_HELMET;
    // The two star pictures on "root" are demanded of every rig, whatever equipment its template
    // names.
    const std::pair<std::string, std::string> slots[] = {{Unit::SLOT_ARROW, u->slot_arrow1},
                                                         {Unit::SLOT_WEAPON, u->slot_weapon},
                                                         {Unit::SLOT_BAG, u->slot_bag},
                                                         {Unit::SLOT_QUIVER, u->slot_quiver},
                                                         {helmSlot, u->slot_helm},
                                                         {"root", "Starwdropshadow"},
                                                         {"root", "StarEnemy"}};
    for (const auto& [slot, attachment] : slots) {
      // An empty name means the template wears nothing in that slot.
      if (attachment.empty()) continue;
      // A negative index means there is no such slot. ASSERT ends the whole test here because the
      // lookup below needs a valid index.
      const int index = rig->FindSlotIndex(slot);
      ASSERT_GE(index, 0) << "no slot " << slot;
      // The lookup goes by slot and name together, so an attachment that exists in the rig but
      // under another slot still fails.
      EXPECT_NE(rig->defaultSkin()->Find(index, attachment), nullptr)
          << "slot " << slot << " cannot wear '" << attachment << "'";
    }
  }
}

TEST_F(BattleDataTest, UnitTemplatesCarryTheCollidersTheBattleUses) {
  for (const FieldedType& f : kFieldedTypes) {
    SCOPED_TRACE(UnitTypeName(f.type));
    eng::GameObject* t = GamePool::GetUnitPrefab(f.type);
    ASSERT_NE(t, nullptr);
    // Any collider shape will do on the root, since the base class is asked for; the health bar
    // needs a box in particular.
    EXPECT_NE(t->GetComponent<eng::Collider2D>(), nullptr) << "no collider on the unit root";
    EXPECT_NE(t->GetComponentInChildren<eng::BoxCollider2D>(true), nullptr) << "no box to place the health bar";
    // Projectiles take the unit from the parent of the trigger they enter.
    bool hitBox = false;
    // Only direct children are searched: for a trigger nested deeper, the parent would be some
    // inner object and not the unit.
    for (eng::Transform* child : t->transform()->children())
      if (auto* c = child->gameObject()->GetComponent<eng::Collider2D>(); c && c->isTrigger()) hitBox = true;
    EXPECT_TRUE(hitBox) << "no trigger collider on a direct child";
    // Structures stay where they are put, so a rigid body is required only of types with a rig.
    if (*f.rig) {
      auto* rb = t->GetComponent<eng::Rigidbody2D>();
      ASSERT_NE(rb, nullptr);
      EXPECT_EQ(rb->gravityScale(), 0) << "units must not fall off the field";
      // With rotation free, an off-centre push could tip the unit over.
      EXPECT_TRUE(rb->freezeRotation());
    }
  }
}

// Units never need each other: no collider of one template may meet a collider of another (or
// of its own), so a crowd makes no physics contacts, while a projectile's collider with the
// default bits still finds every hit box.
TEST_F(BattleDataTest, UnitCollidersMeetProjectilesButNeverOtherUnits) {
  std::vector<eng::Collider2D*> all;
  for (const FieldedType& f : kFieldedTypes) {
    eng::GameObject* t = GamePool::GetUnitPrefab(f.type);
    ASSERT_NE(t, nullptr) << UnitTypeName(f.type);
    // Colliders on the root and below it are gathered alike, because any one of them could cause a
    // contact.
    for (eng::Collider2D* c : t->GetComponentsInChildren<eng::Collider2D>(true)) all.push_back(c);
  }
  eng::GameObject* projectile = eng::GameObject::Create("Projectile");
  // The probe's collision bits are left as created, which is what makes it stand for a projectile
  // with default settings.
  auto* probe = projectile->AddComponent<eng::CircleCollider2D>();
  for (eng::Collider2D* a : all) {
    // Both loops run over the full list, so each pair is tried in both directions and each
    // collider also against itself. The latter stands for two units of the same type: three
    // colliders give nine checks, not three.
    for (eng::Collider2D* b : all)
      EXPECT_FALSE(a->Meets(*b)) << a->gameObject()->name() << " meets " << b->gameObject()->name();
    // Only triggers serve as hit boxes, so the solid colliders are not required to meet the
    // projectile.
    if (a->isTrigger()) {
      EXPECT_TRUE(probe->Meets(*a)) << a->gameObject()->name() << " hides from projectiles";
    }
  }
}

// A unit running at full force settles at runPower / (mass * runningDrag): units must cross
// the field in a sensible time, and the heavy ones be the slow ones.
TEST_F(BattleDataTest, RunningSpeedsSuitTheField) {
  // The limits are in field units per second. On a field about 50 long, a swordsman at the lower
  // limit of 1.5 needs some 33 seconds to cross and a giant at 0.6 some 83.
  struct Case {
    UnitType type;
    float minSpeed, maxSpeed;
  };
  // The ranges overlap, so each type is held to its own limits and no strict order between types
  // is enforced. Changing a template's power, mass or drag moves its speed within them.
  const Case cases[] = {{UnitType::SWORDSMAN, 1.5f, 3}, {UnitType::MINER, 1.3f, 3}, {UnitType::ARCHER, 1.3f, 3},
                        {UnitType::SPEARMAN, 1.2f, 2.5f}, {UnitType::WIZARD, 1.1f, 2.5f}, {UnitType::GIANT, 0.6f, 1.6f},
                        {UnitType::MINION, 1.5f, 3.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnitTypeName(c.type));
    Unit* u = Unit::GetUnitData(c.type);
    ASSERT_NE(u, nullptr);
    auto* rb = u->GetComponent<eng::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    // With made-up numbers: power 20, mass 2 and drag 5 settle at 20 / (2 · 5) = 2. Doubling the
    // mass halves the speed unless the power is raised with it.
    const float speed = u->runPower / (rb->mass() * u->runningDrag);
    EXPECT_GE(speed, c.minSpeed);
    EXPECT_LE(speed, c.maxSpeed);
    EXPECT_GT(u->staticDrag, u->runningDrag) << "a unit that stopped running must come to rest";
  }
}

// The pooled effects the battle core asks for by name, and how long each may take to finish.
struct EffectCase {
  const char* name;
  float maxSeconds;
};
// Each name must match a template in data/Effects exactly. The time is an upper limit that
// includes the whole effect, so lengthening an effect may require raising it here.
const EffectCase kEffects[] = {{"UnitSelect", 2},   {"HealthTick", 2},  {"Blood", 2},        {"SnowFlake", 3},
                               {"BlockTick", 2},    {"StatueHurt", 3},  {"GoldIncome", 3},   {"GoldIncomeSash", 3},
                               {"Mine Spark", 2},   {"Gold Drop Off", 2}, {"GroundCrack", 5}, {"LazerBeam", 4}};

TEST_F(BattleDataTest, EffectsAreRegisteredAndReturnToThePoolWhenFinished) {
  // The scene loads with a time scale of 0 and this test does not start the match, so the clock is
  // set running by hand.
  eng::Time::set_timeScale(1);
  // The statues' income would take income effects from the same pools meanwhile.
  for (Team* t : {Friendly(), Enemy()}) t->statue->isPassiveIncomeEnabled = false;
  for (const EffectCase& e : kEffects) {
    SCOPED_TRACE(e.name);
    ASSERT_NE(GamePool::GetEffectPrefab(e.name), nullptr) << "no effect template of that name in data/Effects";
    eng::GameObject* fx = GamePool::GetEffect(e.name);
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->activeSelf());
    int frames = 0;
    // Seconds become a number of steps: if kDt were 0.02, a limit of 2 s would allow about 100.
    // The bound makes an effect that does not end fail the test and not hang it.
    const int limit = static_cast<int>(e.maxSeconds / kDt);
    while (fx->activeSelf() && frames < limit) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(fx->activeSelf()) << "still showing after " << e.maxSeconds << " s";
    // At least four steps must pass, which catches an effect that switches itself off almost at
    // once.
    EXPECT_GT(frames, 3) << "gone before it could be seen";
    // Back in the pool: the next request hands the same object out again, playing afresh.
    eng::GameObject* again = GamePool::GetEffect(e.name);
    // The same pointer proves that finishing returned the object to the pool; a fresh copy would
    // mean that every use adds another object.
    EXPECT_EQ(again, fx);
    // Timers or flags left over from the first run would end the second within these few steps.
    Step(3);
    EXPECT_TRUE(again->activeSelf()) << "a reused effect ends at once";
    // Switched off by hand, so the replay does not run on while the next effects are timed.
    again->SetActive(false);
  }
}

// Every key the battle core and the units request, with its variants.
TEST_F(BattleDataTest, EverySoundKeyHasClips) {
  SoundManager::Init();
  // The manager is read only after a step, which gives it a frame to come up. The two ASSERTs
  // below then stop early, as otherwise every key would be reported for one common cause.
  Step();
  ASSERT_NE(SoundManager::instance, nullptr) << "Prefab/SoundManager did not make a manager";
  ASSERT_TRUE(SoundManager::hasLoaded);
  const char* keys[] = {
      "Attack", "Defend", "ManTheFort", "UnitCreate", "UnitBuild-Cancel", "UnitSelected", "Error", "SpellActivate",
      "StatueDestroy", "BarricadeDestroy", "ImpactFlesh", "ImpactShield", "ArrowImpact", "DrawBow", "ShootBow",
      "ArrowVolley", "CashGold", "MinerGoldRush", "Rage", "SpearmanMadness", "SummonElite", "GoldenSpearman",
      "StatueTurret", "SpawnMinion", "SummonMinion", "stun", "FootstepGiant", "FootstepBossGiant", "GiantThump",
      "giant-earthquake", "GiantBossLaugh", "GiantBossDeath", "GiantStatueBreak", "DeadsRiseDirt", "DeadsWalking",
      "Thunder", "Eliminate", "ScrollOpen", "Star_Lands", "Get_a_Star", "Star_Chest_Full", "Open_Chest_key_turn",
      "Open_Chest_After_Open", "pop_sparkle", "BUTTON_Spring_Press_mono", "GemsCreate", "GemsDestroy", "GemDestroy",
      "FootstepGrass", "PickAxe", "ImpactStone", "StrikeShield", "ArmoryUpgrade", "ArmoryUpgradeMax"};
  // A set, so a key that is both listed here and named by several units is checked once.
  std::set<std::string> wanted(std::begin(keys), std::end(keys));
  // The units' own sound fields.
  for (const FieldedType& f : kFieldedTypes) {
    Unit* u = Unit::GetUnitData(f.type);
    ASSERT_NE(u, nullptr);
    // An empty field means the unit has no sound of that kind; the others join the fixed keys.
    for (const std::string* k : {&u->spawnSound, &u->deathSound, &u->headShotDeathSound, &u->painSound,
                                 &u->impactSound, &u->strikeSound, &u->blockSound})
      if (!k->empty()) wanted.insert(*k);
  }
  for (const std::string& k : wanted) {
    // find() leaves the map untouched, while operator[] would file an empty entry under every
    // unknown key in the shared manager.
    auto it = SoundManager::instance->clips.find(k);
    EXPECT_TRUE(it != SoundManager::instance->clips.end() && !it->second.empty()) << "no clip filed under '" << k << "'";
    if (it == SoundManager::instance->clips.end()) continue;
    for (const auto& clip : it->second) EXPECT_GT(clip->length(), 0) << clip->name();
  }
  // Some keys come in several variants.
  EXPECT_GE(SoundManager::instance->clips["Pain"].size(), 2u);
  // operator[] is harmless here: an unknown key yields an empty list, whose size of 0 fails the
  // check.
  EXPECT_GE(SoundManager::instance->clips["FootstepGrass"].size(), 2u);
}

// The sound manager's groups and the battle music play through the shipped mixer.
TEST_F(BattleDataTest, SoundsAndMusicPlayThroughTheMixersGroups) {
  SoundManager::Init();
  Step();
  ASSERT_NE(SoundManager::instance, nullptr);
  using Group = SoundManager::MixerGroup;
  // Every group is named one by one, so a new value of MixerGroup has to be added here as well.
  for (Group g : {Group::UI, Group::DEFAULT, Group::DUCK1, Group::DUCK2, Group::DUCK3})
    EXPECT_NE(SoundManager::instance->GetMixerGroup(g), nullptr) << "group " << static_cast<int>(g);
  // Each pointer is asserted before the next line reads through it.
  ASSERT_NE(Controller()->backgroundMusic, nullptr);
  ASSERT_NE(Controller()->backgroundMusic->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(Controller()->backgroundMusic->outputAudioMixerGroup()->name(), "Music");
}

TEST_F(BattleDataTest, TheHealthBarTemplateHasItsFillAndIcons) {
  // This inspects the loaded template itself; no unit or health bar is created.
  eng::GameObject* t = eng::Resources::Load("Prefab/HealthBarCanvas");
  ASSERT_NE(t, nullptr);
  auto* canvas = t->GetComponent<eng::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), eng::RenderMode::WorldSpace);
  auto* bar = t->GetComponent<HealthBar>();
  ASSERT_NE(bar, nullptr) << "units keep the HealthBar of the template's root";
  ASSERT_NE(bar->bar, nullptr);
  EXPECT_EQ(bar->bar->type(), eng::Image::Type::Filled);
  EXPECT_NE(bar->statusIndicator, nullptr);
  // With equal colours the bar could not tell good health from bad.
  EXPECT_NE(bar->goodColor, bar->badColor);
  // Only the presence of a name is checked, not whether a picture of that name exists.
  for (const std::string* icon : {&bar->poison, &bar->slow, &bar->burn}) EXPECT_FALSE(icon->empty());
}

TEST_F(BattleDataTest, TheDifficultyModifiersComeFromTheirPrefab) {
  struct Case {
    Difficulty difficulty;
    DifficultyModifiers expected;
  };
  const Case cases[] = {{Difficulty::NORMAL, {1, 1, 1, 0}},
                        {Difficulty::HARD, {1.4f, 1.25f, 0.9f, 1}},
                        {Difficulty::INSANE, {1.9f, 1.6f, 0.8f, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(DifficultyName(c.difficulty));
    // The getter takes no argument and answers for the current difficulty, so it has to be set
    // first in every row.
    CampaignData::SetDifficulty(c.difficulty);
    DifficultyModifiers m = CampaignData::GetDifficultyModifier();
    // The three factors are fractions and are compared with rounding tolerance; the miner count is
    // whole and must match exactly.
    EXPECT_FLOAT_EQ(m.health, c.expected.health);
    EXPECT_FLOAT_EQ(m.damage, c.expected.damage);
    EXPECT_FLOAT_EQ(m.unitCost, c.expected.unitCost);
    EXPECT_EQ(m.extraMiners, c.expected.extraMiners);
  }
}

TEST_F(BattleDataTest, TheMineTemplateShrinksItsOreAndStarsExist) {
  eng::GameObject* mine = eng::Resources::Load("Prefab/Mine");
  ASSERT_NE(mine, nullptr);
  Mine* m = mine->GetComponent<Mine>();
  ASSERT_NE(m, nullptr);
  EXPECT_GT(m->gold, 0);
  // These references are set in the data and not in code, so renaming or removing a child of the
  // prefab can leave them null without any build error.
  EXPECT_NE(m->goldToScale, nullptr);
  EXPECT_NE(m->rocksSprite, nullptr);
  EXPECT_NE(m->goldSprite, nullptr);
  for (const char* path : {"Prefab/FriendStar", "Prefab/EnemyStar", "Prefab/Wall", "Prefab/SoundManager"})
    EXPECT_NE(eng::Resources::Load(path), nullptr) << path;
}

}  // namespace
}  // namespace game::testing
