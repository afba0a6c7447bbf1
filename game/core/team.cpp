/*
 * Runs one side of a battle: its gold, training queue, units and formation. An order is paid for
 * and its population reserved when queued; once its time is up the unit is spawned, placed,
 * initialised and given a slot in the formation. Tick advances all this each step, lets the unit
 * AIs act and rearranges the army when the line has moved or the interval has run out. Distances
 * along the field are multiplied by the signed direction, so the same arithmetic serves both
 * sides. A record of what each unit added to the population lets removal subtract exactly that.
 */
#include "game/core/team.h"

#include <algorithm>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/ai/unit_ai.h"
#include "game/core/battle_events.h"
#include "game/core/castle_archer_group.h"
#include "game/core/game_controller.h"
#include "game/core/hud_controller.h"
#include "game/core/sound_manager.h"
#include "game/core/statue.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/core/level_script.h"
#include "game/core/unit_overrides.h"
#include "game/core/achievement_services.h"
#include "game/spells/spell.h"

namespace game {

namespace {

// A missing object counts as x = 0, so a team without a home edge or wall still gets a usable
// position.
float XOf(const eng::GameObject* go) { return go ? go->transform()->position().x : 0.f; }

}  // namespace

// Returns a reference into the unit, so it must not outlive the unit or a change of its skin
// fields. An enemy without a skin of its own falls back to the common one.
const std::string& Team::SkinFor(const Unit* unit, bool enemy) {
  return enemy && !unit->enemySkin.empty() ? unit->enemySkin : unit->skin;
}

// An unknown skin name is logged and swallowed here, so a data error does not break off the spawn.
void Team::SetSkeletonSkin(Unit* unit, const std::string& skinName) {
  eng::Skeleton* skeleton = unit->GetSkeleton();
  if (!skeleton) return;
  try {
    skeleton->SetSkin(skinName);
  } catch (const eng::SkeletonError& e) {
    eng::LogError("unit {}: cannot wear skin '{}': {}", unit->gameObject()->name(), skinName, e.what());
  }
}

Team::Team(eng::GameObject* homeEdgeObject, eng::GameObject* wallObject, int dir, Statue* teamStatue,
           TeamVariables variables)
    : lastInRow(FormationGroup::ROW_COUNT) {
  command = ArmyCommand::DEFEND;
  formationInterval = 1;
  // Set before the statue's Init below, which reads it to choose the health bar's colour and
  // whether to look for a sash.
  direction = dir;
  homeEdge = homeEdgeObject;
  wall = wallObject;
  statue = teamStatue;
  gold = GameController::STARTING_GOLD;
  if (teamStatue) {
    teamStatue->Init(this);
    // The statue joins the unit list but no formation group, and adds nothing to either population
    // figure.
    units.emplace_back(teamStatue);
  }
  teamVariables = std::move(variables);
  unitsLost = 0;
  for (UnitType t : kAllUnitTypes) queuedCounts[t] = 0;
  for (size_t k = 0; k < kGroupKindCount; ++k) formationGroups[static_cast<GroupKind>(k)] = FormationGroup();
  archerGroup = std::make_unique<CastleArcherGroup>(this);
  if (wallObject) {
    if (eng::Canvas* canvas = wallObject->GetComponentInChildren<eng::Canvas>(true)) {
      wallCanvas = canvas;
      canvas->gameObject()->SetActive(false);
    }
  }
  SetWallSortingLayer();
}

// Defined here, where CastleArcherGroup is a complete type, as destroying a unique_ptr to it
// requires.
Team::~Team() = default;

float Team::HomeX() const { return XOf(homeEdge.get()); }
float Team::WallX() const { return XOf(wall.get()); }

bool Team::IsMember(const Unit* unit) const {
  return units.Contains(unit);
}

// Orders by the numeric value of the type. Two empty handles compare as equal, which keeps the
// ordering valid for a sort.
bool Team::CompareByType(const eng::Ref<Unit>& a, const eng::Ref<Unit>& b) {
  // Empty handles (objects gone with their scene) sort last.
  if (!a || !b) return static_cast<bool>(a) && !b;
  return static_cast<int>(a->type) < static_cast<int>(b->type);
}

// ---- training ---------------------------------------------------------------------------------

void Team::TrainUnit(UnitType type) {
  Unit* u = Unit::GetUnitData(type);
  if (!u) return;
  GameController* gc = GameController::instance;
  const bool friendly = IsFriendly();
  // The difficulty factor raises or lowers the enemy's prices alone.
  const float f = friendly || !gc ? 1.f : gc->difficultyModifers.unitCost;
  const int c = u->GetCost(friendly);
  const float price = f * static_cast<float>(c);
  const bool tooDear = price > static_cast<float>(gold);
  // Population is reserved when the order is queued, so waiting orders count towards the limit
  // too.
  const bool overLimit = u->population + population > GameController::POPULATION_LIMIT;
  // Only the friendly side hears of a refusal, and when both gold and population fall short the
  // gold message wins.
  if (friendly && (tooDear || overLimit)) {
    HudController* hud = HudController::instance ? HudController::instance : (gc ? gc->hud.get() : nullptr);
    if (hud) {
      if (tooDear)
        hud->NotEnoughGold();
      else
        hud->NotEnoughPopulation();
    }
    SoundManager::PlayRandomSound("Error", SoundManager::CameraPosition(), 0.25f, false, 0,
                                  SoundManager::MixerGroup::UI);
  }
  if (tooDear || overLimit) return;
  // The test uses the exact price, the payment its floor: a cost of 125 at factor 1.5 is 187.5,
  // which needs 188 gold and takes 187.
  const int paid = eng::Mathf::FloorToInt(price);
  gold -= paid;
  if (BattleEvents::goldSpent) BattleEvents::goldSpent(*this, paid);
  population += u->population;
  if (population == GameController::POPULATION_LIMIT && friendly)
    AchievementServices::Unlock(AchievementKind::MAX_POPULATION);
  float t = static_cast<float>(u->buildTime);
  if (friendly && u->GetCurrentSkin().hasIncreasedBuildSpeed) t /= 2;
  trainingQueue.push_back({type, t, t});
  queuedCounts[type] += 1;
}

void Team::CancelTraining(UnitType type) {
  // Searches from the back, so the newest order of the type goes first and one already under way
  // at the front keeps its progress if another is waiting.
  for (auto it = trainingQueue.rbegin(); it != trainingQueue.rend(); ++it) {
    if (it->type != type) continue;
    Unit* u = Unit::GetUnitData(it->type);
    if (!u) continue;
    // The refund is the plain cost: the enemy's cost factor is not given back.
    const int refund = u->GetCost(IsFriendly());
    gold += refund;
    // The same event reports refunds, as a negative amount.
    if (BattleEvents::goldSpent) BattleEvents::goldSpent(*this, -refund);
    population -= u->population;
    // A reverse iterator's base lies one past its element; stepping on once before taking the base
    // yields the element itself.
    trainingQueue.erase(std::next(it).base());
    queuedCounts[type] -= 1;
    return;
  }
}

// Just the front order counts down; the rest wait their turn.
void Team::UpdateTraining() {
  if (trainingQueue.empty()) return;
  LevelScript* level = LevelScript::instance;
  TrainingOrder& front = trainingQueue.front();
  const float rate = level && level->hasInstantBuild ? 5.f : 1.f;
  front.timeLeft -= eng::Time::deltaTime() * rate;
  if (front.timeLeft < 0 || (level && level->isDebugLevel)) {
    // Copied out because the reference to the front order dies with the erase below.
    const UnitType type = front.type;
    queuedCounts[type] -= 1;
    trainingQueue.erase(trainingQueue.begin());
    // Population was counted when the order was queued.
    if (Unit* u = Spawn(type, false)) {
      // Spawn was told not to count the population, so the record is filled in here; without it
      // RemoveUnit would not give back what TrainUnit reserved.
      counted_[u->GetInstanceID()].population = u->population;
      if (BattleEvents::unitTrained) BattleEvents::unitTrained(*this, *u);
    }
  }
}

// ---- units --------------------------------------------------------------------------------------

Unit* Team::Spawn(UnitType type, bool countPopulation, const UnitOverrides* overrides) {
  // Creates the unit, files it, places it, initialises it and then applies its modifiers. A null
  // result means the pool had none, and nothing on the team has changed.
  Unit* u = Unit::CreateUnit(type);
  if (!u) {
    eng::LogError("team cannot spawn a {}: no unit of that type in the pool", UnitTypeName(type));
    return nullptr;
  }
  units.emplace_back(u);
  formationGroups[u->formationGroup].Add(u);

  // Scatters units within 2 of a point half a unit behind the home edge at mid-field: with the
  // edge at -20 and direction 1 the centre is x = -20.5.
  const eng::Vector2 r = eng::Random::insideUnitCircle() * 2.f;
  const float x = HomeX() + r.x - 0.5f * static_cast<float>(direction);
  const float y = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2 + r.y;
  u->transform()->set_position({x, y, 0});

  if (const std::string& look = SkinFor(u, !IsFriendly()); !look.empty()) SetSkeletonSkin(u, look);

  u->Init(this);
  // A provisional goal three units ahead; UpdateFormation below replaces it with the unit's slot.
  if (u->ai) u->ai->SetFormationPosition({x + 3.f * static_cast<float>(direction), y});

  if (GameController* gc = GameController::instance) {
    u->id = gc->unitId++;
    std::string name = u->gameObject()->name();
    // Puts the number in place of the word, so "Archer(Clone)" with id 17 becomes "Archer(17)".
    const size_t at = name.find("Clone");
    if (at != std::string::npos) name.replace(at, 5, std::to_string(u->id));
    u->gameObject()->set_name(name);
  }

  // The stable sort keeps units of one type in the order they were spawned.
  units.StableSort(CompareByType);
  UpdateFormation();

  Counted& counted = counted_[u->GetInstanceID()];
  counted = Counted{};
  if (countPopulation) {
    population += u->population;
    counted.population = u->population;
  }
  // Miners take up population but do not count as military.
  if (u->type != UnitType::MINER) {
    militaryPopulation += u->population;
    counted.militaryPopulation = u->population;
  }

  // A pooled unit may carry modifiers from an earlier life.
  u->ResetSpawnModifiers();
  // Overrides passed in replace the team's custom list altogether. From that list each matching
  // entry is applied in turn, so a later one overwrites an earlier one.
  if (overrides) {
    ApplyOverrides(u, *overrides);
  } else if (!IsFriendly()) {
    for (const UnitOverrides& o : teamVariables.customUnits)
      if (o.unit == type) ApplyOverrides(u, o);
  } else {
    u->SetMultipliers(1, 1);
  }

  // The unit is already in the list, so the counts include it. The tests are for equality and pass
  // when the number alive is exactly the goal.
  if (IsFriendly()) UnlockSpawnAchievements(type);
  return u;
}

void Team::ApplyOverrides(Unit* u, const UnitOverrides& o) {
  u->SetCustomSlots(u->skeletonAnimation.get(), o);
  u->SetMultipliers(o.healthMultiplier, o.damageMultiplier);
  u->SetScaleModifier(o.scaleModifier);
  u->SetRunOverrideModifier(o.runOverrideModifier);
  if (o.unit == UnitType::MINER) u->ApplyTypeOverrides(o);
  // Without a skin in the overrides the unit keeps the look Spawn gave it.
  if (o.skin) u->SetSkin(*o.skin, o.skinUpgradeLevel);
  u->isBoss = o.isBoss;
  u->SetCustomAttackSpeedModifier(o.attackSpeedModifier);
}

void Team::UnlockSpawnAchievements(UnitType type) {
  if (type == UnitType::ARCHER && CountAlive(UnitType::ARCHER) == 12)
    AchievementServices::Unlock(AchievementKind::ARCHER_CLAN);
  if (type == UnitType::SPEARMAN && CountAlive(UnitType::SPEARMAN) == 8)
    AchievementServices::Unlock(AchievementKind::PHALANX);
  if (type == UnitType::MINER && CountAlive(UnitType::MINER) == 8)
    AchievementServices::Unlock(AchievementKind::EIGHT_MINERS);
}

void Team::RemoveUnit(Unit* unit) {
  // A unit already taken out (killed, then removed without killing) is not counted twice.
  if (!units.Remove(unit)) return;
  formationGroups[unit->formationGroup].Remove(unit);
  UpdateFormation();
  // Takes off what was recorded, not the unit's present population value. A statue has no record,
  // so its removal changes only the loss count.
  auto c = counted_.find(unit->GetInstanceID());
  if (c != counted_.end()) {
    population -= c->second.population;
    militaryPopulation -= c->second.militaryPopulation;
    counted_.erase(c);
  }
  UpdateFormation();
  unitsLost += 1;
  // Sent last, so listeners find the list, formation and totals already up to date.
  if (BattleEvents::unitRemoved) BattleEvents::unitRemoved(*this, *unit);
}

int Team::CountAlive(UnitType type) const {
  int n = 0;
  for (const auto& u : units)
    if (u && u->type == type && !u->IsDead()) ++n;
  return n;
}

bool Team::HasSpell(ItemType item) const {
  auto it = spells.find(item);
  // An entry holding a null spell counts as not having it.
  return it != spells.end() && it->second;
}

Spell* Team::GetSpell(ItemType item) const {
  auto it = spells.find(item);
  return it == spells.end() ? nullptr : it->second.get();
}

void Team::SelectUnit(Unit* unit) {
  // The old star goes out before the new one is lit, so choosing the same unit again leaves it
  // lit; null just clears the selection.
  if (selectedUnit) selectedUnit->SetStar(false);
  selectedUnit = unit;
  if (unit) unit->SetStar(true);
}

// ---- per step -----------------------------------------------------------------------------------

void Team::Tick() {
  // Training runs ahead of the AI loop, so a unit spawned in this step also acts in it.
  for (auto& [kind, group] : formationGroups) group.SortRows();
  UpdateArmyCenter();
  UpdateTraining();
  if (archerGroup) archerGroup->Tick();

  frontUnit = nullptr;
  GameController* gc = GameController::instance;
  // Once a side has won no unit AI is ticked and frontUnit stays null.
  if (!gc || !gc->winningTeam) {
    LevelScript* level = LevelScript::instance;
    Unit* controlled = UserInterface::Selected();
    // An AI may spawn or kill units: the count is read again on every step.
    for (size_t i = 0; i < units.size(); ++i) {
      Unit* u = units[i].get();
      if (!u) continue;
      // A unit the player controls, or one the level holds still or makes cheer, skips its AI but
      // can still be the front unit.
      const bool held = u == controlled || (level && (level->ShouldUnitCheer(u) || level->ShouldUnitStandStill(u)));
      if (!held && u->ai) u->ai->Tick();
      ConsiderForFront(u);
    }
  }

  if (command == ArmyCommand::DEFEND || command == ArmyCommand::ATTACK) {
    const float now = eng::Time::time();
    // Rearranges early when the line has moved by more than 2, for instance as the enemy's centre
    // shifts during an attack. The next interval is drawn between 1 and 6 seconds.
    if (now - formationTime > formationInterval || std::fabs(FormationFrontX() - formationX) > 2) {
      UpdateFormation();
      formationInterval = 1 + 5 * eng::Random::Value01Open();
    }
  }
}

// Refreshes the army centre and front unit as Tick does, but without running AIs, training or
// formation.
void Team::TakeStock() {
  UpdateArmyCenter();
  frontUnit = nullptr;
  GameController* gc = GameController::instance;
  if (gc && gc->winningTeam) return;
  for (const auto& u : units)
    if (u) ConsiderForFront(u.get());
}

void Team::ConsiderForFront(Unit* unit) {
  const float d = static_cast<float>(direction);
  // Multiplying by direction makes "further forward" the larger number for both sides: at
  // direction -1, x = -5 gives 5 and beats x = 3, which gives -3. On a tie the earlier unit stays.
  if (!frontUnit || frontUnit->x() * d < unit->x() * d) frontUnit = unit;
}

void Team::UpdateArmyCenter() {
  // The wall stands in for the centre while no living military unit remains.
  armyCenterX = WallX();
  float sum = 0;
  int n = 0;
  for (const auto& u : units) {
    if (!u || !u->IsMilitaryUnit() || u->IsDead()) continue;
    sum += u->x();
    ++n;
  }
  if (n > 0) armyCenterX = sum / static_cast<float>(n);
}

// ---- commands and formation ---------------------------------------------------------------------

bool Team::SetCommand(ArmyCommand c) {
  // Repeating the current command changes neither commandTime nor the formation.
  if (command == c) return false;
  commandTime = eng::Time::time();
  command = c;
  UpdateFormation();
  return true;
}

bool Team::Attack() { return SetCommand(ArmyCommand::ATTACK); }
bool Team::Defend() { return SetCommand(ArmyCommand::DEFEND); }
bool Team::Garrison() { return SetCommand(ArmyCommand::GARRISON); }

float Team::FormationFrontX() const {
  // An attack lines up on the opposing army's centre; without an opponent the defence line serves.
  if (command == ArmyCommand::ATTACK && opposingTeam) return opposingTeam->armyCenterX;
  return DefendLineX();
}

float Team::DefendLineX() const {
  const float d = static_cast<float>(direction);
  LevelScript* level = LevelScript::instance;
  GameController* gc = GameController::instance;
  // In a gold rush the line stands 10 short of the midpoint; otherwise it is 15 ahead of home, so
  // home at 30 with direction -1 gives 15.
  if (level && gc && level->goldDistrubtionType == GoldDistributionType::GOLD_RUSH) return gc->StatueMidX() - 10 * d;
  return HomeX() + 15 * d;
}

// Returns the middle of the row's band: of 4 rows, row 0 lies 1/8 of the way from top to bottom
// and row 3 lies 7/8. A single row falls at mid-field.
float Team::RowY(int row, int rows) {
  return GameController::BATTLEFIELD_TOP + (GameController::BATTLEFIELD_BOTTOM - GameController::BATTLEFIELD_TOP) *
                                               (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
}

// Zero at the bottom edge, rising to the full slant forward at the top; ArrangeFormation builds
// the same slant into its x.
float Team::DepthOffsetX(float /*x*/, float y) const {
  return -((y - GameController::BATTLEFIELD_BOTTOM) /
           (GameController::BATTLEFIELD_BOTTOM - GameController::BATTLEFIELD_TOP)) *
         FormationGroup::SLANT * static_cast<float>(direction);
}

void Team::UpdateFormation() {
  if (command == ArmyCommand::GARRISON) {
    // Gathers one unit behind the home edge and leaves formationX at the last open-field line.
    ArrangeFormation(HomeX() - static_cast<float>(direction), true);
  } else {
    const float x = FormationFrontX();
    ArrangeFormation(x, false);
    formationX = x;
  }
  formationTime = eng::Time::time();
}

// Fills the groups front to back in GROUP_ORDER, each in columns of up to ROW_COUNT units, and
// tells each unit's AI its slot and neighbours. The running values below carry over from one group
// to the next.
void Team::ArrangeFormation(float frontX, bool garrison) {
  constexpr int kRows = FormationGroup::ROW_COUNT;
  const float d = static_cast<float>(direction);
  const float span = GameController::BATTLEFIELD_BOTTOM - GameController::BATTLEFIELD_TOP;
  std::fill(lastInRow.begin(), lastInRow.end(), eng::Ref<Unit>());
  bool generalPlaced = false;
  int columnOffset = 0;
  eng::Ref<Unit> previousAnchor;
  for (GroupKind kind : FormationGroup::GROUP_ORDER) {
    FormationGroup& g = formationGroups[kind];
    const int n = g.Count();
    const int columns = g.ColumnCount();
    eng::Ref<Unit> anchor;
    for (int k = 0; k < n; ++k) {
      Unit* u = g.units[static_cast<size_t>(k)].get();
      if (!u) continue;
      if (garrison && kind != GroupKind::GIANTS)
        u->Garrison();
      else
        u->UnGarrison();
      // With 4 rows, unit 9 stands in column 2, row 1, right behind unit 5.
      const int column = k / kRows;
      const int row = k % kRows;
      int rows = kRows;
      // The last column spreads its units over the full height: with 10 units and 4 rows, the
      // remaining 2 use two rows instead of the first two of four.
      if (column + 1 == columns) rows = n % kRows == 0 ? kRows : n % kRows;
      UnitAi* ai = u->ai.get();
      // Ends as the group's last unit whose AI has started; the next group receives it as
      // precedingGroupUnit, or null if there is none.
      if (ai && ai->started) anchor = u;
      const float y = RowY(row, rows);
      const float t = (y - GameController::BATTLEFIELD_BOTTOM) / span;
      float x = frontX - static_cast<float>(column) * d - t * FormationGroup::SLANT * d;
      // Giants stay outside the wall.
      if (kind == GroupKind::GIANTS && garrison)
        x = HomeX() + 15 * d - static_cast<float>(column) * d - t * FormationGroup::SLANT * d;
      // Leaves a gap behind the first general. The flag is set after its own slot is worked out,
      // so it is not moved itself, while those placed later are.
      if (generalPlaced) x -= 2 * d;
      if (ai) {
        ai->unitAhead = column == 0 ? eng::Ref<Unit>() : g.units[static_cast<size_t>(k - kRows)];
        ai->row = row;
        ai->line = column + columnOffset;
        ai->rowCount = rows;
        ai->rowY = y;
        // True when no earlier group or column has put a unit in this row.
        ai->frontOfRow = !lastInRow[static_cast<size_t>(row)];
        ai->SetFormationPosition({x, y});
        ai->precedingGroupUnit = previousAnchor;
      }
      lastInRow[static_cast<size_t>(row)] = u;
      if (kind == GroupKind::GENERALS) generalPlaced = true;
    }
    // Moves the next group's front back by the depth of this one; a group with no columns takes no
    // room.
    frontX -= FormationGroup::GROUP_SPACING * static_cast<float>(columns) * d;
    columnOffset += columns;
    previousAnchor = anchor;
  }
}

void Team::SetWallSortingLayer() {
  if (!wall) return;
  for (eng::Renderer* r : wall->GetComponentsInChildren<eng::Renderer>(true)) {
    GameController::SetRenderLayer(r->gameObject(), r->gameObject());
    // Set after SetRenderLayer so that the wall ends up on this layer whichever one that call
    // picks.
    r->set_sortingLayerName("Stage");
  }
}

}  // namespace game
