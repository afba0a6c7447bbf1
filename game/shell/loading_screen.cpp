/*
 * Runs a background scene load with a minimum duration and manages the overlay that covers it.
 * LoadLevel does the loading and records it in static state; LateUpdate on the overlay reads that
 * state to decide when to hide. LoadLevelAsync chooses what carries the sequence: the overlay,
 * else the Loom dispatcher, else a direct load.
 */
#include "game/shell/loading_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "game/shell/loom.h"

namespace game {

void LoadingScreen::Init() {
  if (!instance) {
    eng::GameObject* prefab = eng::Resources::Load(kPrefabPath);
    if (!prefab) {
      eng::LogError("LoadingScreen: no overlay template at '{}'; loading without an overlay", kPrefabPath);
      return;
    }
    eng::GameObject* overlay = eng::Instantiate(prefab);
    LoadingScreen* screen = overlay->GetComponent<LoadingScreen>();
    if (!screen) {
      eng::LogError("LoadingScreen: '{}' has no LoadingScreen component; loading without an overlay", kPrefabPath);
      eng::Destroy(overlay);
      return;
    }
    // Stored only after the component was found, so a failed attempt leaves instance null and the
    // next Init tries again.
    instance = screen;
    eng::DontDestroyOnLoad(overlay);
    if (auto* canvas = overlay->GetComponent<eng::Canvas>()) canvas->set_sortingLayerName(kSortingLayer);
  }
  eng::GameObject* overlay = instance->gameObject();
  // Set on every call, as the overlay survives scene changes and the main camera may be another
  // one by then.
  if (auto* canvas = overlay->GetComponentInChildren<eng::Canvas>(true)) canvas->set_worldCamera(eng::Camera::main());
  overlay->SetActive(true);
}

void LoadingScreen::ShowLoadingScreen() {
  shownByHand = true;
  Init();
}

void LoadingScreen::HideLoadingScreen() {
  // Once LoadLevel has cleared the flag, a late call here cannot take the overlay away from a
  // running load.
  if (!shownByHand) return;
  shownByHand = false;
  if (instance) instance->gameObject()->SetActive(false);
}

eng::Coroutine LoadingScreen::LoadLevel(std::string levelName, bool shouldShowLoadingImage, float minimumLoadingTime) {
  // Cleared even if the request is turned down below, which hands the overlay back to LateUpdate.
  shownByHand = false;
  if (loadingAsyncOperation && !loadingAsyncOperation->isDone) co_return;
  previousLevel = eng::SceneManager::activeSceneName();
  if (shouldShowLoadingImage) Init();

  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(levelName);
  loadingAsyncOperation = op;
  loadStartTime = eng::Time::unscaledTimeAsDouble();
  op->allowSceneActivation = false;
  op->priority = kLowLoadingPriority;

  // Real time throughout, so a load started from a paused screen still finishes and restores
  // the time scale.
  for (;;) {
    const double elapsed = eng::Time::unscaledTimeAsDouble() - loadStartTime;
    if (op->isDone && elapsed >= minimumLoadingTime) {
      eng::Time::set_timeScale(1);
      op->allowSceneActivation = true;
      co_return;
    }
    // With a minimum of 2 seconds, a frame at 1.9 still holds the new scene back and one at 2.1
    // lets it in. The sequence ends in a frame that finds the load done and the minimum reached.
    if (elapsed > minimumLoadingTime) op->allowSceneActivation = true;
    co_await eng::NextFrame{};
  }
}

void LoadingScreen::LoadLevelAsync(const std::string& levelName, bool shouldShowLoadingImage,
                                   float minimumLoadingTime) {
  if (!instance) Init();
  if (!instance) {
    // No overlay to carry the sequence: the dispatcher survives the scene change too.
    if (Loom* loom = Loom::Current()) {
      loom->StartSequence(LoadLevel(levelName, false, minimumLoadingTime));
    } else {
      eng::LogError("LoadingScreen: loading '{}' directly", levelName);
      previousLevel = eng::SceneManager::activeSceneName();
      eng::SceneManager::LoadScene(levelName);
    }
    return;
  }
  // Needed even when shouldShowLoadingImage is false: the sequence runs on this object, and
  // deactivating it would end the sequence.
  instance->gameObject()->SetActive(true);
  instance->StartCoroutine(LoadLevel(levelName, shouldShowLoadingImage, minimumLoadingTime));
}

void LoadingScreen::LateUpdate() {
  // While shown by hand, the overlay stays up without a load and the time scale is left alone.
  if (shownByHand) return;
  if (!loadingAsyncOperation || loadingAsyncOperation->isDone) {
    // Also ends any loading sequence still running on the overlay.
    gameObject()->SetActive(false);
  } else {
    // A menu that paused the game must not stall the load.
    eng::Time::set_timeScale(1);
  }
}

void LoadingScreen::ResetState() {
  if (LoadingScreen* screen = instance.get()) eng::DestroyImmediate(screen->gameObject());
  instance = nullptr;
  loadingAsyncOperation.reset();
  previousLevel.clear();
  loadingComplete = false;
  loadStartTime = 0;
  shownByHand = false;
}

}  // namespace game
