/*
 * Makes the shell's components creatable by name and plugs two of them into the game core. The
 * core calls the hooks GameController::sceneLoader and MatchEndServices::startFade, so it can
 * reach the loading overlay and the fader without including their headers. Registry and hooks are
 * process-wide, so this has to run before a scene naming these types is read or a battle is left.
 */
#include "game/shell/register_shell_components.h"

#include "engine/core/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_controller.h"
#include "game/core/match_end_services.h"
#include "game/shell/back_to_main_menu.h"
#include "game/shell/defeat_menu.h"
#include "game/shell/end_of_game_menu.h"
#include "game/shell/fade_out_in.h"
#include "game/shell/guide_menu.h"
#include "game/shell/language_selection.h"
#include "game/shell/loading_screen.h"
#include "game/shell/loom.h"
#include "game/shell/main_menu.h"
#include "game/shell/pause_menu.h"
#include "game/shell/scroll_page_tool.h"
#include "game/shell/start_of_game_scroll.h"
#include "game/shell/win_menu.h"

namespace game {

void RegisterShellComponents() {
  using eng::ComponentRegistry;
  // The string is the name the data files use. A class can be renamed freely as long as its string
  // stays; a changed string no longer matches the files that carry the old one.
  ComponentRegistry::Register<Loom>("Loom");
  ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  ComponentRegistry::Register<FadeOutIn>("FadeOutIn");
  ComponentRegistry::Register<WinMenu>("WinMenu");
  ComponentRegistry::Register<StartOfGameScroll>("StartOfGameScroll");
  ComponentRegistry::Register<PauseMenu>("PauseMenu");
  ComponentRegistry::Register<DefeatMenu>("DefeatMenu");
  ComponentRegistry::Register<EndOfGameMenu>("EndOfGameMenu");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<BackToMainMenu>("BackToMainMenu");
  ComponentRegistry::Register<ScrollPageTool>("ScrollPageTool");
  ComponentRegistry::Register<GuideMenu>("GuideMenu");
  ComponentRegistry::Register<LanguageCard>("LanguageCard");
  ComponentRegistry::Register<SelectLanguage>("SelectLanguage");
  ComponentRegistry::Register<SwitchLanguage>("SwitchLanguage");
  ComponentRegistry::Register<ShowOrHideChinese>("ShowOrHideChinese");
  ComponentRegistry::Register<HideInPlatform>("HideInPlatform");

  // Leaving the battle goes through the loading overlay unless the match end asks otherwise.
  GameController::sceneLoader = [](const std::string& scene, bool overlay, bool showLoadingImage) {
    // Without the overlay the scene is loaded directly, and showLoadingImage and the minimum
    // loading time play no part.
    if (overlay)
      LoadingScreen::LoadLevelAsync(scene, showLoadingImage, GameController::LOADING_MIN_TIME);
    else
      eng::SceneManager::LoadScene(scene);
  };
  MatchEndServices::startFade = [](eng::GameObject* fade) {
    // A null object, or one without a FadeOutIn, simply starts no fade.
    if (auto* f = fade ? fade->GetComponent<FadeOutIn>() : nullptr) f->StartFadeOut();
  };
}

}  // namespace game
