/*
 * Runs a mage that stuns enemies in front of it and summons minions. Each spell has two steps:
 * CastStun or CastSummon checks the cooldown, starts the animation and notes the time, then Hit
 * uses hitAnimation to choose StunOpponents or SpawnMinion. Minions are remembered by reference
 * and id, and PruneMinions drops those that no longer count, on each frame and before each summon
 * check. Init restores the template's numbers and empties the lists, because a pooled mage lives
 * more than once.
 */
#include "game/units/wizard.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/ai/mage_ai.h"
#include "game/core/barricade.h"
#include "game/core/campaign_progress.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/spells/battlefield_effects.h"
#include "game/units/skin_attachment.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }

// The pooled effect placed at a point, when its template exists (a missing one is logged).
eng::GameObject* EffectAt(const std::string& name, eng::Vector3 at) {
  eng::GameObject* fx = GamePool::GetEffect(name);
  if (fx) fx->transform()->set_position(at);
  return fx;
}
}  // namespace

void Wizard::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.Read("stunAnimation", stunAnimation);
  r.Read("summonAnimation", summonAnimation);
  r.ReadInRange("stunDuration", stunDuration, 0.f, 60.f);
  r.ReadInRange("stunDamage", stunDamage, 0.f, 100000.f);
  r.ReadInRange("stunUpgradePercentagePerLevel", stunUpgradePercentagePerLevel, 0.f, 10.f);
  r.ReadInRange("extraMinionPerUpgradeLevel", extraMinionPerUpgradeLevel, 0, MAX_SPAWNED_MINIONS);
  r.Read("userControlledDragMultiplier", userControlledDragMultiplier);
  r.Read("userControlledCooldownMultiplier", userControlledCooldownMultiplier);
}

// ---- life cycle -----------------------------------------------------------------------------

void Wizard::Init(Team* t) {
  // Saved on the first life and restored on later ones, before Unit::Init reads the unit's values.
  if (!initialised) {
    baseStunDuration = stunDuration;
    baseMaxHealth = maxHealth;
  } else {
    stunDuration = baseStunDuration;
    maxHealth = baseMaxHealth;
  }

  Unit::Init(t);
  ai.reset(new MageAi(this));
  // A pooled mage starts its life without the minions of the last one.
  minions.clear();
  deadMinions.clear();
  stunTargets.clear();

  if (IsFriendlyTeam(t)) {
    const int summonLevel = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::WIZARD_SUMMON);
    // With 1 extra minion per level, summon level 2 allows two more than the minimum.
    maxMinions = MIN_SPAWNED_MINIONS + extraMinionPerUpgradeLevel * summonLevel;
  } else {
    // The other side's limit ignores upgrades: one below the maximum on NORMAL, the full maximum
    // on any other difficulty.
    maxMinions = CampaignProgress::Current().difficulty() != Difficulty::NORMAL ? MAX_SPAWNED_MINIONS
                                                                                : MAX_SPAWNED_MINIONS - 1;
  }
}

void Wizard::OnFrame() {
  Unit::OnFrame();
  PruneMinions();
}

// Works in two passes, since erasing from minions while looping over it would break the loop.
// deadMinions is only a scratch list and is empty again on return.
void Wizard::PruneMinions() {
  const Team* own = GetTeam();
  for (const SummonedMinion& m : minions) {
    // Units are pooled, so a live reference may already point to a new life of the same object.
    // The id noted at the summon tells the two apart. A minion that has left this mage's team is
    // dropped too, and without a team all of them are.
    const Unit* u = m.unit.get();
    if (!u || !u->gameObject()->activeInHierarchy() || u->IsDead() || u->id != m.id || !own || !own->IsMember(u))
      deadMinions.push_back(m);
  }
  if (deadMinions.empty()) return;
  std::erase_if(minions, [&](const SummonedMinion& m) {
    // Reference and id must both match, so a newer entry for the same reused unit stays in the
    // list.
    return std::any_of(deadMinions.begin(), deadMinions.end(),
                       [&](const SummonedMinion& d) { return d.unit == m.unit && d.id == m.id; });
  });
  deadMinions.clear();
}

// ---- state ----------------------------------------------------------------------------------

bool Wizard::TrackIs(const std::string& animation, float fraction) const {
  // True while the named animation plays on track 0 and is short of the given share of its length.
  // An empty name never matches, so a spell without an animation is never seen as running.
  eng::TrackEntry* e = CurrentEntry(0);
  return e && !animation.empty() && e->animation().name() == animation &&
         e->animationTime() < fraction * e->animationEnd();
}

bool Wizard::IsAttacking(bool /*early*/) {
  eng::TrackEntry* e = CurrentEntry(0);
  if (!e) return false;
  // Ordinary attacks count for 80 % of their animation, the two spells for 90 %.
  if (IsOneOf(attackAnimations, e->animation().name()) && e->animationTime() < 0.8f * e->animationEnd()) return true;
  return TrackIs(stunAnimation, 0.9f) || TrackIs(summonAnimation, 0.9f);
}

bool Wizard::CanAttack() { return !IsDead() && !IsAttacking(true) && !IsStunned() && !beingReaped; }

bool Wizard::CanSummon() {
  // Stale entries never hold a place.
  PruneMinions();
  return static_cast<int>(minions.size()) < maxMinions && !IsAttacking(false) && !IsDead() && !IsStunned();
}

// The multiplier applies only while this unit is selected, so selecting or leaving a mage changes
// a wait that is already running.
float Wizard::SummonCooldownSeconds() const {
  return (IsTeamSelected() ? userControlledCooldownMultiplier : 1.f) * static_cast<float>(SUMMON_COOLDOWN);
}

// The share of the wait that has passed: 0 right after a cast, 0.5 halfway, held at 1 from then
// on.
float Wizard::StunCooldown() const {
  return eng::Mathf::Clamp01((Now() - lastStunCast) / static_cast<float>(STUN_COOLDOWN));
}

float Wizard::SummonCooldown() const { return eng::Mathf::Clamp01((Now() - lastSummonCast) / SummonCooldownSeconds()); }

// ---- casting --------------------------------------------------------------------------------

void Wizard::Attack() {
  // CastStun makes the same checks, but they are needed here as well: without them a refused cast
  // would still turn the mage toward its target.
  if (!CanAttack() || !(Now() - lastStunCast > static_cast<float>(STUN_COOLDOWN))) return;
  CastStun();
  const Unit* t = ai ? ai->target.get() : nullptr;
  // Under player control the facing is left alone; otherwise the mage turns to the AI's target, so
  // the blast goes to that side.
  if (t && !IsUserControlled()) directionFacing = eng::Mathf::Sign(t->x() - x());
}

void Wizard::CastStun() {
  if (!(Now() - lastStunCast > static_cast<float>(STUN_COOLDOWN)) || !CanAttack()) return;
  PlayAnimation(stunAnimation, false);
  // The wait starts with the animation and not with the blast, so a cast cut short has still used
  // it up.
  lastStunCast = Now();
}

void Wizard::CastSummon() {
  // The time is checked first, so the minion list is pruned here only once the wait is over.
  if (!(Now() - lastSummonCast > SummonCooldownSeconds()) || !CanSummon()) return;
  SoundManager::PlayRandomSound("SummonMinion", transform()->position(), 0.6f, true, 200,
                                SoundManager::MixerGroup::DUCK2);
  PlayAnimation(summonAnimation, false);
  lastSummonCast = Now();
}

void Wizard::Hit() {
  // The animation the event came from: a blast of the same pass that knocked this mage down
  // does not take back its own blast or summon.
  const std::string& name = hitAnimation;
  if (!stunAnimation.empty() && name == stunAnimation)
    StunOpponents();
  else if (!summonAnimation.empty() && name == summonAnimation)
    SpawnMinion();
}

// With a stunDamage of 50 and 0.2 per level, level 3 gives 50 + 50 * 0.2 * 3 = 80.
float Wizard::StunDamageNow() const {
  // The player's upgrade level, for the mages of both sides.
  const auto level = static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::WIZARD_STUN));
  // The selected mage's multiplier is applied by Damage, once, as for every blow it deals.
  return stunDamage + stunDamage * stunUpgradePercentagePerLevel * level;
}

// Gathers the targets first and deals the damage afterwards. Opposing units in range on the facing
// side are pushed, stunned and listed; barricades there are only listed. Then everything listed
// takes the same damage.
void Wizard::StunOpponents() {
  stunTargets.clear();
  const eng::Vector3 me = transform()->position();
  SoundManager::PlayRandomSound("stun", me, 1, false, 200, SoundManager::MixerGroup::DUCK2);

  // The middle of the battlefield serves as both y and z, so the effects appear on the centre
  // line, 4 units ahead, whatever lane the mage stands in.
  constexpr float m = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;
  const eng::Vector3 p{me.x + 4 * directionFacing, m, m};
  EffectAt("WizardStun", p);
  if (eng::GameObject* scorch = EffectAt("ExplosionGroundScorch", p))
    if (auto* mark = scorch->GetComponentInChildren<ExplosionScorch>(true)) mark->transform()->set_position(p);

  const auto onFacingSide = [&](const Unit* u) { return eng::Mathf::Sign(u->x() - me.x) == directionFacing; };
  Team* own = GetTeam();
  if (Team* foe = own ? own->opposingTeam : nullptr) {
    int taken = 0;
    for (const auto& ref : foe->units) {
      Unit* u = ref.get();
      if (!u || !(eng::Vector3::Distance(u->transform()->position(), me) < attackRange) || !onFacingSide(u)) continue;
      // Tested after range and side, so only units that are really hit use up the limit. Which
      // ones are taken follows the order of the team's list, not their distance.
      if (taken >= STUN_TARGET_LIMIT) break;
      // A falling unit, or one without a body, gets no push but is still stunned and takes a place
      // in the limit.
      if (!u->IsFalling() && u->rigidbody2d) {
        const float r = eng::Random::value();
        // The random part spreads the push: r = 0 gives 4 times attackPushPower, r = 0.4 gives 6
        // times and r = 1 gives 9 times.
        const float push = attackPushPower * 2 * (2 + 2.5f * r);
        u->rigidbody2d->AddForce({push * eng::Mathf::Sign(u->x() - me.x), 0});
      }
      u->Stun(stunDuration, true);
      stunTargets.emplace_back(u);
      ++taken;
    }
  }
  // Barricades do not count toward the limit and are neither pushed nor stunned.
  if (GameController* gc = GameController::instance)
    for (const auto& ref : gc->barricades)
      if (Unit* b = ref.get();
          b && eng::Vector3::Distance(b->transform()->position(), me) < attackRange && onFacingSide(b))
        stunTargets.emplace_back(b);

  const float d = StunDamageNow();
  const float ownDirection = own ? static_cast<float>(own->direction) : 1.f;
  // Damage may kill and so change the lists; the targets are already taken.
  const std::vector<eng::Ref<Unit>> targets = stunTargets;
  for (const auto& ref : targets) {
    Unit* t = ref.get();
    // A target that is gone by its turn is passed over.
    if (!t) continue;
    // The blow points away from the mage when the target has a body. Otherwise the target's team
    // direction is used, and this value stays only if it has no team either.
    float dir = ownDirection;
    if (t->rigidbody2d)
      dir = eng::Mathf::Sign(t->rigidbody2d->position().x - me.x);
    else if (const Team* tt = t->GetTeam())
      dir = eng::Mathf::Sign(static_cast<float>(tt->direction));
    // The blast is never a headshot, but it may be blocked.
    t->Damage(d, dir, this, false, true, DamageKind::NORMAL);
  }
}

void Wizard::SpawnMinion() {
  // Taken before the minion exists, so a failed spawn has to switch it off again. The summon's
  // wait stays spent in that case, as CastSummon has already noted the time.
  eng::GameObject* fx = GamePool::GetEffect("SpawnMinion");
  Team* own = GetTeam();
  Unit* minion = own ? own->Spawn(UnitType::MINION, true) : nullptr;
  if (!minion) {
    if (fx) fx->SetActive(false);  // nothing to show it on
    return;
  }
  // The minion appears one unit ahead in the team's direction, which need not be the way the mage
  // faces.
  minion->SetPosition(transform()->position() + eng::Vector3{static_cast<float>(own->direction), 0, 0});
  // The body is moved along with the transform so that physics starts from the same place.
  if (eng::Rigidbody2D* rb = minion->rigidbody2d.get()) rb->set_position({minion->x(), minion->y()});
  if (fx) {
    // Centred on the minion's collider if it has one, and one unit less in z than the mage's
    // renderer.
    const eng::Vector3 c = minion->collider2d ? minion->collider2d->bounds().center : minion->transform()->position();
    const float z = skeletonRenderer ? skeletonRenderer->transform()->position().z : transform()->position().z;
    fx->transform()->set_position({c.x, c.y, z - 1});
  }
  // The id is stored with the reference because PruneMinions needs it to notice a reused unit.
  minions.push_back({minion, minion->id});
  SoundManager::PlayRandomSound("SpawnMinion", transform()->position(), 0.5f, true, 200,
                                SoundManager::MixerGroup::DUCK2);
}

// ---- movement -------------------------------------------------------------------------------

void Wizard::UpdateDrag() {
  // The first matching case wins: falling, stunned, standing, blocking, then running. A mage
  // counts as running for 0.1 seconds after its last run step and gets staticDrag from then on.
  float drag;
  if (IsFalling()) {
    eng::TrackEntry* body = CurrentEntry(0);
    drag = body && body->animationTime() < 0.8f ? 0.f : 4.f;
  } else if (IsStunned()) {
    drag = runningDrag;
  } else if (Now() - lastRunTime >= 0.1f) {
    drag = staticDrag;  // a mage has no stopping drag
  } else if (IsBlocking() && blockingDrag != 0) {
    drag = blockingDrag;
  } else {
    // The multiplier changes only the running drag, and only while the mage is selected.
    drag = IsTeamSelected() ? runningDrag * userControlledDragMultiplier : runningDrag;
  }
  SetDrag(drag);
}

// ---- skins ----------------------------------------------------------------------------------

void Wizard::SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& s, int level) {
  // Both pieces are shown at the one level given, unlike in the campaign, where each follows its
  // own upgrade.
  SetSlot(graphic, SLOT_HELMET, SkinAttachment(Skin::SkinUnit::WIZARD, s.name, SLOT_HELMET, level).value_or(""));
  SetSlot(graphic, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::WIZARD, s.name, SLOT_WEAPON, level).value_or(""));
}

void Wizard::SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) {
  const Skin s = GetCurrentSkin();
  // Without a skin the slots keep what they have.
  if (s.IsNone()) return;
  // The hat shows the summon upgrade, the staff the stun upgrade.
  const int summon = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::WIZARD_SUMMON);
  const int stun = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::WIZARD_STUN);
  SetSlot(renderer, SLOT_HELMET, SkinAttachment(Skin::SkinUnit::WIZARD, s.name, SLOT_HELMET, summon).value_or(""));
  SetSlot(renderer, SLOT_WEAPON, SkinAttachment(Skin::SkinUnit::WIZARD, s.name, SLOT_WEAPON, stun).value_or(""));
}

}  // namespace game
