/*
 * Shows one of the scene's tagged panels at a time and leaves for the main menu. Start collects
 * the panels and opens the default one; later choices arrive by name through HandleMessage, which
 * looks them up in that collection and passes the match to SelectPanel.
 */
#include "game/shell/guide_menu.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/shell/back_to_main_menu.h"
#include "game/shell/loading_screen.h"
#include "game/shell/timed_interstitial.h"

namespace game {

void GuideMenu::ReadFields(eng::FieldReader& r) { r.ReadRef("defaultPanel", defaultPanel); }

void GuideMenu::HidePanels() {
  for (eng::GameObject* panel : eng::GameObject::FindGameObjectsWithTag(kPanelTag)) panel->SetActive(false);
}

void GuideMenu::Start() {
  // Collected before SelectPanel hides any of them, so later lookups do not depend on whether a
  // tag search finds hidden objects.
  for (eng::GameObject* panel : eng::GameObject::FindGameObjectsWithTag(kPanelTag)) panels_.emplace_back(panel);
  SelectPanel(defaultPanel.get());
}

void GuideMenu::SelectPanel(eng::GameObject* panel) {
  HidePanels();
  if (panel) panel->SetActive(true);
}

void GuideMenu::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackButton();
}

void GuideMenu::BackButton() {
  StartCoroutine(LoadingScreen::LoadLevel(BackToMainMenu::kMainMenuScene, false, BackToMainMenu::kLoadingTime));
  MenuAdverts::TimedInterstitial();
}

bool GuideMenu::HandleMessage(std::string_view method, const std::string& arg) {
  if (method == "BackButton") {
    BackButton();
  } else if (method == "SelectPanel") {
    // The tabs name their panel, which may be hidden now: one of those the scene started with.
    eng::GameObject* panel = nullptr;
    // The loop has no early exit: if two panels share a name, the later one is chosen.
    for (const eng::Ref<eng::GameObject>& p : panels_)
      if (p && p->name() == arg) panel = p.get();
    // An unknown name leaves the visible panel as it is, and the message still counts as handled.
    if (!panel) eng::LogError("guide '{}': SelectPanel names no object '{}'", gameObject()->name(), arg);
    else SelectPanel(panel);
  } else {
    return false;
  }
  return true;
}

}  // namespace game
