#include "game/core/castle_archer_group.h"

#include <cmath>

#include "game/ai/unit_ai.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/level_script.h"

namespace game {

namespace {
bool EnemyInEndlessMode(const Team* team) {
  LevelScript* level = LevelScript::instance;
  return team && !team->IsFriendly() && level && level->GetGameType() == GameType::ENDLESS_UNDEAD;
}
}  // namespace

// The wall archers are raised with the archer unit, which fills `archers`; the group works
// with whatever units it holds.
CastleArcherGroup::CastleArcherGroup(Team* owner) : team(owner) {}

float CastleArcherGroup::RowY(int i) {
  constexpr float bottom = GameController::BATTLEFIELD_BOTTOM;
  constexpr float top = GameController::BATTLEFIELD_TOP;
  return bottom + (top - bottom) / static_cast<float>(ARCHER_COUNT) * (static_cast<float>(i) + 0.5f);
}

int CastleArcherGroup::ActiveCount() const {
  if (!team || EnemyInEndlessMode(team)) return 0;
  int garrisoned = 0;
  for (const auto& ref : team->units)
    if (Unit* u = ref.get(); u && u->IsGarrisoned()) ++garrisoned;
  return (garrisoned + 2) / 3;
}

eng::Vector2 CastleArcherGroup::PostFor(int i, bool active) const {
  const float d = static_cast<float>(team->direction);
  const float wallX = team->WallX();
  const float y = RowY(i);
  if (active) return {wallX - d + team->DepthOffsetX(wallX - d, y), y};
  return {wallX - (EnemyInEndlessMode(team) ? 20.f : 3.f) * d, y};
}

void CastleArcherGroup::Tick() {
  if (!team) return;
  const int active = ActiveCount();
  LevelScript* level = LevelScript::instance;
  activated.assign(archers.size(), false);
  for (size_t k = 0; k < archers.size(); ++k) {
    Unit* a = archers[k].get();
    if (!a) continue;
    const int i = static_cast<int>(k);
    const bool held = level && (level->ShouldUnitCheer(a) || level->ShouldUnitStandStill(a));
    if (a->ai && !held) a->ai->Tick();
    activated[k] = i < active;
    if (a->ai) a->ai->SetFormationPosition(PostFor(i, i < active));
  }
}

void CastleArcherGroup::Remove() {
  for (auto& a : archers)
    if (a) a->RemoveWithoutKilling();
  archers.clear();
  activated.clear();
}

}  // namespace game
