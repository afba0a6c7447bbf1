/*
 * Mans a team's wall with archers whose number in action follows the size of the garrison. Raise
 * fills the list once; from then on each Tick counts the garrisoned units, runs the archers' AI
 * and sends the first ones in the list to the wall and the others to rest behind it. Positions are
 * worked out from the team's direction, so the same code serves both sides.
 */
#include "game/core/castle_archer_group.h"

#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "game/ai/unit_ai.h"
#include "game/core/formation_group.h"
#include "game/core/game_pool.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/level_script.h"
#include "game/units/archer.h"

namespace game {

namespace {
bool EnemyInEndlessMode(const Team* team) {
  LevelScript* level = LevelScript::instance;
  return team && !team->IsFriendly() && level && level->GetGameType() == GameType::ENDLESS_UNDEAD;
}
}  // namespace

CastleArcherGroup::CastleArcherGroup(Team* owner) : team(owner) {}

void CastleArcherGroup::Raise() {
  // Without an archer template (a battle built by hand) the wall stays empty until one exists.
  if (raised || !team || !GamePool::GetUnitPrefab(UnitType::ARCHER) || !GamePool::units.count(UnitType::ARCHER)) return;
  // Set before the loop, so a template without an Archer is logged once and not tried again.
  raised = true;
  const float d = static_cast<float>(team->direction);
  for (int i = 0; i < ARCHER_COUNT; ++i) {
    Unit* u = Unit::CreateUnit(UnitType::ARCHER);
    auto* a = dynamic_cast<Archer*>(u);
    if (!a) {
      eng::LogError("the archer template carries no Archer; the wall of the side at {} stays empty", team->WallX());
      if (u) u->gameObject()->SetActive(false);
      return;
    }
    a->Init(team);
    archers.emplace_back(a);
    a->Garrison();
    a->isCastleArcher = true;
    if (a->ai) {
      a->ai->row = i;
      a->ai->rowCount = FormationGroup::ROW_COUNT;
    }
    // Unlike a trained unit, a castle archer without a skin of its own is reset to none.
    Team::SetSkeletonSkin(a, Team::SkinFor(a, team->direction == -1));
    a->SetPosition({team->WallX() - 3 * d, RowY(i), 0});
    if (team->direction == 1) a->SetSlotsFromCampaignData(a->skeletonAnimation.get());
  }
}

float CastleArcherGroup::RowY(int i) {
  constexpr float bottom = GameController::BATTLEFIELD_BOTTOM;
  constexpr float top = GameController::BATTLEFIELD_TOP;
  // The depth of the field is cut into equal bands and each archer stands in the middle of one: a
  // field from 0 to 8 would give rows 1, 3, 5 and 7.
  return bottom + (top - bottom) / static_cast<float>(ARCHER_COUNT) * (static_cast<float>(i) + 0.5f);
}

int CastleArcherGroup::ActiveCount() const {
  if (!team || EnemyInEndlessMode(team)) return 0;
  int garrisoned = 0;
  for (const auto& ref : team->units)
    if (Unit* u = ref.get(); u && u->IsGarrisoned()) ++garrisoned;
  // Integer division rounding up: 0 garrisoned give 0, 1 to 3 give 1, 4 give 2. The result isn't
  // capped at the number of archers; Tick only compares indexes with it.
  return (garrisoned + 2) / 3;
}

// Needs a team, which Tick checks first. Subtracting a multiple of the direction moves away from
// the enemy: with the wall at 10, the resting spot is 7 for direction 1 and 13 for direction -1.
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
  // Sized afresh to match the list, so an archer that is gone reads as not activated.
  activated.assign(archers.size(), false);
  for (size_t k = 0; k < archers.size(); ++k) {
    Unit* a = archers[k].get();
    if (!a) continue;
    const int i = static_cast<int>(k);
    const bool held = level && (level->ShouldUnitCheer(a) || level->ShouldUnitStandStill(a));
    // An archer that must cheer or stand still skips its AI but is still given its post below.
    if (a->ai && !held) a->ai->Tick();
    activated[k] = i < active;
    if (auto* bow = dynamic_cast<Archer*>(a)) bow->isCastleArcherActivated = i < active;
    if (a->ai) a->ai->SetFormationPosition(PostFor(i, i < active));
  }
}

// Leaves raised set, so a later Raise doesn't refill the wall.
void CastleArcherGroup::Remove() {
  for (auto& a : archers)
    if (a) a->RemoveWithoutKilling();
  archers.clear();
  activated.clear();
}

}  // namespace game
