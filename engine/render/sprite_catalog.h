#pragma once
// The sprite list: every sprite defined under <data>/sprites, by name.
//
// Each *.json file there holds {"sprites": [...]}, an array of sprites, or one sprite:
//   {"name": "Circle", "shape": "circle", "size": [1, 1], "pivot": [0.5, 0.5], "color": "#ffffff"}
//   {"name": "Arrowhead", "shape": "polygon", "points": [[0, 0], [1, 0.5], [0, 1]]}
//   {"name": "Stroke", "shape": "line", "points": [[0, 0.5], [1, 0.5]], "lineWidth": 0.05}
// shape: rect (default) | circle | polygon (3+ points) | line (2+ points); size defaults to
// [1, 1], pivot to the centre, color to white. Points are normalized to the size box.
// Read the first time a sprite is asked for; a malformed file or entry is logged and skipped.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace eng {

class SpriteCatalog {
 public:
  // Never null: an unknown name is warned about once and gets the default sprite.
  static SpritePtr Get(const std::string& name);
  // Null when unknown, without a warning. Exact name first, then ignoring case.
  static SpritePtr Find(const std::string& name);
  static bool Has(const std::string& name) { return Find(name) != nullptr; }
  // A white 1 x 1 rectangle pivoted at its centre.
  static SpritePtr Default();
  // Every listed sprite name in load order.
  static std::vector<std::string> Names();
  // Adds (or replaces, by name) a sprite made in code.
  static void Add(Sprite sprite);

  // One sprite from its JSON definition; throws DataError on a malformed one.
  static Sprite Parse(const nlohmann::json& j, const std::string& file, const std::string& where);

  // Where the list is read from; empty means <data>/sprites. Forgets loaded sprites.
  static void SetFolder(const std::filesystem::path& folder);
  // Forgets every sprite (and the names already warned about) so the folder is read again.
  static void Reload();
};

}  // namespace eng
