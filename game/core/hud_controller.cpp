/*
 * Connects the battle interface to the friendly team: button messages come in by name through
 * HandleMessage and end in orders to the team, while the team's gold and population are written
 * back to the read-outs by UpdateHud. The team is looked up through the game controller on each
 * use, so nothing here holds on to it. The training buttons are set up from the current level's
 * unit types, and at most one unit control panel is current at a time. Scene references may be
 * unset, so they are tested before use.
 */
#include "game/core/hud_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/controls.h"
#include "game/core/game_controller.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/unit_queue_button.h"
#include "game/core/game_pool.h"
#include "game/core/level_script.h"

namespace game {

namespace {
void Hide(const eng::Ref<eng::GameObject>& go) {
  if (go) go->SetActive(false);
}
// Null until a game controller exists, and also when it has no friendly team; callers must test
// the result.
Team* Friendly() { return GameController::instance ? GameController::instance->friendlyTeam.get() : nullptr; }
}  // namespace

void HudAddUnit::ReadFields(eng::FieldReader& r) {
  r.ReadRef("unitIcon", unitIcon);
  r.ReadRef("countText", countText);
}

void HudController::ReadFields(eng::FieldReader& r) {
  r.ReadRef("gold", gold);
  r.ReadRef("population", population);
  r.ReadRef("goldAnimator", goldAnimator);
  r.ReadRef("populationAnimator", populationAnimator);
  r.ReadRefs("unitBuildButtons", unitBuildButtons);
  r.ReadRef("attackButton", attackButton);
  r.ReadRef("defendButton", defendButton);
  r.ReadRef("garrisonButton", garrisonButton);
  r.ReadRef("startOfGameScroll", startOfGameScroll);
  r.ReadRef("pauseMenu", pauseMenu);
  r.ReadRef("unitUnlockedMenu", unitUnlockedMenu);
  r.ReadRef("winScreen", winScreen);
  r.ReadRef("getMoreGoldScreen", getMoreGoldScreen);
  r.ReadRef("addMoreUnitScreen", addMoreUnitScreen);
  r.ReadRef("hudAddUnit", hudAddUnit);
  r.ReadRef("defeatScreen", defeatScreen);
  r.ReadRef("deselectButton", deselectButton);
  r.ReadRef("selectedUnit", selectedUnit);
  r.ReadRef("inventoryHud", inventoryHud);
  r.ReadRef("swipeAnimation", swipeAnimation);
  r.ReadRef("skipTutorialButton", skipTutorialButton);
  r.ReadRef("personalityMessage", personalityMessage);
  r.ReadRef("restartButton", restartButton);
  r.ReadRef("levelObjectiveText", levelObjectiveText);
  r.ReadRef("levelObjectivePanel", levelObjectivePanel);
  r.ReadRef("attackingAtSunsetPanel", attackingAtSunsetPanel);
  r.ReadRef("attackingAtSunsetText", attackingAtSunsetText);
  r.ReadRef("swordsmanControls", swordsmanControls);
  r.ReadRef("minerControls", minerControls);
  r.ReadRef("spearmanControls", spearmanControls);
  r.ReadRef("archerControls", archerControls);
  r.ReadRef("wizardControls", wizardControls);
  r.ReadRef("giantControls", giantControls);
}

void HudController::Start() {
  // Other code reaches the HUD through this pointer, so it is null until Start has run.
  instance = this;
  Hide(pauseMenu);
  Hide(winScreen);
  Hide(unitUnlockedMenu);
  Hide(defeatScreen);
  Hide(addMoreUnitScreen);
  Hide(getMoreGoldScreen);
  LevelScript* level = LevelScript::instance;
  // The size test comes before the indexing because the button list is filled from data and may be
  // shorter than the enum.
  if (level && !level->clubManSprite.empty() && unitBuildButtons.size() > SWORD_BUTTON &&
      unitBuildButtons[SWORD_BUTTON])
    if (eng::Image* image = unitBuildButtons[SWORD_BUTTON]->image()) image->set_sprite(level->clubManSprite);
}

void HudController::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a HUD that started later is not
  // unregistered when an older one is destroyed.
  if (instance == this) instance = nullptr;
}

// Returns false for an unknown name, which tells the caller that the message was not handled here.
// An argument other than the exact text "false" counts as on.
bool HudController::HandleMessage(std::string_view method, const std::string& arg) {
  const bool on = arg != "false";
  if (method == "BuildMiner")
    BuildMiner();
  else if (method == "BuildSwordsman")
    BuildSwordsman();
  else if (method == "BuildArcher")
    BuildArcher();
  else if (method == "BuildSpearman")
    BuildSpearman();
  else if (method == "BuildWizard")
    BuildWizard();
  else if (method == "BuildGiant")
    BuildGiant();
  else if (method == "BuildRuruz")
    BuildRuruz();
  else if (method == "Attack")
    Attack(on);
  else if (method == "Defend")
    Defend(on);
  else if (method == "Garrison")
    Garrison(on);
  else if (method == "TogglePauseMenu")
    TogglePauseMenu();
  else
    return false;
  return true;
}

void HudController::UpdateHud() {
  Team* t = Friendly();
  if (!t) return;
  if (gold) gold->set_text(std::to_string(t->gold));
  if (population)
    population->set_text(std::to_string(t->population) + "/" + std::to_string(GameController::POPULATION_LIMIT));
}

// Works in two passes: first every button is disabled and hidden, then those of the level's
// friendly unit types are brought back. A button left over from an earlier state therefore cannot
// survive, and without a level all of them stay hidden. With MINER and ARCHER in the level, only
// the buttons at index 0 and 2 return.
void HudController::UpdateHudForLockedUnits() {
  for (auto& b : unitBuildButtons) {
    if (!b) continue;
    b->set_interactable(false);
    b->gameObject()->SetActive(false);
    // The cancel button is switched off separately and the second pass does not switch it on
    // again, so a training button comes back without it.
    if (auto* q = b->GetComponent<UnitQueueButton>(); q && q->cancelButton) q->cancelButton->gameObject()->SetActive(false);
  }
  LevelScript* level = LevelScript::instance;
  if (!level) return;
  for (UnitType t : level->friendlyTeam.unitTypes) {
    // Stays -1 for types that have no training button, such as the elite and golden variants, and
    // the range test below then skips them.
    int index = -1;
    switch (t) {
      case UnitType::MINER:
        index = MINER_BUTTON;
        break;
      case UnitType::SWORDSMAN:
        index = SWORD_BUTTON;
        break;
      case UnitType::ARCHER:
        index = ARCHER_BUTTON;
        break;
      case UnitType::SPEARMAN:
        index = SPEAR_BUTTON;
        break;
      case UnitType::WIZARD:
        index = WIZARD_BUTTON;
        break;
      case UnitType::GIANT:
        index = GIANT_BUTTON;
        break;
      case UnitType::RURUZ:
        index = HEALER_BUTTON;
        break;
      default:
        break;
    }
    // Also covers a scene with fewer buttons than the enum: with 6 entries, index 6 for RURUZ is
    // skipped.
    if (index < 0 || index >= static_cast<int>(unitBuildButtons.size())) continue;
    eng::Button* b = unitBuildButtons[static_cast<size_t>(index)].get();
    if (!b) continue;
    b->set_interactable(true);
    b->gameObject()->SetActive(true);
    auto* q = b->GetComponent<UnitQueueButton>();
    // The button is already usable at this point; a missing queue component, cost text or template
    // only costs it the price label.
    if (!q || !q->cost) continue;
    // The price is read from the shared template, so no unit has to be taken from the pool to show
    // it.
    eng::GameObject* prefab = GamePool::GetUnitPrefab(t);
    Unit* data = prefab ? prefab->GetComponent<Unit>() : nullptr;
    if (!data) {
      eng::LogWarning("HUD: no unit template for {}; its button shows no cost", UnitTypeName(t));
      continue;
    }
    q->cost->set_text(std::to_string(data->GetCost(true)));
  }
}

void HudController::TogglePauseMenu() {
  if (pauseMenu) pauseMenu->SetActive(!pauseMenu->activeSelf());
}

// Only plays the warning on the gold read-out; the gold itself is neither checked nor changed
// here.
void HudController::NotEnoughGold() {
  if (goldAnimator) goldAnimator->SetTrigger("NotEnough");
}

void HudController::NotEnoughPopulation() {
  if (populationAnimator) populationAnimator->SetTrigger("NotEnough");
}

// Common path of all the Build methods. Training is accepted only at normal game speed: at a time
// scale of 0 or 2 the click is dropped without a sound.
void HudController::Build(UnitType type) {
  if (eng::Time::timeScale() != 1) return;
  if (Team* t = Friendly()) t->TrainUnit(type);
  UnitBuildSound();
}

void HudController::BuildMiner() { Build(UnitType::MINER); }
void HudController::BuildSwordsman() { Build(UnitType::SWORDSMAN); }
void HudController::BuildArcher() { Build(UnitType::ARCHER); }
void HudController::BuildSpearman() { Build(UnitType::SPEARMAN); }
void HudController::BuildWizard() { Build(UnitType::WIZARD); }
void HudController::BuildGiant() { Build(UnitType::GIANT); }
void HudController::BuildRuruz() { Build(UnitType::RURUZ); }

void HudController::UnitBuildSound() {
  SoundManager::PlayAtCamera("UnitCreate", 0.25f, false, 0, SoundManager::MixerGroup::UI);
}

// The argument is ignored and the toggle's own state decides, so the message from a toggle being
// switched off gives no order. The sound plays only if the team reports that it took the order.
// Defend and Garrison follow the same pattern.
void HudController::Attack(bool) {
  Team* t = Friendly();
  if (attackButton && attackButton->isOn() && t && t->Attack())
    SoundManager::PlayAtCamera("Attack", 1, false, 0, SoundManager::MixerGroup::UI);
}

void HudController::Defend(bool) {
  Team* t = Friendly();
  if (defendButton && defendButton->isOn() && t && t->Defend())
    SoundManager::PlayAtCamera("Defend", 1, false, 0, SoundManager::MixerGroup::UI);
}

void HudController::Garrison(bool) {
  Team* t = Friendly();
  if (garrisonButton && garrisonButton->isOn() && t && t->Garrison())
    SoundManager::PlayAtCamera("ManTheFort", 1, false, 0, SoundManager::MixerGroup::UI);
}

// ---- unit control panels ------------------------------------------------------------------

std::array<Controls*, 6> HudController::Panels() const {
  // The one list of panels that both showing and hiding walk; a new panel must be added here, with
  // the array size raised, or it would stay open beside the others. Entries are null for panels
  // the scene lacks.
  return {swordsmanControls.get(), minerControls.get(), spearmanControls.get(), archerControls.get(),
          wizardControls.get(), giantControls.get()};
}

// Variants share the panel of their base kind, so SPEARMAN_HERO opens the spearman panel.
void HudController::ActivateUnitControls(UnitType type) {
  Controls* shown = nullptr;
  switch (type) {
    case UnitType::SWORDSMAN:
    case UnitType::SWORDSMAN_GENERAL: shown = swordsmanControls.get(); break;
    case UnitType::ARCHER:
    case UnitType::ARCHER_ELITE:
    case UnitType::ARCHER_GOLDEN: shown = archerControls.get(); break;
    case UnitType::SPEARMAN:
    case UnitType::SPEARMAN_GOLD:
    case UnitType::SPEARMAN_ELITE:
    case UnitType::SPEARMAN_HERO: shown = spearmanControls.get(); break;
    case UnitType::WIZARD: shown = wizardControls.get(); break;
    case UnitType::GIANT: shown = giantControls.get(); break;
    case UnitType::MINER: shown = minerControls.get(); break;
    // Leaves before anything is touched, so the panel shown so far stays open and current.
    default: return;
  }
  // The chosen panel is left out of the hiding, so selecting another unit of the same kind does
  // not switch it off and on again.
  for (Controls* c : Panels())
    if (c && c != shown) c->gameObject()->SetActive(false);
  // If the kind is listed but its panel is not set in the scene, the others are already hidden and
  // no panel becomes current.
  if (shown) shown->gameObject()->SetActive(true);
  currentControls = shown;
}

void HudController::HideUnitControls() {
  // Covers all panels rather than just the current one, so one that was active from the scene
  // itself is hidden too.
  for (Controls* c : Panels())
    if (c) c->gameObject()->SetActive(false);
  currentControls = nullptr;
}

}  // namespace game
