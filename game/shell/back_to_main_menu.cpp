/*
 * Sends both the Escape key and the "BackButton" message to BackButton, which runs the load of the
 * main menu as a coroutine on this component.
 */
#include "game/shell/back_to_main_menu.h"

#include "engine/input/input.h"
#include "game/shell/loading_screen.h"

namespace game {

void BackToMainMenu::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackButton();
}

void BackToMainMenu::BackButton() { StartCoroutine(LoadingScreen::LoadLevel(kMainMenuScene, false, kLoadingTime)); }

bool BackToMainMenu::HandleMessage(std::string_view method, const std::string&) {
  if (method != "BackButton") return false;
  BackButton();
  return true;
}

}  // namespace game
