#pragma once
// Scenes by name from data/scenes/<Name>.json: {"name": "GameScene", "objects": [...]}.
// Loading a scene destroys every object not marked to survive (with its coroutines and
// delayed calls) and builds the scene's objects. Static game state is untouched.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  // While false the load stops at 0.9 progress and the old scene stays.
  bool allowSceneActivation = true;
  int priority = 0;
  bool failed = false;
};

class SceneManager {
 public:
  // Switches at once when no frame phase is running, else at the end of the current frame.
  // False (with a logged error) when the scene does not exist.
  static bool LoadScene(const std::string& name);
  // The load is prepared on the next frame, then activated at the end of a frame once allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static const std::string& activeSceneName();
  static bool Exists(const std::string& name);
  // Called with the scene name after each switch.
  static int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
  static void RemoveSceneLoadedListener(int id);
  // Installs the per-frame work; idempotent.
  static void Install();
  // Forgets the active scene and pending loads (between tests).
  static void Reset();
};

}  // namespace eng
