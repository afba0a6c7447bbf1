#include "game/levels/base_level.h"

#include <algorithm>
#include <optional>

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
#include "game/levels/campaign_data.h"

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
  std::string where = r.Where("");
  where.pop_back();  // the component's own path, without the member separator
  static_cast<LevelData&>(*this) = ParseLevelData(r.fields(), r.file(), where, false);
}

void BaseLevel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BaseLevel::LoadLevel() {
  if (!levelName.empty() && !dataLoaded_) {
    dataLoaded_ = true;
    if (std::optional<LevelData> d = LoadLevelData(levelName))
      static_cast<LevelData&>(*this) = std::move(*d);
    else
      eng::LogError("level '{}' has no readable level data: the battle uses the defaults", levelName);
  }
  if (instance && instance != this) eng::DestroyImmediate(instance->gameObject());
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
  eng::GameObject* friendlyStatue =
      InstantiateAt(friendlyTeam.statue, {left + 7 + StatueOffset(), y + 0.2f, 0}, "statue");
  eng::GameObject* enemyStatue = InstantiateAt(enemyStatuePath, {right - 7, y + 0.2f, 0}, "statue");
  gc->friendlyStatue = StatueOf(friendlyStatue, friendlyTeam.statue);
  gc->enemyStatue = StatueOf(enemyStatue, enemyStatuePath);
  if (gc->enemyStatue) gc->enemyStatue->SetHealth(enemyTeam.statueHealth);
  if (gc->friendlyStatue) gc->friendlyStatue->SetHealth(friendlyTeam.statueHealth);
  Mirror(enemyStatue);

  gc->friendlyWall = InstantiateAt("Prefab/Wall", {left + 1.7f, y, -1}, "wall");
  eng::GameObject* enemyWall = InstantiateAt("Prefab/Wall", {right - 1.7f, y, -1}, "wall");
  Mirror(enemyWall);
  gc->enemyWall = enemyWall;

  if (HudController* hud = HudController::instance ? HudController::instance : gc->hud.get())
    hud->UpdateHudForLockedUnits();
  gc->difficultyModifers = CampaignData::GetDifficultyModifier();
}

void BaseLevel::LoadAi() {
  // The enemy's army AI comes with the computer opponent.
  GameController* gc = GameController::instance;
  if (!gc || !gc->friendlyTeam || !gc->enemyTeam) return;
  gc->friendlyTeam->gold = friendlyTeam.startingGold;
  gc->enemyTeam->gold = enemyTeam.startingGold;
  if (levelType == LevelType::DEFENCE && gc->enemyStatue) {
    Statue* s = gc->enemyStatue.get();
    auto& units = gc->enemyTeam->units;
    units.erase(std::remove_if(units.begin(), units.end(), [s](const eng::Ref<Unit>& u) { return u.get() == s; }),
                units.end());
    eng::DestroyImmediate(s->gameObject());
  }
  gc->enemyTeam->Attack();
}

void BaseLevel::Update() {
  GameController* gc = GameController::instance;
  if (gc && gc->winningTeam) return;
  if (!levelTimePaused) levelTime += eng::Time::deltaTime();
}

bool BaseLevel::ShouldUnitCheer(const Unit* unit) {
  GameController* gc = GameController::instance;
  if (!unit || !gc) return false;
  Team* winner = gc->winningTeam;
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
  return winner && winner == unit->GetTeam();
}

bool BaseLevel::ShouldRunHome(const Unit* unit) {
  GameController* gc = GameController::instance;
  if (!unit || !gc || levelType != LevelType::DEFENCE) return false;
  return unit->GetTeam() && unit->GetTeam() == gc->enemyTeam.get() && gc->winningTeam &&
         gc->winningTeam == gc->friendlyTeam.get();
}

bool BaseLevel::ShouldUnitBeDepressedForLosing(const Unit* unit) const {
  GameController* gc = GameController::instance;
  Team* t = unit ? unit->GetTeam() : nullptr;
  return gc && t && gc->winningTeam && gc->winningTeam == t->opposingTeam;
}

int BaseLevel::GetTeamAiBuildTargetForUnit(const Team* team, UnitType type) {
  if (team)
    for (const AiBuildTarget& b : team->teamVariables.buildTargets)
      if (b.unitType == type) return b.numberOfUnit;
  switch (type) {
    case UnitType::MINER:
      return MINER_BUILD_TARGET;
    case UnitType::SWORDSMAN:
      return SWORDSMAN_BUILD_TARGET;
    case UnitType::ARCHER:
      return RUDIVOZA_BUILD_TARGET;
    case UnitType::SPEARMAN:
      return SPEARMAN_BUILD_TARGET;
    case UnitType::WIZARD:
      return WIZARD_BUILD_TARGET;
    case UnitType::GIANT:
      return GIANT_BUILD_TARGET;
    default:
      return 0;
  }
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
    msg->SetActive(false);
    msg->SetActive(true);
    if (eng::Text* text = msg->GetComponentInChildren<eng::Text>(true)) {
      std::string localized = eng::Localization::Localize(term);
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
  // The pointer arrow comes with the scripted levels.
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
  gc->SetCameraPosition(cx + (x - cx) * 0.1f, 1);
}

}  // namespace game
