#pragma once
// The full-screen overlay shown while a scene loads, and the sequence that loads the next
// scene in the background and lets it replace the current one once a minimum time of real
// time has passed. The overlay comes from "Prefab/LoadingScreen", survives scene changes and
// hides itself once no load is in progress, unless it was shown by hand.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"

namespace game {

class LoadingScreen : public eng::Component {
 public:
  ENG_COMPONENT(LoadingScreen)

  static constexpr const char* kPrefabPath = "Prefab/LoadingScreen";
  static constexpr const char* kSortingLayer = "Loading";
  // Background loads run below the default priority so the current scene keeps its frames.
  static constexpr int kLowLoadingPriority = -1;

  static inline eng::Ref<LoadingScreen> instance;
  // The load most recently started.
  static inline std::shared_ptr<eng::AsyncOperation> loadingAsyncOperation;
  // The scene that was active when the most recent load started.
  static inline std::string previousLevel;
  // Set by the main menu once its start-up progress bar has finished.
  static inline bool loadingComplete = false;
  // Unscaled time at which the most recent load started.
  static inline double loadStartTime = 0;
  static inline bool shownByHand = false;

  // Creates the overlay on first use, points its canvas at the main camera and shows it.
  static void Init();
  // Shows the overlay until HideLoadingScreen.
  static void ShowLoadingScreen();
  static void HideLoadingScreen();
  // The loading sequence, for the caller to run on its own component (so it ends with the
  // caller's scene). A request made while another load is in progress does nothing.
  static eng::Coroutine LoadLevel(std::string levelName, bool shouldShowLoadingImage, float minimumLoadingTime);
  // Shows the overlay and runs the loading sequence on it, so it outlives the scene left.
  static void LoadLevelAsync(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime);

  void LateUpdate() override;

  // Back to the start-up state, the overlay included (between tests).
  static void ResetState();
};

}  // namespace game
