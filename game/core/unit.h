#pragma once
// Base of everything that fights on the battlefield: unit types, statues and the barricade.
// Units come from the object pool and are never destroyed during a battle; Init runs every
// time a unit joins a side.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime_only.h"
#include "game/core/damage_kind.h"
#include "game/core/group_kind.h"
#include "game/core/unit_type.h"
#include "game/core/skin.h"

namespace eng {
class Rigidbody2D;
class Collider2D;
class BoxCollider2D;
class SkeletonAnimation;
class SkeletonGraphic;
class Renderer;
class Skeleton;
class AnimationState;
class TrackEntry;
class Animation;
struct AnimationEvent;
}  // namespace eng

namespace game {

class Team;
class UnitAi;
class HealthBar;
struct UnitOverrides;

class Unit : public eng::Component {
 public:
  ENG_COMPONENT(Unit)
  using Type = UnitType;
  Unit();
  Unit(const Unit& other);
  ~Unit() override;

  // ---- shared state -------------------------------------------------------------------------
  static constexpr float BLOCK_COOLDOWN = 0.5f;
  static inline const std::string SLOT_ARROW = "Arrow1";
  static inline const std::string SLOT_QUIVER = "Quiver1";
  static inline const std::string SLOT_BAG = "bag";
  static inline const std::string SLOT_WEAPON = "weapon";
  static inline const std::string SLOT_HELMET = "helm";
  static inline const std::string GIANT_SLOT_HELMET = "giant-helm";
  static inline float healthRegenPerSecondWhenUserControlled = 2;
  static inline float healthRegenTimePeriod = 5;
  // One clock for every unit: when one selected unit regenerates, the others wait a period.
  static inline float lastHealthRegenTime = 0;

  static constexpr float SKIN_STUN_REDUCTION = 0.2f;
  static constexpr float USER_CONTROLLED_SPEED = 1.3f;
  static constexpr float USER_CONTROLLED_EXTRA_SPEED = 1.3f;
  static constexpr float USER_CONTROLLED_ATTACK_SPEED = 1.3f;
  static constexpr float BONUS_TO_ZOMBIE_RATIO = 1.3f;
  static constexpr float LIFESTEAL_RATIO = 0.1f;
  static constexpr int USER_CONTROLLED_SPLASH_HIT_LIMIT = 4;
  static constexpr float USER_CONTROLLED_SPLASH_RANGE = 1;
  static constexpr float USER_CONTROLLED_SPLASH_MODIFIER = 0.2f;
  static constexpr float SKIN_DAMAGE_REFLECT = 0.2f;
  static constexpr float BURN_PERIOD = 10;
  static constexpr float BURN_AMOUNT_PER_SECOND = 8;
  static constexpr float BURN_TIMES_PER_SECOND = 0.25f;
  static constexpr float LEAF_BUILD_COST_DESCREASE = 0.9f;
  static constexpr float SLOW_TIME_PERIOD = 1;
  static constexpr float SLOW_TIMESCALE = 0.5f;
  static constexpr float FREEZE_TIME_PERIOD = 1.3f;
  static constexpr float FREEZE_TIMESCALE = 0;
  static constexpr float MINUS_INFINITY = -std::numeric_limits<float>::infinity();

  // Damage and heal numbers. Damage and Heal take the pooled effect "HealthTick" (when its
  // template is registered) and hand it, with what it should show, to this hook. The battlefield
  // effects install HealthTick::Show here; the effect is null when no template is registered.
  enum class HealthTickKind { NORMAL, FIRE, POISON, CRIT, HEALING };
  struct HealthTickRequest {
    int direction = 1;
    eng::Vector3 position;
    std::string text;
    HealthTickKind kind = HealthTickKind::NORMAL;
    float sizeFraction = 0;
  };
  static inline std::function<void(eng::GameObject* effect, const HealthTickRequest&)> onHealthTick;

  // The floating health-bar template, "Prefab/HealthBarCanvas", loaded on first need.
  static inline eng::Ref<eng::GameObject> healthBarTemplate;

  // ---- fields, in the order of the design ---------------------------------------------------
  std::vector<eng::Ref<Unit>> splashTargets;
  float burnStartTime = MINUS_INFINITY, burnLastBurn = MINUS_INFINITY, slowStartTime = MINUS_INFINITY;
  bool slowed = false;
  float freezeStartTime = MINUS_INFINITY;
  bool hasBeenFrozen = false;
  bool zombie = false;
  int cost = 0;
  int buildTime = 0;
  int population = 1;
  GroupKind formationGroup = GroupKind::MEELEE;
  float userControlledDamageMultiplier = 2;
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  eng::Ref<eng::Renderer> skeletonRenderer;  // the skeleton is its own renderer
  float directionFacing = 1;
  float intendedFacing = 1;
  eng::Ref<eng::Rigidbody2D> rigidbody2d;
  eng::Ref<eng::Collider2D> collider2d;
  eng::Ref<eng::BoxCollider2D> boxCollider2d;
  float attackRange = 1.5f, attackRangeSecondLine = 1.5f;
  float lastDamagedTime = 0;
  float health = 100;
  std::string enemySkin, skin;
  float attackPushPower = 5000;
  float attackDamage = 50;
  float maxHealth = 100;
  float runModifier = 1.7f;
  float runOverrideModifier = 1;
  std::vector<std::string> runAnimations, runWhileBlockingAnimations, standAnimations, standWhileBlockingAnimations,
      attackAnimations, attackAnimationsSecondLine, attackWhileBlockingAnimations, deathAnimations;
  std::vector<std::string> headShotDeathAnimations{"Death-Headshot"};
  std::string headShotFrontDeathAnimation = "Death-Headshot-Forward";
  std::vector<std::string> headShotSpearDeathAnimations{"Death-Headshot-Spearman-Spear", "Death-Headshot-Spear"};
  std::string headShotSpearFrontDeathAnimation = "Death-Headshot-Forward-Spear";
  std::vector<std::string> blockAnimations, idleAnimations, fallAnimations;
  float stoppingDrag = 5, runningDrag = 2, blockingDrag = 0, staticDrag = 10;
  float lastIdleTime = 0;
  float idleAnimationChance = 0.0001f;
  float idleAnimationGapTime = 8;
  std::string unitSelectedAnimation = "Control-Unit1";
  int id = -1;
  Type type = Type::SWORDSMAN;
  Type prefabType = Type::SWORDSMAN;
  float runPower = 50;
  float lastBlockedAttackTime = 0, lastRunTime = 0;
  bool garrisoned = false;
  eng::RuntimeOnly<UnitAi> ai;
  eng::Ref<Team> team;
  float stunEndTime = 0;
  std::string starSlot = "root";  // the selection star is an attachment of this slot
  float lastBlockTime = 0;
  bool hasHit = true;
  bool initialised = false;
  std::string slot_helm, slot_weapon, slot_arrow1, slot_bag, slot_quiver;
  eng::Vector3 originalScale{1, 1, 1};
  eng::Ref<HealthBar> healthBar;
  float healthBarHeadOffset = 0.08f;
  float headShotBonusDamage = 30;
  float healthMutliplier = 1;
  float damageMultiplier = 1;
  std::string spawnSound = "Spawn", deathSound = "Death", headShotDeathSound, painSound = "Pain",
              impactSound = "ImpactGeneric", strikeSound = "StrikeGeneric", blockSound = "BlockGeneric";
  std::string neutralAnimationAfterBlocking;
  // "RunWithOnlyArms": the arm bones of the first run animation, laid over a run while blocking.
  std::shared_ptr<const eng::Animation> runArmsAnimation;
  float lastGarrisonHealTime = 0;
  float garrisonHealRate = 4;
  float garrisonTimePeriod = 2;
  int pendingHeal = 0;
  float healthPercentageToSkirmishUntil = 0.8f;
  float lastHealthChangeTime = 0;
  float healthBarShowTimeAfterChange = 5;
  float attackRangeMultiplier = 1;
  std::string swooshSlot = "Swoosh";
  int poisonDamage = 0;
  float poisonInterval = 2;
  float lastPoisonTime = 0;
  bool beingReaped = false;
  Skin currentSkin;
  bool hasCurrentSkin = false;  // currentSkin is set (every Init sets it)
  int skinLevelOverride = 1;
  std::string templateFile;  // the data file the template was read from, named in its errors
  bool isSelectable = true;
  float freezeTimeScale = 1;
  bool isBoss = false;
  float attackSpeedModifier = 1;
  float customAttackSpeedModifier = 1;
  // Set by a projectile while it deals its hit when its launcher already raised the damage for
  // this unit being selected: Damage then leaves the selected-unit multiplier out.
  bool launcherAppliedSelectedBonus = false;
  // The animation whose "Hit" event the pending Hit answers.
  std::string hitAnimation;

  // Editor values a pooled unit takes back at every spawn (see Team::Spawn), captured at the
  // first Init before any spawner changed them.
  struct SpawnDefaults {
    float healthMutliplier = 1, damageMultiplier = 1, runOverrideModifier = 1, customAttackSpeedModifier = 1;
    eng::Vector3 scale{1, 1, 1};
    bool isBoss = false, isSelectable = true;
    int skinLevelOverride = 1;
    bool captured = false;
  } spawnDefaults;

  // ---- engine hooks -------------------------------------------------------------------------
  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;       // OnFrame
  void FixedUpdate() override;  // OnPhysicsStep

  // ---- creation and lookup ------------------------------------------------------------------
  // An active pooled instance of the type, or null (logged) when no template carries it.
  static Unit* CreateUnit(Type t);
  // The Unit of the type's template, or null.
  static Unit* GetUnitData(Type t);

  // ---- virtual operations -------------------------------------------------------------------
  virtual void OnMineEvent() {}
  virtual void Burn();
  virtual float GetSlowTimeScale() { return 0.75f; }
  virtual void Init(Team* team);
  virtual bool IsAttacking(bool early);
  virtual void Slow();
  virtual void UpdateHealthBar();
  virtual void SetSlot(eng::SkeletonAnimation* renderer, const std::string& slotName, const std::string& attachment);
  virtual void SetSlotsForSkinSelect() {}
  virtual void SplashDamage(eng::Vector3 centre, float damage, Unit* excluded);
  virtual void Hit();
  virtual bool IsAttackingWhileBlocking();
  virtual Unit* HitWithDamage(float damage);
  virtual bool IsDeadOrFalling();
  virtual void UpdateDrag();
  virtual void OnFrame();
  virtual void SetSlotsFromCampaignData(eng::SkeletonAnimation*) {}
  virtual void Stun(float duration, bool fall);
  virtual bool CanBlockAttack();
  virtual void UpdateSlow();
  virtual bool PushesOnHit() { return true; }
  virtual void Run(float forceX, float forceY, bool setFacing);
  virtual void ResetPose();
  virtual bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
  virtual void OnPhysicsStep();
  virtual void SetSlots(eng::SkeletonAnimation* renderer);
  virtual bool CanRun();
  virtual void ReleaseAttack() {}
  virtual void Attack();
  virtual bool CanReceiveReflectDamage() { return true; }
  virtual bool UpdatePlayerInterface() { return false; }
  virtual void Kill(bool headshot, int direction, bool bySpear);
  virtual float RunAnimationSpeed() { return runModifier * runOverrideModifier; }
  virtual bool CanAttack();
  virtual void Freeze();
  virtual void Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind);
  virtual void SetSlot(eng::SkeletonGraphic* graphic, const std::string& slotName, const std::string& attachment);
  virtual void Poison(int amount);
  virtual void CreateHealthBar();
  // Type-specific parts of a spawn's overrides (the miner's bag and mining rate).
  virtual void ApplyTypeOverrides(const UnitOverrides&) {}

  // ---- life cycle ---------------------------------------------------------------------------
  void Remove();
  void RemoveWithoutKilling();
  void HideSwoosh();

  // ---- animation ----------------------------------------------------------------------------
  // Returns the new track entry, or null when nothing started (same animation and speed
  // already playing, an empty name, a name already queued, or no skeleton).
  eng::TrackEntry* PlayAnimation(const std::string& name, bool loop, float speed = 1, int track = 0, bool queue = false);
  const std::vector<std::string>& DeathAnimations() const { return deathAnimations; }
  void SetDeathAnimations(std::vector<std::string> v) { deathAnimations = std::move(v); }
  const std::vector<std::string>& StandAnimations() const { return standAnimations; }
  void StartRunAnimation();
  // The speed of the unit's whole animation state (slow and freeze lower it).
  void SetAnimationSpeed(float s);
  float AnimationSpeed() const;
  bool IsFalling();
  bool IsRunning();
  bool IsInStandAnimation();
  bool IsInIdleAnimation();
  bool IsInUnitSelectAnimation();
  bool IsInBlockAnimation();
  bool IsInBlockTransition();
  bool IsDead() const { return health <= 0; }
  bool IsStunned() const;
  bool IsZombie() const { return zombie; }
  bool IsMilitaryUnit() const { return type != Type::MINER && type != Type::STATUE; }
  bool IsBeingReaped() const { return beingReaped; }
  void SetBeingReaped(bool v) { beingReaped = v; }
  void OnAnimationEvent(eng::TrackEntry* entry, const eng::AnimationEvent& e);
  // The skeleton and animation state, or null when the unit has none.
  eng::Skeleton* GetSkeleton() const;
  eng::AnimationState* GetAnimationState() const;
  // The current entry of a track, or null.
  eng::TrackEntry* CurrentEntry(int track = 0) const;
  // Where a projectile leaves from, relative to the unit's position: the bone of its skeleton
  // (zero without the skeleton or the bone).
  eng::Vector3 LaunchOffset(std::string_view boneName) const;

  // ---- movement and facing ------------------------------------------------------------------
  void BaseRun(float forceX, float forceY, bool setFacing);
  void FaceDirection(float direction);
  void SetPosition(eng::Vector3 position);
  void Garrison() { garrisoned = true; }
  void UnGarrison() { garrisoned = false; }
  bool IsGarrisoned();
  void ClampToBattlefield();
  bool UpdateForcedBehaviour();

  // ---- modifiers ----------------------------------------------------------------------------
  void SetMultipliers(float healthMultiplier, float damageMultiplierValue);
  void SetIsBoss(bool flag) { isBoss = flag; }
  // Both ignore 0.
  void SetRunOverrideModifier(float v);
  void SetCustomAttackSpeedModifier(float v);
  // Ignores 0; keeps the unit mirrored when it is.
  void SetScaleModifier(float scale);
  // Back to the values captured from the template at the first Init.
  void ResetSpawnModifiers();

  // ---- look ---------------------------------------------------------------------------------
  void SetSkin(const Skin& s, int level);
  Skin GetCurrentSkin() const;
  void SetCustomSlots(eng::SkeletonAnimation* renderer, const UnitOverrides& overrides);
  void SetStar(bool show);
  void SelectedUnit();

  // ---- combat -------------------------------------------------------------------------------
  Unit* FindTargetHit();
  void Block();
  void BlockAttack();
  bool IsBlocking();
  void Heal(int amount, bool curesPoison);
  void ApplyPendingHeal();
  void UpdateBurn();
  void UpdateFreeze();
  bool IsBurnt() const;
  bool IsPoisoned() const { return poisonDamage > 0; }
  bool IsFrozen() const { return hasBeenFrozen; }
  bool IsSlowed() const { return slowed; }
  bool IsBeingDamaged() const;
  float AttackSpeed();
  int GetCost(bool friendly);
  static void UpdateAchievementsForUnitControlledKills(Unit* attacker, Unit* target);
  void DropStuckArrows();

  // Helpers for the formation and the AI.
  Team* GetTeam() const;
  // The unit under player control.
  bool IsUserControlled() const;
  // Its team's selected unit (the player's for the friendly team, the opponent's hero otherwise).
  bool IsTeamSelected() const;
  bool IsFriendly() const;
  float x() const;
  float y() const;

 protected:
  // Whether t is the match's friendly side, the player's.
  static bool IsFriendlyTeam(const Team* t);
  static bool IsOneOf(const std::vector<std::string>& names, const std::string& name);
  // One of the attack, second-line attack or attack-while-blocking animations.
  bool IsAnyAttack(const std::string& name) const;
  // Regeneration of the selected unit, healing in the garrison, poison ticks.
  void UpdateHealing();
  void SetDrag(float drag);
  // The body's speed, zero without a body.
  float BodySpeed() const;
  void SetRendererDepth();
  // The stand animation to loop now: the current one when it already is one of the candidates.
  std::string ChooseStandAnimation();
  void LoopStandAnimation();
  std::string RandomOf(const std::vector<std::string>& names) const;
  // The pooled "BlockTick" on the screen canvas over the unit, or null without its template.
  eng::GameObject* ShowBlockTick();

 private:
  void BuildRunArmsAnimation();
  void SubscribeAnimationEvents();
  void ShowHealthTick(HealthTickRequest request);
  // Moves the unit (and its body) to x and stops it.
  void HoldAtX(float x);
  // The track-0 animation when it is one of the names, else a random one of them.
  std::string CurrentOrRandomOf(const std::vector<std::string>& names) const;
  bool CurrentIn(const std::vector<std::string>& names, int track = 0) const;
  bool HasAnimation(const std::string& name) const;
  void ApplySlot(eng::Skeleton* sk, const std::string& slotName, const std::string& attachment);
  // The subscription to the skeleton's events; a copy starts without one.
  struct EventSubscription {
    EventSubscription() = default;
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription&) { return *this; }
    int id = 0;
    eng::SkeletonAnimation* skeleton = nullptr;
  } subscription_;
};

}  // namespace game
