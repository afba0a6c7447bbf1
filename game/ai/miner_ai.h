#pragma once
// The miner's AI: it reserves a spot at a gold mine, walks there, mines until the bag is
// full, runs home past its wall (where the miner banks the gold) and goes out again. Under
// GARRISON, or with no mine left, it holds its formation slot and fights like any unit.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/ai/unit_ai.h"

namespace game {

class Mine;

// What the miner AI (and the player's miner panel) asks of a miner. The miner unit implements
// it; the AI reaches it through the vtable, so this library does not link the unit types.
class MiningUnit {
 public:
  // The mine is close enough to strike.
  virtual bool CanMine(Mine* mine) = 0;
  virtual bool IsBagFull() = 0;
  virtual int GoldInBag() const = 0;
  // Keep swinging at the mine.
  virtual void MineGold(Mine* mine) = 0;

 protected:
  ~MiningUnit() = default;
};

class MinerAi : public UnitAi {
 public:
  explicit MinerAi(Unit* unit);

  void Tick() override;
  // The base movement without the turning delay.
  void MoveTowards(Unit* unit, eng::Vector2 point, bool steerVertically) override;

  // Keeps a mine with gold that the miner works, or reserves a spot at another one.
  void ChooseMine();

  // The mine in which this AI holds a spot for its miner, or none.
  eng::Ref<Mine> assignedMine;
  // The miner goes to work by itself (a tutorial switches it off while it teaches mining).
  bool autoMine = true;

 private:
  MiningUnit* Worker() const;
  // Makes the mine the assigned one; a spot held at the previous one is given back.
  void Assign(Mine* mine);
};

}  // namespace game
