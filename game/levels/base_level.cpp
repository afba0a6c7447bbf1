/*
 * Runs one battle from its level data: sets up the field, starts the army AIs and judges the
 * result. LoadLevel places statues and walls, and LoadAi then needs both teams and works on the
 * enemy statue placed there. Update advances the level clock, lets the AIs act, checks for a
 * winner, releases timed enemy groups and offers tips. Once a team has won, it only moves the
 * camera. The match controller is the shared meeting point for teams, statues and result, so most
 * methods do nothing without it.
 */
#include "game/levels/base_level.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/l10n/localization.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/game_controller.h"
#include "game/core/hud_controller.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/levels/base_level_check.h"
#include "game/levels/campaign_data.h"
#include "game/levels/tutorial_arrow.h"

namespace game {

namespace {

// An empty path places nothing.
eng::GameObject* InstantiateAt(const std::string& path, eng::Vector3 position, const char* what) {
  if (path.empty()) return nullptr;
  eng::GameObject* templ = eng::Resources::Load(path);
  if (!templ) {
    eng::LogError("level: no {} template at '{}'", what, path);
    return nullptr;
  }
  return eng::Instantiate(templ, position);
}

Statue* StatueOf(eng::GameObject* go, const std::string& path) {
  // No message here: InstantiateAt has already logged a missing template, and an empty path is a
  // legitimate absence.
  if (!go) return nullptr;
  Statue* s = go->GetComponent<Statue>();
  if (!s) eng::LogError("level: the template '{}' carries no statue", path);
  return s;
}

void Mirror(eng::GameObject* go) {
  if (!go) return;
  eng::Vector3 s = go->transform()->localScale();
  s.x = -s.x;
  go->transform()->set_localScale(s);
}

}  // namespace

void BaseLevel::ReadFields(eng::FieldReader& r) {
  r.Read("level", levelName);
  // Only the LevelData part of this object is overwritten; the component's own members, such as
  // levelName, stay.
  static_cast<LevelData&>(*this) = ParseLevelData(r, false);
}

void BaseLevel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BaseLevel::LoadLevel() {
  if (!levelName.empty() && !dataLoaded_) {
    // Set before the attempt, so a level that fails to load is not read again on a later call.
    dataLoaded_ = true;
    try {
      static_cast<LevelData&>(*this) = ReadPlayableLevel(levelName);
    } catch (const eng::DataError& e) {
      eng::LogError("level '{}' not loaded: {}; the battle uses the defaults", levelName, e.what());
    }
  }
  // The earlier level goes before the pointer moves on. Its OnDestroy clears the pointer, and the
  // assignment below then sets it to this level.
  if (instance && instance != this) eng::DestroyImmediate(instance->gameObject());
  // Has to follow the data load, which would overwrite the list.
  if (CampaignData::isCampaignFinished)
    friendlyTeam.unitTypes = {UnitType::MINER,    UnitType::SWORDSMAN, UnitType::ARCHER,
                              UnitType::SPEARMAN, UnitType::WIZARD,    UnitType::GIANT};
  instance = this;
  gameObject()->SetActive(true);
  LoadBackground();

  GameController* gc = GameController::instance;
  if (!gc) {
    eng::LogError("level '{}' loaded without a match controller", LevelData::name);
    return;
  }
  // The enemy statue of a tournament comes from the opponent; personalities come with the
  // tournament levels.
  const std::string& enemyStatuePath = enemyTeam.statue;
  const float y = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;
  const float left = gc->LeftEdgeInnerX();
  const float right = gc->RightEdgeInnerX();
  // Both statues stand 7 units in from their inner edge: with edges at -40 and 40 and no offset,
  // at -33 and 33. StatueOffset() moves only the friendly one.
  eng::GameObject* friendlyStatue =
      InstantiateAt(friendlyTeam.statue, {left + 7 + StatueOffset(), y + 0.2f, 0}, "statue");
  eng::GameObject* enemyStatue = InstantiateAt(enemyStatuePath, {right - 7, y + 0.2f, 0}, "statue");
  gc->friendlyStatue = StatueOf(friendlyStatue, friendlyTeam.statue);
  gc->enemyStatue = StatueOf(enemyStatue, enemyStatuePath);
  if (gc->enemyStatue) gc->enemyStatue->SetHealth(enemyTeam.statueHealth);
  if (gc->friendlyStatue) gc->friendlyStatue->SetHealth(friendlyTeam.statueHealth);
  // The enemy side uses the same kind of template, turned round by a negative x scale.
  Mirror(enemyStatue);

  gc->friendlyWall = InstantiateAt("Prefab/Wall", {left + 1.7f, y, -1}, "wall");
  eng::GameObject* enemyWall = InstantiateAt("Prefab/Wall", {right - 1.7f, y, -1}, "wall");
  Mirror(enemyWall);
  gc->enemyWall = enemyWall;

  // Falls back to the controller's own reference when no HUD has registered itself as the
  // instance.
  if (HudController* hud = HudController::instance ? HudController::instance : gc->hud.get())
    hud->UpdateHudForLockedUnits();
  gc->difficultyModifers = CampaignData::GetDifficultyModifier();
}

void BaseLevel::LoadAi() {
  GameController* gc = GameController::instance;
  if (!gc || !gc->friendlyTeam || !gc->enemyTeam) {
    eng::LogError("level '{}': the army AI needs a match controller with both teams", LevelData::name);
    return;
  }
  enemyAi.reset(std::make_unique<ArmyAi>(gc->enemyTeam.get(), this));
  gc->friendlyTeam->gold = friendlyTeam.startingGold;
  gc->enemyTeam->gold = enemyTeam.startingGold;
  if (levelType == LevelType::DEFENCE && gc->enemyStatue) {
    Statue* s = gc->enemyStatue.get();
    // Repeated until nothing is removed, so that no entry for the statue is left in the unit list
    // when its object is destroyed below.
    while (gc->enemyTeam->units.Remove(s)) {
    }
    eng::DestroyImmediate(s->gameObject());
  }
  gc->enemyTeam->Attack();
}

void BaseLevel::EnableFriendlyAi() {
  GameController* gc = GameController::instance;
  if (!gc || !gc->friendlyTeam) {
    eng::LogError("level '{}': no friendly team for the friendly army AI", LevelData::name);
    return;
  }
  friendlyAi.reset(std::make_unique<ArmyAi>(gc->friendlyTeam.get(), this));
}

void BaseLevel::Update() {
  GameController* gc = GameController::instance;
  if (!gc) return;
  // Leaving here freezes the level clock and skips CheckGameOver, so a decided battle is not
  // judged a second time.
  if (gc->winningTeam) {
    UpdateEndCamera();
    return;
  }
  // A paused game adds nothing: the frame in which the controller paused measured its time
  // before the pause, and the start-of-game scroll must not let that time through.
  if (!levelTimePaused && !gc->IsPaused()) levelTime += eng::Time::deltaTime();
  // Only the AIs wait for the start; the referee, spawn groups and tips run before it too.
  if (gc->hasStarted) {
    if (enemyAi) enemyAi->Tick();
    if (friendlyAi) friendlyAi->Tick();
  }
  CheckGameOver();
  UpdateSpawnGroups();
  UpdateTips();
}

// ---- the referee ------------------------------------------------------------------------------

void BaseLevel::CheckGameOver() {
  GameController* gc = GameController::instance;
  if (!gc || !gc->friendlyTeam || !gc->enemyTeam) return;
  if (levelType == LevelType::LAST_MAN_STANDING) {
    // In the first second an army that has not been counted yet would look like a wiped-out one.
    if (!(eng::Time::timeSinceLevelLoad() > 1)) return;
    // The friendly side is tested first, so if both populations are zero the battle is lost.
    if (gc->friendlyTeam->population > 0) {
      if (gc->enemyTeam->population == 0) gc->Win();
    } else {
      gc->Lose();
    }
    return;
  }
  // If both statues are dead in the same frame, the player loses. A missing statue decides
  // nothing.
  if (gc->friendlyStatue && gc->friendlyStatue->IsDead())
    gc->Lose();
  else if (gc->enemyStatue && gc->enemyStatue->IsDead())
    gc->Win();
}

void BaseLevel::UpdateSpawnGroups() {
  GameController* gc = GameController::instance;
  Team* enemy = gc ? gc->enemyTeam.get() : nullptr;
  if (!enemy) return;
  auto spawnGroup = [enemy](SpawnGroup& group) {
    for (UnitType type : group.units) enemy->Spawn(type, true, GetOverridesFromSpawnGroup(group, type));
    group.hasSpawned = true;
  };
  // A group set for 10 s appears in the first frame whose clock is past 10. Several groups that
  // are due can appear in the same frame, and hasSpawned keeps each from coming back.
  for (SpawnGroup& group : enemyTeam.spawnGroups)
    if (!group.hasSpawned && group.time < levelTime) spawnGroup(group);

  // A DEFENCE level has destroyed the enemy statue: there is nothing to be desperate about.
  const Statue* statue = gc->enemyStatue.get();
  if (!statue || desperationSpawnGroup.hasSpawned) return;
  // Marking the group as spawned makes the early return above catch the next frame, so the warning
  // is logged once.
  if (!(statue->maxHealth > 0)) {
    eng::LogWarning("level '{}': the enemy statue has no maximum health; no desperation group", LevelData::name);
    desperationSpawnGroup.hasSpawned = true;
    return;
  }
  // The threshold is a fraction of full health: 0.5 with a maximum of 1000 triggers below 500, not
  // at 500.
  if (!(statue->health < castleHealthPercentageToSpawnDesperationSpawnGroup * statue->maxHealth)) return;
  if (!CampaignData::IsInTournamentMode()) {
    ShowTutorialMessage("tip_reinforcements");
    Invoke([this] { HideTutorialHints(); }, 4, "HideTutorialHints");
  }
  spawnGroup(desperationSpawnGroup);
}

void BaseLevel::UpdateEndCamera() {
  GameController* gc = GameController::instance;
  Team* winner = gc ? gc->winningTeam : nullptr;
  if (!winner) return;
  Team* opposing = winner->opposingTeam;
  const bool opposingHasStatue = opposing && opposing->statue;
  Team* focus = winner;
  // An ATTACK level shows the beaten statue only if the player won; otherwise the camera goes to
  // the winner's. Other levels show the losing side's statue whoever won, and the winner's if the
  // loser has none.
  if (levelType == LevelType::ATTACK) {
    if (winner == gc->friendlyTeam.get() && opposingHasStatue) focus = opposing;
  } else if (opposingHasStatue) {
    focus = opposing;
  }
  if (!focus->statue) return;  // neither side has a statue to look at
  const float half = GameController::ScreenWidth() / 2;
  float x = focus->statue->transform()->position().x;
  // Half a screen is kept clear of each edge so the view stays on the field. With edges at -40 and
  // 40 and a screen 20 wide, a statue at 33 gives a camera target of 30.
  x = std::max(x, gc->LeftEdgeInnerX() + half);
  x = std::min(x, gc->RightEdgeInnerX() - half);
  MoveCameraTowards(x);
}

// ---- battle tips ------------------------------------------------------------------------------

void BaseLevel::UpdateTips() {
  // Both tips share this saved flag, so showing either one also uses up the other.
  if (tipsSuppressed || CampaignData::hasShownAttackTip) return;
  GameController* gc = GameController::instance;
  Team* friendly = gc ? gc->friendlyTeam.get() : nullptr;
  Team* enemy = gc ? gc->enemyTeam.get() : nullptr;
  if (!friendly || !enemy) return;
  HudController* hud = HudController::instance ? HudController::instance : gc->hud.get();
  const float sinceCommand = eng::Time::time() - friendly->commandTime;

  auto offer = [this](eng::Toggle* button, const char* term) {
    // Without an arrow or a button only the pointing is left out; the message still appears.
    if (TutorialArrow* arrow = TutorialArrow::instance; arrow && button)
      arrow->PointAt(button->transform()->position(), 1.5f, 1);
    ShowTutorialMessage(term);
    Invoke([this] { HideTutorialHints(); }, 4, "HideTutorialHints");
    CampaignData::hasShownAttackTip = true;
    CampaignData::Save();
  };

  // The friendly army must be larger than 10 and, multiplied by 1.5, exceed the enemy's: 12 counts
  // as 18, enough against 17 but not against 18. The DEFEND order must also have stood for over a
  // minute.
  if (levelType != LevelType::DEFENCE && friendly->militaryPopulation > 10 &&
      friendly->militaryPopulation * 1.5f > static_cast<float>(enemy->militaryPopulation) &&
      friendly->command == Team::ArmyCommand::DEFEND && sinceCommand > 60) {
    offer(hud ? hud->attackButton.get() : nullptr, "tip_attack");
    return;
  }
  if (friendly->command == Team::ArmyCommand::GARRISON && sinceCommand > 30)
    offer(hud ? hud->defendButton.get() : nullptr, "tip_defend");
}

bool BaseLevel::ShouldUnitCheer(const Unit* unit) {
  GameController* gc = GameController::instance;
  if (!unit || !gc) return false;
  Team* winner = gc->winningTeam;
  // In this mode, outside ATTACK levels, nobody cheers unless the friendly team has won.
  if (CampaignData::IsInEndlessUndeadMode() && levelType != LevelType::ATTACK && winner != gc->friendlyTeam.get())
    return false;
  switch (unit->type) {
    case UnitType::GIANT:
    case UnitType::GIANT_BOSS:
    case UnitType::GIANT_LEADER:
    case UnitType::ZOMBIE:
    case UnitType::ZOMBIE_RISER:
    case UnitType::ZOMBIE_TANK:
    case UnitType::ZOMBIE_THROWER:
    case UnitType::ZOMBIE_REAPER:
    case UnitType::RURUZ:
      return false;
    default:
      break;
  }
  // Before there is a winner this is false, even for a unit without a team.
  return winner && winner == unit->GetTeam();
}

bool BaseLevel::ShouldRunHome(const Unit* unit) {
  GameController* gc = GameController::instance;
  if (!unit || !gc || levelType != LevelType::DEFENCE) return false;
  // Only enemy units run, and only after the friendly team has won a DEFENCE level.
  return unit->GetTeam() && unit->GetTeam() == gc->enemyTeam.get() && gc->winningTeam &&
         gc->winningTeam == gc->friendlyTeam.get();
}

bool BaseLevel::ShouldUnitBeDepressedForLosing(const Unit* unit) const {
  GameController* gc = GameController::instance;
  Team* t = unit ? unit->GetTeam() : nullptr;
  return gc && t && gc->winningTeam && gc->winningTeam == t->opposingTeam;
}

const UnitOverrides* BaseLevel::GetOverridesFromSpawnGroup(const SpawnGroup& group, UnitType type) {
  return group.FindOverrides(type);
}

// ---- tutorial message -------------------------------------------------------------------------

void BaseLevel::ShowTutorialMessage(const std::string& term) {
  // Hiding keeps currentMessage: the same term shown again after a hide stays hidden.
  if (term == currentMessage) return;
  GameController* gc = GameController::instance;
  eng::GameObject* msg = gc ? gc->tutorialMessage.get() : nullptr;
  if (msg) {
    // Switching off and on makes an already visible message go through its activation again.
    msg->SetActive(false);
    msg->SetActive(true);
    if (eng::Text* text = msg->GetComponentInChildren<eng::Text>(true)) {
      std::string localized = eng::Localization::Localize(term);
      // A term without a translation is shown as it is rather than as an empty box.
      text->set_text(localized.empty() ? term : localized);
    }
  }
  currentMessage = term;
}

void BaseLevel::HideTutorialMessage() {
  GameController* gc = GameController::instance;
  if (gc && gc->tutorialMessage) gc->tutorialMessage->SetActive(false);
}

void BaseLevel::DelayedHideTutorialMessage() {
  Invoke([this] { HideTutorialMessage(); }, 4, "HideTutorialMessage");
}

void BaseLevel::HideTutorialHints() {
  if (TutorialArrow::instance) TutorialArrow::instance->gameObject()->SetActive(false);
  HideTutorialMessage();
}

// ---- HUD locks --------------------------------------------------------------------------------

void BaseLevel::EnableHud() {
  HudController* hud = HudController::instance;
  if (!hud) return;
  for (eng::Toggle* t : {hud->defendButton.get(), hud->attackButton.get(), hud->garrisonButton.get()})
    if (t) t->set_interactable(true);
  for (auto& b : hud->unitBuildButtons) {
    if (!b) continue;
    // Build buttons get both switches turned on, so one whose component was disabled works again
    // too.
    b->set_interactable(true);
    b->set_enabled(true);
  }
  if (hud->inventoryHud)
    if (eng::Toggle* t = hud->inventoryHud->GetComponentInChildren<eng::Toggle>(true)) t->set_interactable(true);
}

void BaseLevel::DisableHud() {
  HudController* hud = HudController::instance;
  if (!hud) return;
  for (eng::Toggle* t : {hud->defendButton.get(), hud->attackButton.get(), hud->garrisonButton.get()})
    if (t) t->set_interactable(false);
  for (auto& b : hud->unitBuildButtons)
    if (b) b->set_interactable(false);
}

void BaseLevel::MoveCameraTowards(float x) {
  GameController* gc = GameController::instance;
  eng::Camera* cam = eng::Camera::main();
  if (!gc || !cam) return;
  const float cx = cam->transform()->position().x;
  // Moves a tenth of the remaining distance per call: from 0 towards 10 it asks for 1, then 1.9.
  // It has to be called each frame to arrive.
  gc->SetCameraPosition(cx + (x - cx) * 0.1f, 1);
}

}  // namespace game
