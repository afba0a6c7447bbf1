#pragma once
// Editor data by path under data/: prefabs (object trees as JSON) and raw JSON documents.
// Paths are case-insensitive and have no extension: "Prefab/Mine" is data/Prefab/Mine.json.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

// A load polled once per frame: done on the frame after it was asked for.
struct ResourceRequest {
  std::string path;
  bool isDone = false;
  float progress = 0;
  Ref<GameObject> asset;
};

class Resources {
 public:
  // The template at path (a GameObject that receives no hooks), or null with a logged error.
  static GameObject* Load(const std::string& path);
  template <class T>
  static T* Load(const std::string& path) {
    GameObject* go = Load(path);
    if constexpr (std::is_same_v<T, GameObject>) {
      return go;
    } else {
      return go ? go->GetComponent<T>() : nullptr;
    }
  }
  // Every template in the folder (not its subfolders), in file name order.
  static std::vector<GameObject*> LoadAll(const std::string& folder);
  // The paths of the templates directly in `folder`, in LoadAll's order.
  static std::vector<std::string> Paths(const std::string& folder);
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (GameObject* go : LoadAll(folder))
      if (T* t = go->GetComponent<T>()) out.push_back(t);
    return out;
  }
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

  // The parsed JSON document at path, or nullopt with a logged error.
  static std::optional<nlohmann::json> LoadJson(const std::string& path);
  // The file behind a path, or empty when there is none.
  static std::string Resolve(const std::string& path);
  // What is wrong with a resource path that data names ("" when nothing): a path read from a
  // file must stay inside data/, so an absolute path, a drive or a ".." part is refused.
  static std::string PathProblem(std::string_view path);
  // Rescans data/ (after files were added) and forgets cached templates.
  static void Refresh();
  // Installs the per-frame completion of asynchronous loads; idempotent.
  static void Install();
};

}  // namespace eng
