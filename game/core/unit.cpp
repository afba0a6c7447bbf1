// Unit life cycle: editor fields, Init from the pool, death and removal, spawn modifiers,
// skins and slots, the selection star and the health bar.
#include "game/core/unit.h"

#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_error.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "game/ai/unit_ai.h"
#include "game/core/data_limits.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/health_bar.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/user_interface.h"
#include "game/core/unit_overrides.h"
#include "game/core/store_services.h"

namespace game {

namespace {
constexpr const char* kHealthBarTemplate = "Prefab/HealthBarCanvas";
constexpr float kHealthBarScale = 0.37f;
constexpr const char* kFriendlyStar = "Starwdropshadow";
constexpr const char* kEnemyStar = "StarEnemy";

float Now() { return eng::Time::time(); }

// Falls back to the origin when there is no main camera, so callers need no null check.
eng::Vector3 CameraPosition() {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->transform()->position() : eng::Vector3{};
}
}  // namespace

Unit::Unit() = default;
Unit::Unit(const Unit& other) = default;
Unit::~Unit() = default;

void Unit::ReadFields(eng::FieldReader& r) {
  r.Read("zombie", zombie);
  // Kept so that ApplySlot can name the data file when an attachment is missing.
  templateFile = r.file();
  // Cost, build time and population are the fields read with limits; the other numbers are taken
  // as the file gives them.
  r.ReadInRange("cost", cost, 0, kMaxGoldAmount);
  r.ReadInRange("buildTime", buildTime, 0, 3600);
  r.ReadInRange("population", population, 0, 1000);
  r.ReadEnum("formationGroup", formationGroup, GroupKindNames());
  r.Read("userControlledDamageMultiplier", userControlledDamageMultiplier);
  r.ReadRef("skeletonAnimation", skeletonAnimation);
  r.Read("directionFacing", directionFacing);
  r.Read("intendedFacing", intendedFacing);
  r.Read("attackRange", attackRange);
  r.Read("attackRangeSecondLine", attackRangeSecondLine);
  r.Read("health", health);
  r.Read("enemySkin", enemySkin);
  r.Read("skin", skin);
  r.Read("attackPushPower", attackPushPower);
  r.Read("attackDamage", attackDamage);
  r.Read("maxHealth", maxHealth);
  r.Read("runModifier", runModifier);
  r.Read("runOverrideModifier", runOverrideModifier);
  r.Read("runAnimations", runAnimations);
  r.Read("runWhileBlockingAnimations", runWhileBlockingAnimations);
  r.Read("standAnimations", standAnimations);
  r.Read("standWhileBlockingAnimations", standWhileBlockingAnimations);
  r.Read("attackAnimations", attackAnimations);
  r.Read("attackAnimationsSecondLine", attackAnimationsSecondLine);
  r.Read("attackWhileBlockingAnimations", attackWhileBlockingAnimations);
  r.Read("deathAnimations", deathAnimations);
  r.Read("headShotDeathAnimations", headShotDeathAnimations);
  r.Read("headShotFrontDeathAnimation", headShotFrontDeathAnimation);
  r.Read("headShotSpearDeathAnimations", headShotSpearDeathAnimations);
  r.Read("headShotSpearFrontDeathAnimation", headShotSpearFrontDeathAnimation);
  r.Read("blockAnimations", blockAnimations);
  r.Read("idleAnimations", idleAnimations);
  r.Read("fallAnimations", fallAnimations);
  r.Read("stoppingDrag", stoppingDrag);
  r.Read("runningDrag", runningDrag);
  r.Read("blockingDrag", blockingDrag);
  r.Read("staticDrag", staticDrag);
  r.Read("idleAnimationChance", idleAnimationChance);
  r.Read("idleAnimationGapTime", idleAnimationGapTime);
  r.Read("unitSelectedAnimation", unitSelectedAnimation);
  // "type" names the component in a data file; the unit type is "unitType".
  r.ReadEnum("unitType", type, UnitTypeNames());
  r.ReadEnum("prefabType", prefabType, UnitTypeNames());
  r.Read("runPower", runPower);
  r.Read("slot_helm", slot_helm);
  r.Read("slot_weapon", slot_weapon);
  r.Read("slot_arrow1", slot_arrow1);
  r.Read("slot_bag", slot_bag);
  r.Read("slot_quiver", slot_quiver);
  r.Read("healthBarHeadOffset", healthBarHeadOffset);
  r.Read("headShotBonusDamage", headShotBonusDamage);
  r.Read("healthMutliplier", healthMutliplier);
  r.Read("damageMultiplier", damageMultiplier);
  r.Read("spawnSound", spawnSound);
  r.Read("deathSound", deathSound);
  r.Read("headShotDeathSound", headShotDeathSound);
  r.Read("painSound", painSound);
  r.Read("impactSound", impactSound);
  r.Read("strikeSound", strikeSound);
  r.Read("blockSound", blockSound);
  r.Read("neutralAnimationAfterBlocking", neutralAnimationAfterBlocking);
  r.Read("garrisonHealRate", garrisonHealRate);
  r.Read("garrisonTimePeriod", garrisonTimePeriod);
  r.Read("healthPercentageToSkirmishUntil", healthPercentageToSkirmishUntil);
  r.Read("healthBarShowTimeAfterChange", healthBarShowTimeAfterChange);
  r.Read("attackRangeMultiplier", attackRangeMultiplier);
  r.Read("poisonInterval", poisonInterval);
  r.Read("skinLevelOverride", skinLevelOverride);
  r.Read("isSelectable", isSelectable);
  r.Read("isBoss", isBoss);
  r.Read("attackSpeedModifier", attackSpeedModifier);
  r.Read("customAttackSpeedModifier", customAttackSpeedModifier);
}

void Unit::Start() { BuildRunArmsAnimation(); }

void Unit::Update() { OnFrame(); }

void Unit::FixedUpdate() { OnPhysicsStep(); }

// ---- creation and lookup --------------------------------------------------------------------

Unit* Unit::CreateUnit(Type t) {
  // A type without a template is logged and gives null here, before the pool is asked for an
  // instance. Callers must also expect null when the pool hands out nothing or the object has no
  // Unit.
  if (!GamePool::GetUnitPrefab(t)) {
    eng::LogError("no unit template for {}", UnitTypeName(t));
    return nullptr;
  }
  eng::GameObject* go = GamePool::GetUnit(t);
  return go ? go->GetComponent<Unit>() : nullptr;
}

// Returns the component on the shared template, not a pooled instance: a change made through this
// pointer changes the template itself.
Unit* Unit::GetUnitData(Type t) {
  eng::GameObject* go = GamePool::GetUnitPrefab(t);
  return go ? go->GetComponent<Unit>() : nullptr;
}

// ---- life cycle -----------------------------------------------------------------------------

void Unit::Init(Team* t) {
  // This block runs once in the life of a pooled instance: finding components, building the health
  // bar and capturing defaults. Everything after it runs at each spawn and must undo what the
  // previous life, and Kill above all, left behind.
  if (!initialised) {
    // A skeleton named in the data file wins; the search through the children, inactive ones
    // included, is only a fallback.
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<eng::SkeletonAnimation>(true);
    skeletonRenderer = skeletonAnimation;
    if (skeletonRenderer) skeletonRenderer->set_sortingLayerName("Stage");
    rigidbody2d = GetComponent<eng::Rigidbody2D>();
    if (!rigidbody2d) rigidbody2d = GetComponentInChildren<eng::Rigidbody2D>(true);
    collider2d = GetComponentInChildren<eng::Collider2D>(true);
    boxCollider2d = GetComponentInChildren<eng::BoxCollider2D>(true);
    if (skeletonRenderer) originalScale = skeletonRenderer->transform()->localScale();
    // Must come after the box collider is looked up, because the bar is placed by that collider's
    // bounds.
    CreateHealthBar();
    SetAnimationSpeed(1);
    hasBeenFrozen = false;
    slowed = false;
    lastHealthChangeTime = Now();
    // The captured flag travels with a copied Unit, so a copy of an already initialised unit keeps
    // the values captured first instead of taking its current, possibly modified ones.
    if (!spawnDefaults.captured) {
      spawnDefaults = {healthMutliplier,         damageMultiplier, runOverrideModifier,
                       customAttackSpeedModifier, transform()->localScale(),
                       isBoss,                    isSelectable,     skinLevelOverride,
                       true};
    }
  }
  SubscribeAnimationEvents();
  ResetPose();

  // A null team counts as not friendly: the unit then gets no store skin, no campaign slots and
  // the bar's bad colour.
  const bool friendly = t && t->IsFriendly();
  currentSkin = friendly ? StoreServices::CurrentSkin(type) : Skin::none();
  hasCurrentSkin = true;
  // The template's own attachments go on first, then the campaign's for the friendly side. In the
  // reverse order the template would overwrite what the player has equipped.
  SetSlots(skeletonAnimation.get());
  if (friendly) SetSlotsFromCampaignData(skeletonAnimation.get());

  team = t;
  health = maxHealth;
  // The skin's bonus raises current health but not maxHealth: a miner with maxHealth 100 starts at
  // 120. This needs currentSkin, so the skin has to be chosen earlier in Init.
  if (type == Type::MINER && currentSkin.hasExtraHealth) health = maxHealth * 1.2f;

  lastRunTime = Now();
  // A fresh AI for each spawn, so no decision or target held by the old one carries over into the
  // new life.
  ai.reset(new UnitAi(this));
  initialised = true;
  // Undoes the disabling done by Kill and RemoveWithoutKilling; without it a reused unit would get
  // no updates and its collider would stay off.
  set_enabled(true);
  if (collider2d) collider2d->set_enabled(true);
  poisonDamage = 0;
  slowed = false;
  beingReaped = false;

  SoundManager::PlayRandomSound(spawnSound, transform()->position(), 1.5f, false, 1, SoundManager::MixerGroup::DEFAULT);
  if (healthBar) healthBar->SetColor(friendly ? healthBar->goodColor : healthBar->badColor);
  // SetStar picks the star by team, and the pooled skeleton may still show one from its last life,
  // so it is cleared on every spawn.
  SetStar(false);
  SetRendererDepth();
}

// Takes the unit out of the battle at once but leaves the body lying: the team, star, health bar,
// collider and updates go now, the object itself 25 seconds later through Remove.
void Unit::Kill(bool headshot, int direction, bool bySpear) {
  slowed = false;
  slowStartTime = MINUS_INFINITY;
  if (Team* t = GetTeam()) t->RemoveUnit(this);
  SetStar(false);
  set_enabled(false);
  health = 0;
  if (healthBar) healthBar->Hide();
  if (collider2d) collider2d->set_enabled(false);
  // Track 1 lies over the base track; left running, it would keep moving bones on top of the death
  // animation.
  if (eng::AnimationState* st = GetAnimationState()) st->ClearTrack(1);
  // A unit killed while frozen has an animation speed of 0, and its death animation would not
  // advance without this reset.
  SetAnimationSpeed(1);
  hasBeenFrozen = false;
  SetDrag(staticDrag);

  // A spear kill takes the headshot sound even when it was no headshot, whereas the animation
  // choice below needs a headshot for its special cases. With no headshot sound set, the ordinary
  // death sound is used.
  const std::string& sound = (headshot || bySpear) && !headShotDeathSound.empty() ? headShotDeathSound : deathSound;
  SoundManager::PlayRandomSound(sound, transform()->position(), 1.5f, false, 100, SoundManager::MixerGroup::DUCK1);

  // Struck from behind: the unit faces the way the blow travels.
  const float s = direction == 1 ? -1.f : 1.f;
  eng::Skeleton* sk = GetSkeleton();
  // Example: a blow with direction 1 gives s = -1. A unit with scaleX 1 differs from that and
  // counts as struck from behind; one with scaleX -1 was facing the blow. Without a skeleton this
  // is false.
  const bool behind = sk && sk->scaleX != s;
  std::string death;
  if (headshot && bySpear && !headShotSpearDeathAnimations.empty())
    death = behind ? headShotSpearFrontDeathAnimation : RandomOf(headShotSpearDeathAnimations);
  else if (headshot)
    death = headShotDeathAnimations.empty() ? RandomOf(deathAnimations)
            : behind                        ? headShotFrontDeathAnimation
                                            : RandomOf(headShotDeathAnimations);
  else
    death = RandomOf(deathAnimations);
  // Units may have no death animation at all; the name is then empty and the current pose is left
  // alone.
  if (!death.empty()) PlayAnimation(death, false);

  Invoke([this] { HideSwoosh(); }, 0.5f, "HideSwoosh");
  // Both calls are named and delayed, so the body stays visible for a while with the component
  // already disabled.
  Invoke([this] { Remove(); }, 25.f, "Remove");
}

void Unit::Remove() { gameObject()->SetActive(false); }

// The immediate way out: the same withdrawal from team, star, bar and collider as in Kill, but
// with no sound, no death animation and no wait before the object is deactivated.
void Unit::RemoveWithoutKilling() {
  if (Team* t = GetTeam()) t->RemoveUnit(this);
  SetStar(false);
  set_enabled(false);
  health = 0;
  if (healthBar) healthBar->Hide();
  if (collider2d) collider2d->set_enabled(false);
  Remove();
}

void Unit::HideSwoosh() {
  eng::Skeleton* sk = GetSkeleton();
  // Not every skeleton has this slot, and setting an attachment on a missing one can throw, so the
  // slot is looked up first.
  if (!sk || !sk->FindSlot(swooshSlot)) return;
  sk->SetAttachment(swooshSlot, "");
}

// ---- modifiers ------------------------------------------------------------------------------

void Unit::SetMultipliers(float healthMultiplierValue, float damageMultiplierValue) {
  // Unlike the setters below, this takes 0 as a real value: both multipliers are replaced whatever
  // is passed.
  healthMutliplier = healthMultiplierValue;
  damageMultiplier = damageMultiplierValue;
}

void Unit::SetRunOverrideModifier(float v) {
  if (v != 0) runOverrideModifier = v;
}

void Unit::SetCustomAttackSpeedModifier(float v) {
  if (v != 0) customAttackSpeedModifier = v;
}

void Unit::SetScaleModifier(float scale) {
  if (scale == 0) return;
  const eng::Vector3 cur = transform()->localScale();
  // The scale replaces the current one rather than multiplying it, and the sign of x is kept
  // because a negative x mirrors the unit. Example: 1.5 on a unit with x scale -1 gives (-1.5,
  // 1.5, 1.5).
  transform()->set_localScale({scale * eng::Mathf::Sign(cur.x), scale, scale});
}

void Unit::ResetSpawnModifiers() {
  // Before the first Init nothing has been captured, and copying the struct's initial values would
  // overwrite what the data file set.
  if (!spawnDefaults.captured) return;
  healthMutliplier = spawnDefaults.healthMutliplier;
  damageMultiplier = spawnDefaults.damageMultiplier;
  runOverrideModifier = spawnDefaults.runOverrideModifier;
  customAttackSpeedModifier = spawnDefaults.customAttackSpeedModifier;
  transform()->set_localScale(spawnDefaults.scale);
  isBoss = spawnDefaults.isBoss;
  isSelectable = spawnDefaults.isSelectable;
  skinLevelOverride = spawnDefaults.skinLevelOverride;
}

// ---- look -----------------------------------------------------------------------------------

void Unit::SetSkin(const Skin& s, int level) {
  currentSkin = s;
  hasCurrentSkin = true;
  skinLevelOverride = level;
  // Only campaign slots are reapplied; in this base class that hook does nothing, so the visible
  // change comes from the types that override it.
  SetSlotsFromCampaignData(skeletonAnimation.get());
}

// Before the first Init or SetSkin there is no skin of the unit's own, so the store is asked by
// prefabType, while Init asks by type.
Skin Unit::GetCurrentSkin() const { return hasCurrentSkin ? currentSkin : StoreServices::CurrentSkin(prefabType); }

void Unit::SetSlots(eng::SkeletonAnimation* renderer) {
  SetSlot(renderer, SLOT_ARROW, slot_arrow1);
  SetSlot(renderer, SLOT_WEAPON, slot_weapon);
  SetSlot(renderer, SLOT_BAG, slot_bag);
  SetSlot(renderer, SLOT_QUIVER, slot_quiver);
  // Giants carry their helmet on a slot with a different name; SetCustomSlots has to make the same
  // distinction.
  SetSlot(renderer, formationGroup == GroupKind::GIANTS ? GIANT_SLOT_HELMET : SLOT_HELMET, slot_helm);
}

void Unit::SetCustomSlots(eng::SkeletonAnimation* renderer, const UnitOverrides& o) {
  // Empty entries are skipped by ApplySlot, so overrides that name only a weapon leave the arrow,
  // bag, quiver and helmet as they were.
  SetSlot(renderer, SLOT_ARROW, o.slot_arrow);
  SetSlot(renderer, SLOT_WEAPON, o.slot_weapon);
  SetSlot(renderer, SLOT_BAG, o.slot_bag);
  SetSlot(renderer, SLOT_QUIVER, o.slot_quiver);
  SetSlot(renderer, formationGroup == GroupKind::GIANTS ? GIANT_SLOT_HELMET : SLOT_HELMET, o.slot_helm);
}

void Unit::SetSlot(eng::SkeletonAnimation* renderer, const std::string& slotName, const std::string& attachment) {
  ApplySlot(renderer ? renderer->skeleton() : nullptr, slotName, attachment);
}

void Unit::SetSlot(eng::SkeletonGraphic* graphic, const std::string& slotName, const std::string& attachment) {
  ApplySlot(graphic ? graphic->skeleton() : nullptr, slotName, attachment);
}

void Unit::ApplySlot(eng::Skeleton* sk, const std::string& slotName, const std::string& attachment) {
  // Tested before the skeleton, so a unit with nothing to attach logs no error even when it has no
  // skeleton.
  if (attachment.empty()) return;
  if (!sk) {
    eng::LogError("Can't find skin: no skeleton for slot '{}' of {} ({})", slotName, gameObject()->name(), templateFile);
    return;
  }
  // A wrong name in a data file costs only this one attachment: the error is logged with the
  // object and its file, and the remaining slots are still set.
  try {
    sk->SetAttachment(slotName, attachment);
  } catch (const eng::SkeletonError& e) {
    eng::LogError("Can't find skin: {} ({} of {})", e.what(), gameObject()->name(), templateFile);
  }
}

void Unit::SetStar(bool show) {
  eng::Skeleton* sk = GetSkeleton();
  if (!sk || !sk->FindSlot(starSlot)) return;
  try {
    // The star depends on the team's direction through IsFriendly, so the team must be set before
    // a star is shown; a unit without a team gets the enemy star.
    sk->SetAttachment(starSlot, show ? (IsFriendly() ? kFriendlyStar : kEnemyStar) : "");
  } catch (const eng::SkeletonError& e) {
    eng::LogWarning("unit {}: no star to show: {}", gameObject()->name(), e.what());
  }
}

void Unit::SelectedUnit() {
  // Played at the camera instead of at the unit, so the selection sound does not depend on where
  // on the battlefield the unit stands.
  SoundManager::PlayRandomSound("UnitSelected", CameraPosition(), 1, false, 128, SoundManager::MixerGroup::DEFAULT);
  if (GamePool::GetEffectPrefab("UnitSelect")) {
    if (eng::GameObject* fx = GamePool::GetEffect("UnitSelect")) {
      fx->transform()->set_position(transform()->position());
      // Positioned first, then parented with its world position kept, so the effect starts on the
      // unit and moves along with it.
      fx->transform()->SetParent(transform(), true);
      fx->SetActive(true);
    }
  }
  // Only a standing unit plays its selection animation; a run, attack or block in progress is not
  // interrupted.
  if (IsInStandAnimation()) PlayAnimation(unitSelectedAnimation, false);
}

// ---- health bar -----------------------------------------------------------------------------

void Unit::CreateHealthBar() {
  // The template is shared by all units and loaded once; while loading fails, each new unit tries
  // again.
  if (!healthBarTemplate) healthBarTemplate = eng::Resources::Load(kHealthBarTemplate);
  eng::GameObject* tmpl = healthBarTemplate.get();
  if (!tmpl) return;  // logged by the loader
  eng::GameObject* go = eng::Instantiate(tmpl, gameObject(), false);
  eng::Vector3 at = transform()->position();
  if (boxCollider2d) {
    const eng::Bounds b = boxCollider2d->bounds();
    // Centred over the box and just above its top: a top edge at y 1.5 with the default offset
    // 0.08 puts the bar at 1.58. Without a box collider it sits at the unit's own position.
    at = {b.center.x, b.max().y + healthBarHeadOffset, 0};
  }
  go->transform()->set_position(at);
  go->transform()->set_localScale(go->transform()->localScale() * kHealthBarScale);
  healthBar = go->GetComponent<HealthBar>();
  if (!healthBar) healthBar = go->GetComponentInChildren<HealthBar>(true);
  if (healthBar)
    healthBar->Hide();
  else
    eng::LogError("{} carries no HealthBar", kHealthBarTemplate);
}

void Unit::UpdateHealthBar() {
  if (!UserInterface::instance || !healthBar) return;
  healthBar->UpdateStatus(this);
  // A maxHealth of 0 would otherwise divide by zero; the bar is then treated as empty.
  const float fraction = maxHealth > 0 ? health / maxHealth : 0;
  // The bar shows only for a unit more than 1 point away from maxHealth whose health changed
  // recently. With maxHealth 100, health 60 and the default 5 seconds, it shows a fill of 0.6 and
  // hides once 5 seconds pass without a change.
  if (std::fabs(health - maxHealth) <= 1 || Now() - lastHealthChangeTime >= healthBarShowTimeAfterChange) {
    healthBar->Hide();
    return;
  }
  if (!healthBar->IsShown()) {
    healthBar->Show();
    // A bar that was hidden still has its old fill, so it jumps to the present value on appearing;
    // only later changes are animated by MoveFillTo.
    healthBar->SetFill(fraction);
  }
  healthBar->MoveFillTo(fraction, 0.1f);
  GameController::SetRenderLayer(healthBar->gameObject(), gameObject());
}

// ---- helpers --------------------------------------------------------------------------------

Team* Unit::GetTeam() const { return team.get(); }

// Compares with the interface's selection, whereas IsTeamSelected asks the unit's own team and so
// can hold for a unit on either side.
bool Unit::IsUserControlled() const { return UserInterface::Selected() == this; }

bool Unit::IsTeamSelected() const {
  Team* t = GetTeam();
  return t && t->selectedUnit.get() == this;
}

bool Unit::IsFriendlyTeam(const Team* t) {
  const GameController* gc = GameController::instance;
  // Decides by identity with the match controller's friendly team, not by direction as IsFriendly
  // does; without a controller or a team the answer is false.
  return t && gc && gc->friendlyTeam.get() == t;
}

bool Unit::IsFriendly() const {
  Team* t = GetTeam();
  return t && t->IsFriendly();
}

float Unit::x() const { return transform()->position().x; }
float Unit::y() const { return transform()->position().y; }

void Unit::SetPosition(eng::Vector3 position) {
  transform()->set_position(position);
  // The team's unit list has to be told of every move made here, since it cannot notice a changed
  // transform by itself.
  if (Team* t = GetTeam()) t->units.PositionsChanged();
  // Comes after the move so that the render layer is worked out from the new position.
  SetRendererDepth();
}

void Unit::SetRendererDepth() {
  // The layer goes on the skeleton's object, which may be a child; a unit without a skeleton uses
  // its own object.
  eng::GameObject* go = skeletonRenderer ? skeletonRenderer->gameObject() : gameObject();
  GameController::SetRenderLayer(go, nullptr);
}

void Unit::SetDrag(float drag) {
  if (rigidbody2d) rigidbody2d->set_drag(drag);
}

float Unit::BodySpeed() const { return rigidbody2d ? rigidbody2d->speed() : 0.f; }

}  // namespace game
