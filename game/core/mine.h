#pragma once
// A gold mine between the armies; miners reserve a spot at it and dig its gold out.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Renderer;
}

namespace game {

class Unit;

class Mine : public eng::Component {
 public:
  ENG_COMPONENT(Mine)

  static constexpr int MAX_MINERS_PER_MINE = 2;
  static constexpr float MINING_OFFSET = 1;

  int gold = 2500;
  int initialGold = 0;
  float initialGoldScale = 1;
  eng::Ref<eng::Renderer> rocksSprite, goldSprite;
  eng::Ref<eng::GameObject> goldToScale;
  // Miners holding a spot here, in reservation order.
  std::vector<eng::Ref<Unit>> miners;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;

  bool HasGold() const { return gold > 0; }
  bool HasSpaceForMiner(Unit* miner);
  bool ReserveSpotForMiner(Unit* miner);
  bool MinerAlreadyHasSpot(const Unit* miner) const;
  void RelinquishSpotForMiner(Unit* miner);
  eng::Vector3 GetMiningSpotForMiner(const Unit* miner) const;
  // Takes at most what is left; the mine goes when it is empty.
  int ExtractGold(int amount);

 private:
  void PruneMiners();
  bool started_ = false;
};

}  // namespace game
