#pragma once
// The battle scene's interface singleton: gold and population read-outs, training buttons,
// army-command toggles, and the menus and panels that the match and the level scripts open.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/unit_type.h"

namespace eng {
class Animator;
class Button;
class Text;
class Toggle;
}  // namespace eng

namespace game {

class Controls;

// The prompt that offers more units; the match controller fills it.
class HudAddUnit : public eng::Component {
 public:
  ENG_COMPONENT(HudAddUnit)
  eng::Ref<eng::Transform> unitIcon;  // one child per unit type, named after it
  eng::Ref<eng::Text> countText;
  void ReadFields(eng::FieldReader& r) override;
};

class HudController : public eng::Component {
 public:
  ENG_COMPONENT(HudController)

  static inline HudController* instance = nullptr;

  // Training buttons by index.
  enum BuildButton { MINER_BUTTON, SWORD_BUTTON, ARCHER_BUTTON, SPEAR_BUTTON, WIZARD_BUTTON, GIANT_BUTTON, HEALER_BUTTON };
  static constexpr int BUILD_BUTTON_COUNT = 7;

  eng::Ref<eng::Text> gold, population;
  eng::Ref<eng::Animator> goldAnimator, populationAnimator;
  std::vector<eng::Ref<eng::Button>> unitBuildButtons;
  eng::Ref<eng::Toggle> attackButton, defendButton, garrisonButton;
  eng::Ref<eng::GameObject> startOfGameScroll, pauseMenu, unitUnlockedMenu, winScreen, getMoreGoldScreen,
      addMoreUnitScreen;
  eng::Ref<HudAddUnit> hudAddUnit;
  eng::Ref<eng::GameObject> defeatScreen, deselectButton, selectedUnit, inventoryHud, swipeAnimation,
      skipTutorialButton, personalityMessage, restartButton;
  eng::Ref<eng::Text> levelObjectiveText;
  eng::Ref<eng::GameObject> levelObjectivePanel, attackingAtSunsetPanel;
  eng::Ref<eng::Text> attackingAtSunsetText;
  // The control panels of the unit under player control, one per kind, and the one shown.
  eng::Ref<Controls> swordsmanControls, minerControls, spearmanControls, archerControls, wizardControls,
      giantControls;
  eng::Ref<Controls> currentControls;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnDestroy() override;
  // Bindings named in the data: BuildMiner ... BuildGiant, BuildRuruz, Attack / Defend / Garrison,
  // TogglePauseMenu.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  // The read-outs from the friendly team: "1234" and "12/50".
  void UpdateHud();
  // Shows exactly the training buttons of the level's friendly unit types.
  void UpdateHudForLockedUnits();
  void TogglePauseMenu();
  // "NotEnough" on the read-out's animator.
  void NotEnoughGold();
  void NotEnoughPopulation();

  void BuildMiner();
  void BuildSwordsman();
  void BuildArcher();
  void BuildSpearman();
  void BuildWizard();
  void BuildGiant();
  void BuildRuruz();
  void UnitBuildSound();
  void Attack(bool on);
  void Defend(bool on);
  void Garrison(bool on);
  // Shows the panel of the kind (hiding the others) and makes it the current one; a kind
  // without a panel changes nothing.
  void ActivateUnitControls(UnitType type);
  // Hides every panel; none is current.
  void HideUnitControls();

 private:
  void Build(UnitType type);
  std::array<Controls*, 6> Panels() const;
};

}  // namespace game
