#pragma once
// Builds object trees from the JSON of a prefab or a scene.
//
//   {"name": "Mine", "tag": "Mine", "active": true, "position": [x, y, z], "rotation": deg,
//    "scale": [x, y, z], "components": [{"type": "SpriteRenderer", ...fields}],
//    "children": [...], "prefab": "Prefab/Other"}
//
// A node with "prefab" starts as a copy of that template; its own fields override it and
// its components and children are added. Object references in fields are paths of names
// from the root ("" none, "/" the root itself, "@Folder/Name" a template).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

class PrefabBuilder {
 public:
  // Builds one template tree. Throws DataError on malformed data.
  static GameObject* BuildTemplate(const nlohmann::json& node, const std::string& file);
  // Builds several roots (a scene); references start with a root's name.
  static std::vector<GameObject*> BuildTemplates(const nlohmann::json& nodes, const std::string& file,
                                                 const std::string& where);
};

}  // namespace eng
