/*
 * Replaces the world's scene objects with those described by a JSON scene. Each route ends in
 * Switch: LoadScene calls it directly, or leaves a name in pendingSync while the world is
 * iterating, and LoadSceneAsync queues an operation. The hooks added by Install advance that queue
 * and carry out both kinds of waiting load at the end of a frame.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/resources/prefab_builder.h"
#include "engine/resources/resources.h"

namespace eng {

namespace {

struct State {
  std::string active;
  // Holds a single name: a later LoadScene in the same frame replaces an earlier one.
  std::string pendingSync;
  std::vector<std::shared_ptr<AsyncOperation>> ops;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
  int nextListener = 1;
};

State& S() {
  static State s;
  return s;
}

std::string ScenePath(const std::string& name) { return "scenes/" + name; }

}  // namespace

bool SceneManager::Exists(const std::string& name) { return !Resources::Resolve(ScenePath(name)).empty(); }

// Builds the scene's objects as templates, then copies them all at once into the world.
static bool Switch(const std::string& name) {
  std::optional<nlohmann::json> doc = Resources::LoadJson(ScenePath(name));
  if (!doc) return false;
  std::string file = Resources::Resolve(ScenePath(name));
  std::vector<GameObject*> templates;
  try {
    if (!doc->is_object() || !doc->contains("objects")) throw DataError(file, "$", "a scene needs \"objects\"");
    templates = PrefabBuilder::BuildTemplates((*doc)["objects"], file, "$.objects");
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {
    LogError("{}: {}", file, JsonErrorText(e.what()));
    return false;
  }
  // Nothing is destroyed until the whole scene has been parsed and built, so a malformed file
  // leaves the old scene running.
  World::Get().DestroySceneObjects();
  S().active = name;
  Time::MarkLevelLoaded();
  std::vector<const GameObject*> originals(templates.begin(), templates.end());
  InstantiateTrees(originals, false, true);
  for (GameObject* t : templates) DestroyImmediate(t);
  // Iterates over a copy, so a listener may add or remove listeners; the change counts from the
  // next switch.
  auto listeners = S().listeners;
  for (auto& [id, fn] : listeners) fn(name);
  return true;
}

bool SceneManager::LoadScene(const std::string& name) {
  Install();
  if (!Exists(name)) {
    LogError("scene '{}' does not exist", name);
    return false;
  }
  if (World::Get().iterating()) {
    S().pendingSync = name;
    // True means queued here: a scene that exists but fails to build is only logged later, at the
    // end of the frame.
    return true;
  }
  return Switch(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  Install();
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!Exists(name)) {
    LogError("scene '{}' does not exist", name);
    op->failed = true;
    op->isDone = true;
    return op;
  }
  S().ops.push_back(op);
  return op;
}

const std::string& SceneManager::activeSceneName() { return S().active; }

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
  S().listeners.emplace_back(S().nextListener, std::move(fn));
  // Ids start at 1 and are not reused, not even after Reset, which keeps the listeners.
  return S().nextListener++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  std::erase_if(S().listeners, [id](auto& l) { return l.first == id; });
}

void SceneManager::Reset() {
  S().active.clear();
  S().pendingSync.clear();
  S().ops.clear();
}

void SceneManager::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Preparing takes a frame; activation waits for the end of a frame and for permission.
  Engine::AddHook(FramePhase::FrameStart, [] {
    for (auto& op : S().ops)
      if (op->progress < 0.9f) op->progress = 0.9f;
  });
  Engine::AddHook(FramePhase::EndOfFrame, [] {
    if (!S().pendingSync.empty()) {
      // Emptied before switching, so a name queued during the switch is not wiped afterwards.
      std::string name = std::exchange(S().pendingSync, {});
      Switch(name);
    }
    if (S().ops.empty()) return;
    // Only the front operation is looked at, so one waiting for permission holds back those behind
    // it. An operation requested after FrameStart still has progress 0 and waits for the next
    // frame.
    auto op = S().ops.front();
    if (op->progress < 0.9f || !op->allowSceneActivation) return;
    // Removed before Switch runs listeners, which may themselves queue loads or call Reset; the
    // local shared_ptr keeps the operation alive.
    S().ops.erase(S().ops.begin());
    op->failed = !Switch(op->sceneName);
    op->progress = 1;
    op->isDone = true;
  });
}

}  // namespace eng
