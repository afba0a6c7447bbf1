/*
 * Turns case-insensitive paths into files under the data root, and those files into template
 * objects that are built once and then cached. Lookups start with Scan, which fills one
 * process-wide index the first time and again when the data root changes. Load reads the document
 * through LoadJson, hands it to PrefabBuilder and stores the result; it can be re-entered while a
 * template is being built, so inner failures are thrown and the outermost call logs them.
 * LoadAsync merely queues a request, which a FrameStart hook completes through the same Load.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/resources/prefab_builder.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// `loading` is used as a stack: Load pushes before building and pops on leaving, so it is empty
// whenever no template is under construction.
struct Index {
  fs::path root;
  std::map<std::string, std::string> files;  // lower-case "folder/name" -> file
  std::map<std::string, Ref<GameObject>> templates;
  std::vector<std::shared_ptr<ResourceRequest>> requests;
  std::vector<std::pair<std::string, std::string>> loading;  // templates being built: key, path as asked
  bool scanned = false;
};

Index& Idx() {
  static Index idx;
  return idx;
}

void Scan() {
  Index& idx = Idx();
  if (idx.scanned && idx.root == DataRoot()) return;
  idx.root = DataRoot();
  idx.files.clear();
  idx.templates.clear();
  // Set before the folder is checked, so a missing folder is logged once and leaves an empty index
  // until Refresh or a change of data root.
  idx.scanned = true;
  std::error_code ec;
  if (!fs::is_directory(idx.root, ec)) {
    LogError("data folder '{}' does not exist", idx.root.string());
    return;
  }
  for (auto it = fs::recursive_directory_iterator(idx.root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path rel = fs::relative(it->path(), idx.root);
    // With no argument this strips the extension, and generic_string writes '/' on every platform:
    // "Prefab/Mine.json" becomes the key "prefab/mine". Names that differ only in case share one
    // key, and the file visited last keeps it.
    rel.replace_extension();
    idx.files[Lower(rel.generic_string())] = it->path().string();
  }
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields empty text,
// so the failure is left to the parser.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::string Resources::Resolve(const std::string& path) {
  Scan();
  auto it = Idx().files.find(Lower(path));
  return it == Idx().files.end() ? std::string() : it->second;
}

std::string Resources::PathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.front() == '/' || path.front() == '\\') return "the path is absolute";
  if (path.size() > 1 && path[1] == ':') return "the path names a drive";
  std::size_t start = 0;
  // The bound is inclusive because a trailing separator leaves `start` equal to the size, which is
  // still a valid empty part. Parts are compared whole: "a/../b" is refused at its second part,
  // while "a..b" passes.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return "the path leaves the data folder (\"..\")";
    start = end + 1;
  }
  return {};
}

void Resources::Refresh() {
  // Scan returns early while the root is unchanged, so the flag has to be cleared to force a
  // rebuild.
  Idx().scanned = false;
  Scan();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
  std::string file = Resolve(path);
  if (file.empty()) {
    LogError("no data file for '{}' under {}", path, DataRoot().string());
    return std::nullopt;
  }
  try {
    return ParseDataJson(ReadFile(file), file);
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return std::nullopt;
  }
}

GameObject* Resources::Load(const std::string& path) {
  Scan();
  Index& idx = Idx();
  std::string key = Lower(path);
  auto cached = idx.templates.find(key);
  // The Ref is tested as well as the entry: a template destroyed since it was cached counts as a
  // miss and is built again.
  if (cached != idx.templates.end() && cached->second) return cached->second.get();
  // Templates are cached once built, so one that reaches itself while it is being built
  // would be built again and again.
  const bool nested = !idx.loading.empty();
  if (auto self = std::find_if(idx.loading.begin(), idx.loading.end(), [&](auto& l) { return l.first == key; });
      self != idx.loading.end()) {
    std::string chain;
    for (auto it = self; it != idx.loading.end(); ++it) chain += it->second + " -> ";
    // If A uses B and B uses A, the stack holds A, B and the message reads "A -> B -> A". The file
    // named is that of the innermost template, the one holding the closing reference. Being
    // outside the try below, the throw goes straight to the enclosing build.
    throw DataError(Resolve(idx.loading.back().second), "", "the template reaches itself: " + chain + path);
  }
  std::optional<nlohmann::json> doc = LoadJson(path);
  if (!doc) return nullptr;
  std::string file = Resolve(path);
  // `nested` was read before this push, so it tells whether another template was already being
  // built, not whether this one is.
  idx.loading.emplace_back(key, path);
  // Pops on return and on throw alike. An entry left behind would make the next load of this path
  // look like a cycle and turn later outermost loads into nested ones.
  struct Unwind {
    Index& idx;
    ~Unwind() { idx.loading.pop_back(); }
  } unwind{idx};
  try {
    GameObject* go = PrefabBuilder::BuildTemplate(*doc, file);
    // Stored only after a successful build, so a failed path is tried, and reported, again on the
    // next Load.
    idx.templates[key] = go;
    return go;
  } catch (const DataError& e) {
    // Inside another template's build the fault goes up whole, so that the load that was
    // asked for reports it once, with the file that holds it.
    if (nested) throw;
    LogError("{}", e.what());
  } catch (const nlohmann::json::exception& e) {
    // Converted here because this is where the file is known; the enclosing load would otherwise
    // report the error against its own file.
    if (nested) throw DataError(file, "", JsonErrorText(e.what()));
    LogError("{}: {}", file, JsonErrorText(e.what()));
  }
  return nullptr;
}

std::vector<std::string> Resources::Paths(const std::string& folder) {
  Scan();
  std::string prefix = Lower(folder);
  // The slash keeps "Prefab" from matching "prefabs/x". With the prefix "prefab/", "prefab/mine"
  // is kept and "prefab/sub/x" is dropped for its further '/'. An empty folder selects the files
  // directly under the root.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> keys;
  // std::map keeps them sorted by lower-case name: a stable load order.
  for (auto& [k, f] : Idx().files)
    if (k.starts_with(prefix) && k.find('/', prefix.size()) == std::string::npos) keys.push_back(k);
  return keys;
}

std::vector<GameObject*> Resources::LoadAll(const std::string& folder) {
  std::vector<GameObject*> out;
  for (auto& k : Paths(folder))
    if (GameObject* go = Load(k)) out.push_back(go);
  return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
  Install();
  auto req = std::make_shared<ResourceRequest>();
  req->path = path;
  Idx().requests.push_back(req);
  return req;
}

void Resources::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::AddHook(FramePhase::FrameStart, [] {
    // The queue is taken whole, so a request added while these load goes into the fresh queue and
    // waits for the next frame. A failed load also ends with isDone set, and its asset is null.
    auto pending = std::move(Idx().requests);
    Idx().requests.clear();
    for (auto& r : pending) {
      r->asset = Load(r->path);
      r->progress = 1;
      r->isDone = true;
    }
  });
}

}  // namespace eng
