#pragma once
// The bow unit. Its body walks, runs and stands on track 0 while the bow arm lives on track 1:
// there the attack animation stands frozen and is posed by hand from how far the bow is drawn,
// the arm turns with one bone toward the aim angle, and a release plays the rest of the
// attack, whose "Hit" launches a pooled "Arrow". The AI and the player's controls drive it
// through Attack, DrawBow, DrawBowGradually, Aim, ReleaseAttack and UnDrawBow. The same class
// serves the castle archers on a side's wall: their damage, upgrades, look and flaming arrows.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/unit.h"

namespace game {

class Arrow;

class Archer : public Unit {
 public:
  ENG_COMPONENT(Archer)

  static inline const std::string BONE_AIM = "bone3";
  static inline const std::string BONE_LAUNCH = "minerarm4";
  static inline const std::string HOLD_ANIMATION = "Rudivoza-Hold";
  static inline const std::string RUN_ANIMATION = "Rudivoza-Run";
  static inline const std::string WALK_ANIMATION = "Rudivoza-Walk";
  static inline const std::string WALK_BACK_ANIMATION = "Rudivoza-Walk2";
  // Times into the attack animation: the full draw, and where a release resumes it.
  static constexpr float DRAWN_TIME = 0.46f;
  static constexpr float RELEASE_TIME = 0.575f;
  static constexpr float CANCEL_TIME = 0.98f;
  // Below this draw a release cancels instead of shooting.
  static constexpr float MIN_RELEASE_DRAW = 0.3f;
  static constexpr float USER_CONTROLLED_DAMAGE = 1.4f;
  static constexpr float USER_CONTROLLED_RELEASE_SPEED = 1.3f;

  // ---- fields -------------------------------------------------------------------------------
  float aimAngle = 0;        // degrees, applied to the aim bone
  float targetAimAngle = 0;  // degrees the bow turns toward
  bool hasReleased = true;
  bool arrowFired = true;
  float drawAmount = 0;  // 0..1, also the arrow's launch power
  float releaseTime = 0;
  float walkPower = 64;  // bound of the run force while drawing
  bool isCastleArcher = false;
  bool isCastleArcherActivated = false;
  int castleArcherAttackDamage = 20;
  float castleArcherUpgradePercentagePerLevel = 0.3f;
  float archerDamageUpgradePercentagePerLevel = 0.3f;
  float range = 15;
  float castleArcherRange = 20;
  float releaseFacing = 1;
  std::vector<std::string> castleArcherQuiverUpgrades, castleArcherHelmentUpgrades;
  // Set when a player-controlled archer shoots, so the camera may follow the arrow.
  eng::Ref<eng::GameObject> lastArrow;

  void ReadFields(eng::FieldReader& r) override;
  void LateUpdate() override;

  // ---- overridden operations ----------------------------------------------------------------
  void Init(Team* team) override;
  bool IsAttacking(bool early) override;
  using Unit::SetSlotsForSkinSelect;
  // The quiver of a skin at a level, on a preview graphic of the store.
  void SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& skin, int level);
  void Hit() override;
  void OnFrame() override;
  void SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) override;
  void Run(float forceX, float forceY, bool setFacing) override;
  bool CanRun() override;
  // Running drag while it runs, static drag a second after, stopping drag between.
  void UpdateDrag() override;
  void ReleaseAttack() override;
  void Attack() override;
  bool CanReceiveReflectDamage() override { return !isCastleArcher; }

  // ---- the bow ------------------------------------------------------------------------------
  void DrawBow(float amount);
  // Like DrawBow, slower over the first half of the pull.
  void DrawBowGradually(float amount);
  // The elevation to aim at, toward the side the archer faces.
  void Aim(float angle);
  void UnDrawBow();
  bool IsDrawingBowBack();
  bool IsReloading();
  bool IsBowDrawn() const { return drawAmount > 0.99f; }
  bool IsAimed() const;
  int ArrowDamage();
  void ShootArrow();
  // Where an arrow leaves: the bow arm's shoulder, mirrored with the archer.
  eng::Vector3 LaunchPoint();
  void UpdateAim();
  void ApplyDrawPose();
  // The castle helmet and quiver at an upgrade level, clamped to the lists.
  std::string CastleAttachment(const std::vector<std::string>& list, int level, const char* member) const;

 private:
  void PullToward(float amount, float factor);
  void PlayWalkAnimation();
  // One random entry of the attack animations, played once on track 1.
  eng::TrackEntry* PlayAttackOnArms(float speed, float time);
  // The castle list fault is logged once per archer object.
  mutable bool loggedCastleLevel_ = false;
};

}  // namespace game
