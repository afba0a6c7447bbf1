#pragma once
// The mage: no swing of its own. Its attack is a stun blast in front of it that pushes, stuns
// and damages up to three enemies (and damages barricades); its second ability summons minions
// that fight for its side, as many at once as the summon upgrade allows.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ai/mage_ai.h"
#include "game/core/unit.h"

namespace eng {
class SkeletonGraphic;
}

namespace game {

class Wizard : public Unit, public SummonerUnit {
 public:
  ENG_COMPONENT(Wizard)

  static constexpr int MAX_SPAWNED_MINIONS = 4;
  static constexpr int MIN_SPAWNED_MINIONS = 2;
  static constexpr int SUMMON_COOLDOWN = 5;  // seconds
  static constexpr int STUN_COOLDOWN = 6;    // seconds
  // The blast takes at most this many units.
  static constexpr int STUN_TARGET_LIMIT = 3;

  // A summoned minion and the match id it had when summoned: a pooled minion that died and
  // came back (for this mage, another one or the other side) has another id, so its old
  // entry is stale.
  struct SummonedMinion {
    eng::Ref<Unit> unit;
    int id = -1;
  };

  // ---- fields -------------------------------------------------------------------------------
  std::string stunAnimation, summonAnimation;
  float stunDuration = 3;
  float stunDamage = 10;
  float lastStunCast = MINUS_INFINITY, lastSummonCast = MINUS_INFINITY;  // never cast yet
  std::vector<SummonedMinion> minions;  // the summoned minions still alive
  std::vector<SummonedMinion> deadMinions;  // scratch list of the pruning
  float stunUpgradePercentagePerLevel = 0.2f;
  int extraMinionPerUpgradeLevel = 1;
  int maxMinions = 1;  // how many minions may live at once, set at Init
  // The template's values, so that nothing compounds across pooled lives.
  float baseMaxHealth = 0, baseStunDuration = 0;
  std::vector<eng::Ref<Unit>> stunTargets;  // scratch list of what a blast strikes
  float userControlledDragMultiplier = 0.8f;
  float userControlledCooldownMultiplier = 0.8f;

  void ReadFields(eng::FieldReader& r) override;

  // ---- overridden operations ----------------------------------------------------------------
  void Init(Team* team) override;
  bool IsAttacking(bool early) override;
  using Unit::SetSlotsForSkinSelect;
  // Hat and staff of a skin at a level, on a preview graphic of the store.
  void SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& skin, int level);
  void Hit() override;
  void UpdateDrag() override;
  void OnFrame() override;
  void SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) override;
  // A blast when the cooldown allows; an AI-steered mage turns to its target.
  void Attack() override;
  // Not dead, attacking, stunned or being reaped; the garrison rule of the base does not apply.
  bool CanAttack() override;

  // ---- added operations ---------------------------------------------------------------------
  void CastStun();
  void CastSummon() override;
  // Room for another minion, and the mage is free to cast: not attacking, dead or stunned.
  bool CanSummon() override;
  // 0 just after a blast, 1 when the next may be cast.
  float StunCooldown() const;
  // The same for the summon, whose wait is shorter for the selected mage.
  float SummonCooldown() const;
  void StunOpponents();
  void SpawnMinion();
  // Drops the minions that are gone, dead, on another side or living another life.
  void PruneMinions();
  // The stun damage of a blast before the blow's multipliers: the player's stun upgrade
  // counts for both sides.
  float StunDamageNow() const;

 private:
  float SummonCooldownSeconds() const;
  bool TrackIs(const std::string& animation, float fraction) const;
};

}  // namespace game
