/*
 * Drives a unit that shoots with a bow, its arms animated on track 1 separately from the body.
 * Attack starts a draw, PullToward raises drawAmount, ReleaseAttack lets the attack animation run
 * on, and Hit then has ShootArrow launch the arrow. Two flags hold the stage: hasReleased is false
 * while the bow is being drawn, and arrowFired is false until the shot leaves or is cancelled.
 * OnFrame settles facing and body animation, while LateUpdate poses the arms and turns the aim
 * bone. The castle-archer mark selects other damage values, upgrades and attachments.
 */
#include "game/units/archer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/ai/archer_ai.h"
#include "game/core/campaign_progress.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/store_services.h"
#include "game/core/team.h"
#include "game/core/user_interface.h"
#include "game/units/arrow.h"
#include "game/units/skin_attachment.h"

namespace game {

namespace {
float Now() { return eng::Time::time(); }
constexpr float kDegToRad = 0.01745329f;
}  // namespace

void Archer::ReadFields(eng::FieldReader& r) {
  Unit::ReadFields(r);
  r.Read("walkPower", walkPower);
  r.ReadInRange("castleArcherAttackDamage", castleArcherAttackDamage, 0, 100000);
  r.Read("castleArcherUpgradePercentagePerLevel", castleArcherUpgradePercentagePerLevel);
  r.Read("archerDamageUpgradePercentagePerLevel", archerDamageUpgradePercentagePerLevel);
  r.Read("range", range);
  r.Read("castleArcherRange", castleArcherRange);
  r.Read("castleArcherQuiverUpgrades", castleArcherQuiverUpgrades);
  r.Read("castleArcherHelmentUpgrades", castleArcherHelmentUpgrades);
}

// ---- life cycle -----------------------------------------------------------------------------

void Archer::Init(Team* t) {
  Unit::Init(t);
  ai.reset(new ArcherAi(this));
  // The castle-archer group marks its archers after Init.
  isCastleArcher = false;
  isCastleArcherActivated = false;
  // Both flags true is the resting state, in which ReleaseAttack and Hit do nothing.
  hasReleased = arrowFired = true;
  drawAmount = 0;
  aimAngle = targetAimAngle = 0;
  lastArrow = nullptr;
}

// ---- the bow --------------------------------------------------------------------------------

eng::TrackEntry* Archer::PlayAttackOnArms(float speed, float time) {
  // Gives null when there is no animation state or no attack animation; callers queue the hold
  // animation only after a real entry.
  eng::AnimationState* st = GetAnimationState();
  const std::string name = RandomOf(attackAnimations);
  if (!st || name.empty()) return nullptr;
  eng::TrackEntry* e = st->SetAnimation(1, name, false);
  if (e) {
    e->set_timeScale(speed);
    e->set_trackTime(time);
  }
  return e;
}

void Archer::Attack() {
  if (IsAttacking(false) || IsStunned() || IsDead()) return;
  SoundManager::PlayRandomSound("DrawBow", transform()->position(), 1, true, 200, SoundManager::MixerGroup::DUCK2);
  hasReleased = false;
  arrowFired = false;
  // The entry is needed even though it does not move, because IsAttacking recognises an attack by
  // what is on track 1.
  PlayAttackOnArms(0, 0);  // stands still: the draw poses it by hand
  drawAmount = 0;
}

// Each call closes a fixed share of the remaining gap: toward 1 with factor 0.2, drawAmount goes
// 0, 0.2, 0.36 and so on. The call that starts the attack does not pull yet, and after the release
// the amount is frozen.
void Archer::PullToward(float amount, float factor) {
  if (!IsAttacking(false)) {
    Attack();
    return;
  }
  if (hasReleased) return;
  drawAmount += (amount - drawAmount) * factor;
}

void Archer::DrawBow(float amount) { PullToward(amount, 0.2f); }

// The factor follows the current draw, so the pull is slow up to half and then speeds up; toward 1
// the first steps are 0.06 and about 0.116.
void Archer::DrawBowGradually(float amount) { PullToward(amount, drawAmount < 0.5f ? 0.06f : 0.2f); }

void Archer::Aim(float angle) { targetAimAngle = directionFacing == 1 ? angle : -angle; }

// The limit is in degrees and exclusive: with a target of 30, an angle of 27.5 is aimed and 27 is
// not.
bool Archer::IsAimed() const { return std::fabs(targetAimAngle - aimAngle) < 3; }

bool Archer::IsDrawingBowBack() { return IsAttacking(false) && !hasReleased; }

bool Archer::IsReloading() { return hasReleased && IsAttacking(false); }

void Archer::ReleaseAttack() {
  if (hasReleased) return;
  // Too weak a draw is cancelled instead of shot, so no arrow leaves.
  if (drawAmount < MIN_RELEASE_DRAW) {
    UnDrawBow();
    return;
  }
  SoundManager::PlayRandomSound("ShootBow", transform()->position(), 1, true, 200, SoundManager::MixerGroup::DUCK2);
  if (eng::AnimationState* st = GetAnimationState()) {
    st->ClearTrack(1);
    // The queued hold animation is what ends the attack: once it takes over track 1, IsAttacking
    // turns false and a new Attack can begin.
    if (PlayAttackOnArms(IsUserControlled() ? USER_CONTROLLED_RELEASE_SPEED : 1, RELEASE_TIME))
      st->AddAnimation(1, HOLD_ANIMATION, true, 0);
  }
  releaseTime = Now();
  hasReleased = true;
  // Kept apart from directionFacing because the archer may turn between the release and the moment
  // the arrow leaves.
  releaseFacing = directionFacing;
}

void Archer::UnDrawBow() {
  // A released shot can still be cancelled as long as its arrow has not left; setting both flags
  // below makes a later Hit do nothing.
  if (!IsAttacking(false) || (hasReleased && arrowFired)) return;
  if (PlayAttackOnArms(1, CANCEL_TIME))
    if (eng::AnimationState* st = GetAnimationState()) st->AddAnimation(1, HOLD_ANIMATION, true, 0);
  hasReleased = true;
  arrowFired = true;
  drawAmount = 0;
}

void Archer::Hit() {
  if (!hasReleased || arrowFired) return;
  // Set before the shot so that one release yields at most one arrow, even if Hit is called again.
  arrowFired = true;
  ShootArrow();
}

bool Archer::IsAttacking(bool /*early*/) {
  eng::TrackEntry* e = CurrentEntry(1);
  return e && IsOneOf(attackAnimations, e->animation().name());
}

void Archer::LateUpdate() {
  if (!GetSkeleton() || IsDead()) return;
  if (!IsAttacking(false))
    PlayAnimation(HOLD_ANIMATION, true, 1, 1);
  else if (!hasReleased)
    ApplyDrawPose();
  // Has to come after the draw pose, so that the aim bone is turned on top of it and the world
  // transform includes both.
  UpdateAim();
}

void Archer::ApplyDrawPose() {
  eng::Skeleton* sk = GetSkeleton();
  const std::string name = RandomOf(attackAnimations);
  if (!sk || name.empty()) return;
  // drawAmount picks the moment of the animation: 0.5 poses the arms at half of DRAWN_TIME.
  if (const auto& anim = sk->data().FindAnimation(name)) sk->ApplyOnTop(anim, drawAmount * DRAWN_TIME);
}

void Archer::UpdateAim() {
  eng::AnimationState* st = GetAnimationState();
  if (IsStunned()) {
    if (st) st->ClearTrack(1);
    return;
  }
  eng::TrackEntry* arms = CurrentEntry(1);
  // While drawing or holding, a tenth of the gap is closed per call, and the later step may add to
  // it: from 0 toward 20 the angle reaches 2, then 2.9. During the rest of a release animation
  // only the later step can move it.
  if (!hasReleased || (arms && arms->animation().name() == HOLD_ANIMATION))
    aimAngle += (targetAimAngle - aimAngle) * 0.1f;
  // For half a second after a release the bow stays where it shot from.
  if (Now() - releaseTime > 0.5f) aimAngle += (targetAimAngle - aimAngle) * 0.05f;
  eng::Skeleton* sk = GetSkeleton();
  if (!sk) return;
  sk->SetBoneRotation(sk->data().FindBoneIndex(BONE_AIM), aimAngle);
  sk->UpdateWorldTransform();
}

// ---- damage and the shot --------------------------------------------------------------------

int Archer::ArrowDamage() {
  // A team that is not friendly gets neither upgrades nor the user-control factor.
  if (!IsFriendlyTeam(GetTeam()))
    return static_cast<int>(std::floor(isCastleArcher ? static_cast<float>(castleArcherAttackDamage) : attackDamage));
  const float base = isCastleArcher ? static_cast<float>(castleArcherAttackDamage) : attackDamage;
  const float step = isCastleArcher ? castleArcherUpgradePercentagePerLevel : archerDamageUpgradePercentagePerLevel;
  const auto level = static_cast<float>(CampaignProgress::Current().GetUpgradeLevel(
      isCastleArcher ? UpgradeKind::CASTLE_ARCHER : UpgradeKind::RUDIVOZA_ARROW));
  // The upgrade grows linearly from the base and fractions are dropped: base 10, step 0.25 and
  // level 3 give 17.5, so 17.
  const float d = std::floor(base + base * step * level);
  if (!IsUserControlled()) return static_cast<int>(d);
  return static_cast<int>(std::nearbyint(d * USER_CONTROLLED_DAMAGE));  // halves to even
}

eng::Vector3 Archer::LaunchPoint() {
  // From the bow arm's shoulder, mirrored with the archer.
  return transform()->position() + LaunchOffset(BONE_LAUNCH);
}

void Archer::ShootArrow() {
  Arrow* arrow = GamePool::GetEffectAs<Arrow>("Arrow", "no arrow is shot");
  if (!arrow) return;
  eng::GameObject* go = arrow->gameObject();
  const bool boosted = IsFriendlyTeam(GetTeam()) && IsUserControlled();
  arrow->Prepare(static_cast<float>(ArrowDamage()), GetTeam(), y());
  arrow->selectedBonusApplied = boosted;
  if (isCastleArcher) arrow->AttachFlame(GamePool::GetEffect("ArrowFlame"));

  go->transform()->set_position(LaunchPoint());

  // The spread is proportional to the angle: random values of 0, 0.5 and 1 turn 40 degrees into
  // 36, 40 and 44, while a level shot has no spread.
  const float angle = aimAngle * (0.9f + 0.2f * eng::Random::value()) * kDegToRad;
  // drawAmount still holds its value from the release here, since PullToward leaves it alone until
  // the next Attack resets it.
  arrow->Init({releaseFacing * std::cos(angle), std::sin(angle)}, drawAmount, this);
  if (IsUserControlled()) lastArrow = go;
  if (Team* t = GetTeam()) t->lastRangedAttackTime = Now();
}

// ---- movement and the frame -----------------------------------------------------------------

void Archer::Run(float fx, float fy, bool setFacing) {
  if (IsDrawingBowBack()) {
    // Limits each axis separately while drawing: with walkPower 0.4, an input of (1, -1) becomes
    // (0.4, -0.4). walkPower must not be negative, as std::clamp needs ordered bounds.
    fx = std::clamp(fx, -walkPower, walkPower);
    fy = std::clamp(fy, -walkPower, walkPower);
  }
  Unit::Run(fx, fy, setFacing);
}

// Attacking is no obstacle, so an archer can move while it draws.
bool Archer::CanRun() { return !IsStunned(); }

void Archer::PlayWalkAnimation() {
  const float vx = rigidbody2d ? rigidbody2d->velocity().x : 0.f;
  // Facing 1 while moving with a velocity of -2 picks the backward walk; without a rigid body the
  // velocity counts as 0.
  const std::string& walk = directionFacing != eng::Mathf::Sign(vx) ? WALK_BACK_ANIMATION : WALK_ANIMATION;
  PlayAnimation(walk, true, RunAnimationSpeed());
}

void Archer::OnFrame() {
  eng::AnimationState* st = GetAnimationState();
  // Forced behaviour takes over the whole frame, so facing, animation, clamping and healing below
  // are skipped.
  if (UpdateForcedBehaviour()) {
    if (st) st->ClearTrack(1);
    return;
  }
  if ((IsDead() || IsStunned()) && st) st->ClearTrack(1);
  UpdateHealthBar();

  const float now = Now();
  const bool drawing = IsDrawingBowBack();
  const float s = BodySpeed();
  // A drawing archer keeps facing its target while it walks.
  if (s > 0.2f && now - lastRunTime < 0.5f && !drawing) directionFacing = intendedFacing;

  if (eng::Skeleton* sk = GetSkeleton()) sk->scaleX = directionFacing == -1 ? -1.f : 1.f;
  if (skeletonRenderer)
    skeletonRenderer->transform()->set_localScale(originalScale * GameController::BattlefieldScale(y()));
  SetRendererDepth();

  if (CanRun() && !IsDead()) {
    if (IsRunning()) {
      // An archer told to run but barely moving, for example held up by something, stands instead
      // of running on the spot.
      if (s < 0.1f)
        LoopStandAnimation();
      else if (!drawing)
        PlayAnimation(RUN_ANIMATION, true, RunAnimationSpeed());
      else
        PlayWalkAnimation();
    } else if (s > 0.15f && now - lastRunTime < 0.5f) {
      if (drawing) {
        PlayWalkAnimation();
      } else if (eng::TrackEntry* e = PlayAnimation(RUN_ANIMATION, true, RunAnimationSpeed())) {
        e->set_trackTime(eng::Random::value());
      }
    } else if (!IsInUnitSelectAnimation()) {
      LoopStandAnimation();
    }
  }
  // Makes sure a living archer has something playing on track 0, including when it is stunned and
  // the block above was skipped.
  if (st && !st->GetCurrent(0) && !IsDead()) LoopStandAnimation();

  ClampToBattlefield();
  ApplyPendingHeal();
}

void Archer::UpdateDrag() {
  const float since = Now() - lastRunTime;
  // Goes by the time since the last run: 0.05 s gives runningDrag, 0.5 s stoppingDrag and 2 s
  // staticDrag.
  SetDrag(since < 0.1f ? runningDrag : since > 1 ? staticDrag : stoppingDrag);
}

// ---- skins ----------------------------------------------------------------------------------

std::string Archer::CastleAttachment(const std::vector<std::string>& list, int level, const char* member) const {
  if (list.empty()) return {};
  const int last = static_cast<int>(list.size()) - 1;
  // With four entries, level 6 uses entry 3 and level -1 entry 0. The helmet and quiver lists
  // share the flag, so only the first mismatch is logged.
  if ((level < 0 || level > last) && !loggedCastleLevel_) {
    loggedCastleLevel_ = true;
    eng::LogError("{}: castle archer upgrade level {} is outside {} ({} entries); using entry {}",
                  templateFile.empty() ? std::string("Archer") : templateFile, level, member, list.size(),
                  std::clamp(level, 0, last));
  }
  return list[static_cast<size_t>(std::clamp(level, 0, last))];
}

void Archer::SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& s, int level) {
  SetSlot(graphic, SLOT_QUIVER, SkinAttachment(Skin::SkinUnit::ARCHER, s.name, SLOT_QUIVER, level).value_or(""));
}

void Archer::SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) {
  if (isCastleArcher) {
    const int level = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::CASTLE_ARCHER);
    const std::string helm = CastleAttachment(castleArcherHelmentUpgrades, level, "castleArcherHelmentUpgrades");
    const std::string quiver = CastleAttachment(castleArcherQuiverUpgrades, level, "castleArcherQuiverUpgrades");
    // An empty name means the list has no entries, and the slot then keeps what it shows.
    if (!helm.empty()) SetSlot(renderer, SLOT_HELMET, helm);
    if (!quiver.empty()) SetSlot(renderer, SLOT_QUIVER, quiver);
    // Castle archers stop here and so never take the skin equipped for ordinary archers.
    return;
  }
  const Skin s = GetCurrentSkin();
  if (s.IsNone()) return;
  const int level = CampaignProgress::Current().GetUpgradeLevel(UpgradeKind::RUDIVOZA_ARROW);
  SetSlot(renderer, SLOT_QUIVER, SkinAttachment(Skin::SkinUnit::ARCHER, s.name, SLOT_QUIVER, level).value_or(""));
}

}  // namespace game
