/*
 * Puts the level name where the game controller holds it, loads the battle scene and, with
 * autoStart, leaves the start of the match to an end-of-frame hook that closes the scroll or,
 * without one, starts the game itself.
 */
#include "app/siegeline/battle_setup.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/game_controller.h"
#include "game/shell/start_of_game_scroll.h"

bool PrepareBattle(const std::string& level, bool autoStart, std::function<void()> onStarted) {
  game::GameController::GameLevel = level;
  if (!eng::SceneManager::LoadScene("GameScene")) return false;
  if (autoStart) {
    static int hook = 0;
    // The id is static, so preparing another battle with autoStart replaces the earlier hook
    // instead of adding a second.
    if (hook) eng::Engine::RemoveHook(hook);
    hook = eng::Engine::AddHook(eng::FramePhase::EndOfFrame, [onStarted = std::move(onStarted)]() mutable {
      game::GameController* gc = game::GameController::instance;
      if (!gc) return;
      if (gc->hasStarted) {
        // The exchange empties the callback before it is called, so later frames find nothing to
        // run.
        if (onStarted) std::exchange(onStarted, nullptr)();
        return;
      }
      if (auto* scroll = eng::FindObjectOfType<game::StartOfGameScroll>())
        scroll->Close();
      else
        gc->DelayedStartGame();
    });
  }
  return true;
}
