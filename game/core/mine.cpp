/*
 * Keeps a mine's gold and the list of miners that hold a spot at it. A miner first reserves a
 * spot, then asks where to stand, which depends on its position in the list, and gold is taken out
 * in portions that shrink the pile. Entries of miners that died or moved on are dropped whenever
 * space is checked or a spot is given up. Reservations are refused until Start has run.
 */
#include "game/core/mine.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/ai/miner_ai.h"
#include "game/core/data_limits.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void Mine::ReadFields(eng::FieldReader& r) {
  r.ReadInRange("gold", gold, 0, kMaxGoldAmount);
  r.ReadRef("rocksSprite", rocksSprite);
  r.ReadRef("goldSprite", goldSprite);
  r.ReadRef("goldToScale", goldToScale);
}

void Mine::Start() {
  if (goldSprite) goldSprite->set_sortingLayerName("Stage");
  if (rocksSprite) rocksSprite->set_sortingLayerName("Stage");
  GameController::SetRenderLayer(gameObject(), gameObject());
  // Amount and scale at the start are the reference ExtractGold shrinks the pile against, so they
  // must be recorded before any gold is taken.
  initialGold = gold;
  initialGoldScale = goldToScale ? goldToScale->transform()->localScale().x : 1.f;
  miners.clear();
  // The factor multiplies the scale the object already has instead of replacing it.
  const float s = GameController::BattlefieldScale(transform()->position().y);
  transform()->set_localScale(transform()->localScale() * s);
  started_ = true;
}

void Mine::PruneMiners() {
  // Gone, without an AI, dead, or its AI now works another mine.
  miners.erase(std::remove_if(miners.begin(), miners.end(),
                              [this](const eng::Ref<Unit>& m) {
                                if (!m || !m->ai || m->IsDead()) return true;
                                auto* ai = dynamic_cast<MinerAi*>(m->ai.get());
                                return !ai || ai->assignedMine.get() != this;
                              }),
               miners.end());
}

bool Mine::MinerAlreadyHasSpot(const Unit* miner) const {
  return std::any_of(miners.begin(), miners.end(), [miner](const eng::Ref<Unit>& m) { return m.get() == miner; });
}

bool Mine::HasSpaceForMiner(Unit* miner) {
  if (!started_) return false;
  PruneMiners();
  // Pruning comes first so stale entries take up no room. A full mine still answers true to a
  // miner that is already on its list.
  return static_cast<int>(miners.size()) < MAX_MINERS_PER_MINE || MinerAlreadyHasSpot(miner);
}

bool Mine::ReserveSpotForMiner(Unit* miner) {
  // A miner that already holds a spot gets false too, so false does not by itself mean the mine is
  // full.
  if (!miner || !HasSpaceForMiner(miner) || MinerAlreadyHasSpot(miner)) return false;
  miners.emplace_back(miner);
  return true;
}

void Mine::RelinquishSpotForMiner(Unit* miner) {
  PruneMiners();
  miners.erase(
      std::remove_if(miners.begin(), miners.end(), [miner](const eng::Ref<Unit>& m) { return m.get() == miner; }),
      miners.end());
}

eng::Vector3 Mine::GetMiningSpotForMiner(const Unit* miner) const {
  // The first miner on the list stands on one side, any other on the opposite one. With the mine
  // at x = 10 and direction 1 they stand at 9 and 11; with direction -1, at 11 and 9. A miner
  // without a reservation keeps -1 and gets the second side. When the first entry is erased, the
  // second moves to index 0 and its spot changes sides.
  int index = -1;
  for (size_t i = 0; i < miners.size(); ++i)
    if (miners[i] && miner && miners[i]->id == miner->id) index = static_cast<int>(i);
  const float d = miner && miner->GetTeam() ? static_cast<float>(miner->GetTeam()->direction) : 1.f;
  const eng::Vector3 offset{-MINING_OFFSET * d, 0, 0};  // the world's left, times the side
  return index == 0 ? transform()->position() + offset : transform()->position() - offset;
}

int Mine::ExtractGold(int amount) {
  const int taken = std::min(amount, gold);
  gold -= taken;
  if (goldToScale && initialGold > 0) {
    // The casts avoid integer division: 1250 left of 2500 at a starting scale of 0.8 gives 0.4.
    const float s = static_cast<float>(gold) / static_cast<float>(initialGold) * initialGoldScale;
    goldToScale->transform()->set_localScale({s, s, 1});
  } else if (goldToScale) {
    eng::LogWarning("mine '{}' started without gold: its pile is not rescaled", gameObject()->name());
  }
  if (gold <= 0) gameObject()->SetActive(false);
  return taken;
}

}  // namespace game
