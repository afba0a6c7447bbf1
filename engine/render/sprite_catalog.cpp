/*
 * Holds sprites read from JSON files, and those added in code, in one process-wide catalog that
 * fills itself on first use. Find, Names and Add go through EnsureLoaded, which sorts the folder's
 * files and passes them to LoadFile; there Parse turns an entry into a Sprite and Insert stores
 * it. Parse reports a bad entry by throwing, and LoadFile catches that per entry, so the other
 * entries still load. SetFolder and Reload only clear state; the next lookup does the reading.
 */
#include "engine/render/sprite_catalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {

using json = nlohmann::json;

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which the bytes of non-ASCII names can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Both maps hold indices into sprites, so a sprite can be replaced in its slot without touching
// them, and sprites keeps load order for Names.
struct Catalog {
  std::optional<std::filesystem::path> folder;
  bool loaded = false;
  std::vector<SpritePtr> sprites;
  std::unordered_map<std::string, size_t> byName;
  std::unordered_map<std::string, size_t> byLowerName;
  std::set<std::string> warned;
};

Catalog& Cat() {
  static Catalog c;
  return c;
}

// Matches the folder name in any case, so "Sprites" is found on a case-sensitive file system too.
// Without a match the plain path is returned, and EnsureLoaded warns when it cannot open it.
std::filesystem::path DefaultFolder() {
  std::filesystem::path root = DataRoot();
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(root, ec))
    if (e.is_directory() && Lower(e.path().filename().string()) == "sprites") return e.path();
  return root / "sprites";
}

void Insert(Catalog& c, SpritePtr s) {
  if (auto it = c.byName.find(s->name); it != c.byName.end()) {
    // Replaces only the catalog's pointer. Whoever already holds the old sprite keeps it alive and
    // goes on using it.
    c.sprites[it->second] = std::move(s);
    return;
  }
  size_t index = c.sprites.size();
  c.byName[s->name] = index;
  // emplace keeps the first index for a lowered name: after "Hero" and then "HERO", a lookup of
  // "hero" finds "Hero", while both exact names still find their own sprite.
  c.byLowerName.emplace(Lower(s->name), index);
  c.sprites.push_back(std::move(s));
}

void LoadFile(Catalog& c, const std::filesystem::path& path) {
  const std::string file = path.string();
  json doc;
  try {
    doc = ReadDataJsonFile(path);
  } catch (const DataError& e) {
    LogError("{}; its sprites are skipped", e.what());
    return;
  }
  const json* list = &doc;
  std::string where = "$";
  // An object with a "sprites" key is a wrapper around the list; an object without it is taken as
  // a single sprite.
  if (doc.is_object() && doc.contains("sprites")) {
    list = &doc["sprites"];
    where = "$.sprites";
  }
  auto add = [&](const json& j, const std::string& at) {
    try {
      Sprite s = SpriteCatalog::Parse(j, file, at);
      // The catalog spans all files, so this also notices a name repeated from an earlier file. It
      // has to come before Insert, after which the name is always present.
      if (c.byName.contains(s.name)) LogWarning("{} at {}: sprite '{}' is defined again; the later one counts", file, at, s.name);
      Insert(c, std::make_shared<const Sprite>(std::move(s)));
    } catch (const DataError& e) {
      LogError("{}; sprite skipped", e.what());
    }
  };
  if (list->is_object()) {
    add(*list, where);
  } else if (list->is_array()) {
    for (size_t i = 0; i < list->size(); ++i) add((*list)[i], where + "[" + std::to_string(i) + "]");
  } else {
    LogError("{}: expected a sprite, an array of sprites or {{\"sprites\": [...]}}", file);
  }
}

void EnsureLoaded() {
  Catalog& c = Cat();
  if (c.loaded) return;
  // Set before reading, so a missing folder is not searched again on each lookup; Reload clears
  // it.
  c.loaded = true;
  std::filesystem::path folder = c.folder ? *c.folder : DefaultFolder();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && Lower(e.path().extension().string()) == ".json") files.push_back(e.path());
  if (ec) LogWarning("no sprite list at {}", folder.string());
  // Directory order is unspecified. Sorting makes it repeatable which of two definitions of a name
  // comes later and wins; the exact file name settles names that differ only in case.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    std::string la = Lower(a.filename().string()), lb = Lower(b.filename().string());
    return la != lb ? la < lb : a.filename().string() < b.filename().string();
  });
  for (auto& f : files) LoadFile(c, f);
}

}  // namespace

Sprite SpriteCatalog::Parse(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_object()) throw DataError(file, where, "expected a sprite object");
  // Keys outside this set are rejected, so a misspelled field is an error and not a silent
  // default. "comment" is accepted and ignored.
  static const std::set<std::string> known{"name", "shape", "size", "pivot", "color", "points", "lineWidth", "comment"};
  for (auto& [key, value] : j.items())
    if (!known.contains(key)) throw DataError(file, where + "." + key, "unknown sprite field");
  FieldReader r(j, file, where, nullptr);
  Sprite s;
  r.Read("name", s.name);
  if (s.name.empty()) throw DataError(file, where + ".name", "a sprite needs a name");
  std::string shape = "rect";
  r.Read("shape", shape);
  if (shape == "rect") {
    s.shape = SpriteShape::Rect;
  } else if (shape == "circle") {
    s.shape = SpriteShape::Circle;
  } else if (shape == "polygon") {
    s.shape = SpriteShape::Polygon;
  } else if (shape == "line") {
    s.shape = SpriteShape::Line;
  } else {
    r.Fail("shape", "expected rect, circle, polygon or line");
  }
  r.Read("size", s.size);
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(s.size.x > 0) || !(s.size.y > 0)) r.Fail("size", "a size is positive in both directions");
  r.Read("pivot", s.pivot);
  r.Read("color", s.color);
  r.Read("lineWidth", s.lineWidth);
  if (!(s.lineWidth > 0)) r.Fail("lineWidth", "a line width is positive");
  if (r.Has("points")) {
    if (s.shape != SpriteShape::Polygon && s.shape != SpriteShape::Line)
      r.Fail("points", "only polygons and lines have points");
    const json& pts = r.Raw("points");
    if (!pts.is_array()) r.Fail("points", "expected [[x, y], ...]");
    for (auto& p : pts) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        r.Fail("points", "expected [[x, y], ...]");
      s.points.push_back({r.Float("points", p[0]), r.Float("points", p[1])});
    }
  } else if (s.shape == SpriteShape::Line) {
    // A line without "points" runs level through the middle of the box. An empty "points" array
    // does not get this default and fails the check below, as does a polygon without points.
    s.points = {{0, 0.5f}, {1, 0.5f}};
  }
  if (s.shape == SpriteShape::Polygon && s.points.size() < 3) r.Fail("points", "a polygon needs at least 3 points");
  if (s.shape == SpriteShape::Line && s.points.size() < 2) r.Fail("points", "a line needs at least 2 points");
  return s;
}

SpritePtr SpriteCatalog::Find(const std::string& name) {
  EnsureLoaded();
  Catalog& c = Cat();
  if (auto it = c.byName.find(name); it != c.byName.end()) return c.sprites[it->second];
  if (auto it = c.byLowerName.find(Lower(name)); it != c.byLowerName.end()) return c.sprites[it->second];
  return nullptr;
}

SpritePtr SpriteCatalog::Get(const std::string& name) {
  if (SpritePtr s = Find(name)) return s;
  if (Cat().warned.insert(name).second) LogWarning("no sprite '{}' in the sprite list; drawn as a 1x1 square", name);
  return Default();
}

SpritePtr SpriteCatalog::Default() {
  // Built on the first call and shared from then on. It is not put in the catalog, so Names does
  // not list it and Reload does not touch it.
  static const SpritePtr fallback = [] {
    Sprite s;
    s.name = "Default";
    return std::make_shared<const Sprite>(std::move(s));
  }();
  return fallback;
}

std::vector<std::string> SpriteCatalog::Names() {
  EnsureLoaded();
  std::vector<std::string> out;
  for (auto& s : Cat().sprites) out.push_back(s->name);
  return out;
}

void SpriteCatalog::Add(Sprite sprite) {
  if (sprite.name.empty()) {
    LogWarning("SpriteCatalog::Add: a sprite needs a name");
    return;
  }
  // Loading has to come first: otherwise a file's sprite of the same name would later replace the
  // one added here, instead of the other way round.
  EnsureLoaded();
  Insert(Cat(), std::make_shared<const Sprite>(std::move(sprite)));
}

void SpriteCatalog::SetFolder(const std::filesystem::path& folder) {
  Catalog& c = Cat();
  if (folder.empty()) {
    c.folder.reset();
  } else {
    c.folder = folder;
  }
  Reload();
}

// Sprites added with Add are dropped as well, and reading the folder does not bring them back. The
// chosen folder is kept.
void SpriteCatalog::Reload() {
  Catalog& c = Cat();
  c.loaded = false;
  c.sprites.clear();
  c.byName.clear();
  c.byLowerName.clear();
  c.warned.clear();
}

}  // namespace eng
