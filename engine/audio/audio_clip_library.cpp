/*
 * Fills one process-wide clip list on first use and answers lookups from it. Find, All and Add
 * first call EnsureLoaded, which scans the folder, sorts the files and passes each to LoadFile; a
 * clip that parses goes through Insert, as does a clip added in code. Two maps hold indices into
 * the list, so it must not be reordered or have entries removed without rebuilding them.
 */
#include "engine/audio/audio_clip_library.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {

using json = nlohmann::json;

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Library {
  std::optional<std::filesystem::path> folder;  // unset: <data>/sounds
  bool loaded = false;
  std::vector<AudioClipPtr> clips;
  std::unordered_map<std::string, size_t> byName;
  std::unordered_map<std::string, size_t> byLowerName;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// <data>/sounds, whatever the case of the folder name.
std::filesystem::path DefaultFolder() {
  std::filesystem::path root = DataRoot();
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(root, ec))
    if (e.is_directory() && Lower(e.path().filename().string()) == "sounds") return e.path();
  // If this folder does not exist, EnsureLoaded finds no files in it and the library stays empty.
  return root / "sounds";
}

void Insert(Library& lib, AudioClipPtr clip) {
  auto it = lib.byName.find(clip->name());
  if (it != lib.byName.end()) {
    // A repeated name takes over the old clip's index, so load order and both maps stay valid. If
    // a.json and b.json define the same name, b's clip wins in a's place.
    lib.clips[it->second] = std::move(clip);
    return;
  }
  size_t index = lib.clips.size();
  lib.byName[clip->name()] = index;
  // emplace keeps the first entry: if "Hit" and then "HIT" are loaded, a search for "hit" gives
  // "Hit".
  lib.byLowerName.emplace(Lower(clip->name()), index);
  lib.clips.push_back(std::move(clip));
}

AudioClipPtr ParseClip(const json& j, const std::string& file, const std::string& where, const std::string& stem) {
  if (!j.is_object()) throw DataError(file, where, "expected a clip object");
  std::string name = stem;
  if (j.contains("name")) {
    if (!j["name"].is_string() || j["name"].get<std::string>().empty())
      throw DataError(file, where + ".name", "expected a non-empty string");
    name = j["name"].get<std::string>();
  } else if (name.empty()) {
    throw DataError(file, where, "a clip needs a \"name\"");
  }
  if (!j.contains("length") || !j["length"].is_number())
    throw DataError(file, where + ".length", "expected the length in seconds");
  const double length = j["length"].get<double>();
  // Written as a negation so that NaN fails too.
  if (!(length >= 0)) throw DataError(file, where + ".length", "a length cannot be negative");
  if (length > kMaxClipLength)
    throw DataError(file, where + ".length",
                    "a clip lasts at most " + std::to_string(static_cast<int>(kMaxClipLength)) + " seconds");
  json synth;
  if (j.contains("synth")) {
    if (!j["synth"].is_object()) throw DataError(file, where + ".synth", "expected an object");
    synth = j["synth"];
  }
  return MakeAudioClip(std::move(name), static_cast<float>(length), std::move(synth));
}

void LoadFile(Library& lib, const std::filesystem::path& path) {
  const std::string file = path.string();
  json doc;
  try {
    doc = ReadDataJsonFile(path);
  } catch (const DataError& e) {
    LogError("{}; its clips are skipped", e.what());
    return;
  }
  const json* list = &doc;
  std::string where = "$";
  std::string stem;
  // Only an object with "clips" is a wrapper; another object is read as one clip.
  if (doc.is_object() && doc.contains("clips")) {
    list = &doc["clips"];
    where = "$.clips";
  }
  if (list->is_object()) {
    // A single clip may take its name from the file.
    stem = path.stem().string();
    try {
      Insert(lib, ParseClip(*list, file, where, stem));
    } catch (const DataError& e) {
      LogError("{}; clip skipped", e.what());
    }
    return;
  }
  if (!list->is_array()) {
    LogError("{}: expected a clip, an array of clips or {{\"clips\": [...]}}", file);
    return;
  }
  // The empty stem makes a name compulsory for list entries, which could not all take the file's
  // name. Catching per entry lets the rest load.
  for (size_t i = 0; i < list->size(); ++i) {
    try {
      Insert(lib, ParseClip((*list)[i], file, where + "[" + std::to_string(i) + "]", {}));
    } catch (const DataError& e) {
      LogError("{}; clip skipped", e.what());
    }
  }
}

void EnsureLoaded() {
  Library& lib = Lib();
  if (lib.loaded) return;
  // Set before reading, so a missing folder or bad files are not tried again until Reload.
  lib.loaded = true;
  std::filesystem::path folder = lib.folder ? *lib.folder : DefaultFolder();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && Lower(e.path().extension().string()) == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    std::string la = Lower(a.filename().string()), lb = Lower(b.filename().string());
    // The exact name breaks ties such as A.json and a.json, so the order does not depend on how
    // the folder is listed.
    return la != lb ? la < lb : a.filename().string() < b.filename().string();
  });
  for (auto& f : files) LoadFile(lib, f);
}

}  // namespace

AudioClipPtr AudioClipLibrary::Find(const std::string& name) {
  EnsureLoaded();
  Library& lib = Lib();
  if (auto it = lib.byName.find(name); it != lib.byName.end()) return lib.clips[it->second];
  if (auto it = lib.byLowerName.find(Lower(name)); it != lib.byLowerName.end()) return lib.clips[it->second];
  return nullptr;
}

const std::vector<AudioClipPtr>& AudioClipLibrary::All() {
  EnsureLoaded();
  return Lib().clips;
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) return;
  // Loading first lets the added clip replace one from the files; loaded later, the files would
  // replace it instead.
  EnsureLoaded();
  Insert(Lib(), std::move(clip));
}

void AudioClipLibrary::SetFolder(const std::filesystem::path& folder) {
  Library& lib = Lib();
  if (folder.empty()) {
    lib.folder.reset();
  } else {
    lib.folder = folder;
  }
  Reload();
}

// Clips added through Add go too, while the folder setting stays.
void AudioClipLibrary::Reload() {
  Library& lib = Lib();
  lib.loaded = false;
  lib.clips.clear();
  lib.byName.clear();
  lib.byLowerName.clear();
}

}  // namespace eng
