#pragma once
// The gold gatherer: each "Mine" event of its mining animation takes gold from the nearest
// mine into its bag, and it pays the bag into its side's gold when it passes its own wall.
// Where it walks and which mine it works is the miner AI's.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ai/miner_ai.h"
#include "game/core/unit.h"

namespace eng {
class Image;
}

namespace game {

class Mine;
struct UnitOverrides;

class Miner : public Unit, public MiningUnit {
 public:
  ENG_COMPONENT(Miner)

  // ---- fields -------------------------------------------------------------------------------
  eng::Ref<Mine> targetMine;  // the mine last given to MineGold
  int amountMinedPerHit = 25;
  int bagSize = 100;  // capacity before the gold rush
  int goldInBag = 0;
  float userControlledMiningMultiplier = 1.5f;  // while the miner is its side's selected unit
  float minerBagUpgradePercentagePerLevel = 0.3f;
  float minerMiningRateUpgradePercentagePerLevel = 0.3f;
  eng::Ref<eng::GameObject> hustleParticleEffect;  // shown while the side owns the gold rush
  float miningRate = 1;                            // speed factor of the mining animation
  std::vector<std::string> mineAnimations;
  int baseBagSize = 0;
  float baseMiningRate = 0;
  eng::Ref<eng::GameObject> goldCollectedBar;  // world-space canvas over the miner
  eng::Ref<eng::Image> goldBar;                // the bag meter's fill

  void ReadFields(eng::FieldReader& r) override;

  // ---- overridden operations ----------------------------------------------------------------
  void OnMineEvent() override;
  void Init(Team* team) override;
  using Unit::SetSlotsForSkinSelect;
  // Pick axe and bag of a skin at a level, on a preview graphic of the store.
  void SetSlotsForSkinSelect(eng::SkeletonGraphic* graphic, const Skin& skin, int level);
  void UpdateDrag() override;
  void SetSlotsFromCampaignData(eng::SkeletonAnimation* renderer) override;
  void OnPhysicsStep() override;
  bool CanRun() override;
  void Kill(bool headshot, int direction, bool bySpear) override;

  // ---- added operations ---------------------------------------------------------------------
  void MineGold(Mine* mine) override;
  void DropOffGold();
  // Within 1.5 of the miner's skeleton renderer.
  bool CanMine(Mine* mine) override;
  bool IsBagFull() override { return goldInBag >= BagCapacity(); }
  int GoldInBag() const override { return goldInBag; }
  bool IsMining();
  // Level modifiers of a side's miners (0 leaves a value alone); neither value drops below 1.
  void SetMiningOverrides(float bagMultiplier, float rateMultiplier);
  // The mining part of a level's per-unit record, for the side that spawns the miner.
  void ApplyTypeOverrides(const UnitOverrides& overrides) override;

  // The bag's capacity, larger while the side owns the gold rush.
  int BagCapacity() const;

 private:
  bool TeamHasGoldRush() const;
  void ShowGoldIncome(int amount);
};

}  // namespace game
