/*
 * Builds trees of volume faders, finds them by name and blends their faders towards snapshots.
 * Find looks in the registry and then in the mixer folder, where FromJson turns a file into
 * groups, snapshots and an optional starting state. TransitionToSnapshot records a start and a
 * target for each group and Update moves the faders between them, so a timed blend needs Update
 * called regularly. The registry shares ownership of its mixers, and groups held elsewhere can
 * outlive theirs.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {

using json = nlohmann::json;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Registry {
  std::vector<std::shared_ptr<AudioMixer>> mixers;
  std::vector<std::string> failed;  // names whose file was missing or bad, not retried
  std::optional<std::filesystem::path> folder;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Ignores case in the file name. The result is empty when nothing matches or the folder cannot be
// opened.
std::filesystem::path FindInFolder(const std::filesystem::path& folder, const std::string& fileName) {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && Lower(e.path().filename().string()) == Lower(fileName)) return e.path();
  return {};
}

std::filesystem::path MixerFolder() {
  Registry& r = Reg();
  if (r.folder) return *r.folder;
  std::filesystem::path root = DataRoot();
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(root, ec))
    if (e.is_directory() && Lower(e.path().filename().string()) == "mixers") return e.path();
  return root / "mixers";
}

float ReadVolume(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_number()) throw DataError(file, where, "expected a volume in [0, 1]");
  const double v = j.get<double>();
  // A value out of range in a file is an error, whereas volumes set from code are clamped.
  if (!(v >= 0 && v <= 1)) throw DataError(file, where, "a volume lies in [0, 1]");
  return static_cast<float>(v);
}

std::shared_ptr<AudioMixer> BuiltInMain() {
  auto m = std::make_shared<AudioMixer>("Main");
  m->AddGroup("Music");
  m->AddGroup("Effects");
  return m;
}

}  // namespace

// ---- groups ------------------------------------------------------------------------------

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, AudioMixer* mixer,
                                 float volume)
    : name_(std::move(name)), parent_(std::move(parent)), mixer_(mixer), volume_(Clamp01(volume)),
      defaultVolume_(volume_) {}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void AudioMixerGroup::set_volume(float v) { volume_ = Clamp01(v); }

// Each group holds its parent strongly, so the walk also works after the mixer is gone. With UI at
// 0.5, Effects at 0.8 and Master at 1 the result is 0.4.
float AudioMixerGroup::effectiveVolume() const {
  float v = volume_;
  for (const AudioMixerGroup* g = parent_.get(); g; g = g->parent_.get()) v *= g->volume_;
  return v;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
  if (mixer_) mixer_->TransitionToSnapshot(this, seconds);
}

// ---- mixer -------------------------------------------------------------------------------

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  // Must stay the first group: master() returns the front of the list, and AddGroup puts groups
  // with an empty parent under it.
  groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, this, 1.f));
}

AudioMixer::~AudioMixer() {
  // Sources may still hold groups; they keep playing at the faders' last volumes.
  for (auto& g : groups_) g->mixer_ = nullptr;
  for (auto& s : snapshots_) s->mixer_ = nullptr;
}

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name, const std::string& parent, float volume) {
  // An existing group comes back unchanged; the parent and volume passed are ignored.
  if (auto existing = FindGroup(name)) return existing;
  AudioMixerGroupPtr p = parent.empty() ? master() : FindGroup(parent);
  if (!p) {
    LogError("mixer '{}': no group '{}' to put '{}' under", name_, parent, name);
    return nullptr;
  }
  // Groups are only ever appended, so the index-based blend arrays stay aligned when one is added
  // during a blend.
  groups_.push_back(std::make_shared<AudioMixerGroup>(name, p, this, volume));
  return groups_.back();
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& name, std::map<std::string, float> volumes) {
  for (auto& [group, v] : volumes) {
    // An unknown group is only warned about and its entry is kept, so a group of that name added
    // later picks it up.
    if (!FindGroup(group)) LogWarning("mixer '{}': snapshot '{}' sets unknown group '{}'", name_, name, group);
    v = Clamp01(v);
  }
  if (AudioMixerSnapshot* s = FindSnapshot(name)) {
    // Replaced in place to keep pointers to the snapshot valid. Faders already set or blending do
    // not change until the next transition.
    s->volumes_ = std::move(volumes);
    return s;
  }
  snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(name, this, std::move(volumes)));
  return snapshots_.back().get();
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& nameOrPath) const {
  // A slash switches the comparison to full paths, so "Effects/UI" finds nothing while "UI" and
  // "Master/Effects/UI" do.
  bool isPath = nameOrPath.find('/') != std::string::npos;
  for (auto& g : groups_)
    if (isPath ? g->path() == nameOrPath : g->name() == nameOrPath) return g;
  return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
  for (auto& s : snapshots_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void AudioMixer::TransitionToSnapshot(AudioMixerSnapshot* snapshot, float seconds) {
  if (!snapshot || snapshot->audioMixer() != this) {
    LogWarning("mixer '{}': transition to a snapshot of another mixer ignored", name_);
    return;
  }
  current_ = snapshot;
  blendFrom_.clear();
  blendTo_.clear();
  for (auto& g : groups_) {
    // Starts from the faders as they are now, so interrupting a running blend causes no jump.
    blendFrom_.push_back(g->volume_);
    auto it = snapshot->volumes().find(g->name());
    blendTo_.push_back(it != snapshot->volumes().end() ? it->second : g->defaultVolume_);
  }
  blendElapsed_ = 0;
  blendDuration_ = seconds > 0 ? seconds : 0;
  // With no duration this completes the change at once; otherwise it leaves the faders at their
  // start.
  Update(0);
}

void AudioMixer::Update(float dt) {
  if (blendFrom_.empty()) return;
  blendElapsed_ += dt;
  float t = blendDuration_ > 0 ? Clamp01(blendElapsed_ / blendDuration_) : 1.f;
  // For a fader going from 1 to 0.2 over 2 seconds, 0.5 seconds in gives t = 0.25 and a volume of
  // 0.8. While a blend runs, this overwrites whatever set_volume put there.
  for (size_t i = 0; i < groups_.size() && i < blendFrom_.size(); ++i)
    groups_[i]->volume_ = blendFrom_[i] + (blendTo_[i] - blendFrom_[i]) * t;
  // Empty start values mark that no blend is running, so later updates leave the faders alone.
  if (t >= 1) {
    blendFrom_.clear();
    blendTo_.clear();
    blendDuration_ = 0;
  }
}

// Throws at the first problem, so Find never registers a half-read mixer. Groups come before
// snapshots, and snapshots before startSnapshot, because the later steps look up names made by the
// earlier ones.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const json& j, const std::string& file) {
  if (!j.is_object()) throw DataError(file, "$", "expected a mixer object");
  if (!j.contains("name") || !j["name"].is_string()) throw DataError(file, "$.name", "a mixer needs a name");
  auto m = std::make_shared<AudioMixer>(j["name"].get<std::string>());
  if (j.contains("groups")) {
    const json& gs = j["groups"];
    if (!gs.is_array()) throw DataError(file, "$.groups", "expected an array");
    for (size_t i = 0; i < gs.size(); ++i) {
      std::string at = "$.groups[" + std::to_string(i) + "]";
      const json& g = gs[i];
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
        throw DataError(file, at, "a group needs a name");
      std::string name = g["name"].get<std::string>();
      // Checked here because AddGroup would quietly return the existing group. "Master" counts as
      // taken, since the constructor made it.
      if (m->FindGroup(name)) throw DataError(file, at + ".name", "group '" + name + "' is defined twice");
      std::string parent = "Master";
      if (g.contains("parent")) {
        if (!g["parent"].is_string()) throw DataError(file, at + ".parent", "expected a group name");
        parent = g["parent"].get<std::string>();
      }
      // A parent must appear earlier in the array, which also rules out cycles.
      if (!m->FindGroup(parent))
        throw DataError(file, at + ".parent", "no group '" + parent + "' defined before it");
      float volume = g.contains("volume") ? ReadVolume(g["volume"], file, at + ".volume") : 1.f;
      m->AddGroup(name, parent, volume);
    }
  }
  if (j.contains("snapshots")) {
    const json& ss = j["snapshots"];
    if (!ss.is_array()) throw DataError(file, "$.snapshots", "expected an array");
    for (size_t i = 0; i < ss.size(); ++i) {
      std::string at = "$.snapshots[" + std::to_string(i) + "]";
      const json& s = ss[i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        throw DataError(file, at, "a snapshot needs a name");
      std::map<std::string, float> volumes;
      if (s.contains("volumes")) {
        if (!s["volumes"].is_object()) throw DataError(file, at + ".volumes", "expected {group: volume}");
        for (auto& [group, v] : s["volumes"].items()) {
          if (!m->FindGroup(group)) throw DataError(file, at + ".volumes." + group, "no such group");
          volumes[group] = ReadVolume(v, file, at + ".volumes." + group);
        }
      }
      m->AddSnapshot(s["name"].get<std::string>(), std::move(volumes));
    }
  }
  if (j.contains("startSnapshot")) {
    if (!j["startSnapshot"].is_string()) throw DataError(file, "$.startSnapshot", "expected a snapshot name");
    AudioMixerSnapshot* s = m->FindSnapshot(j["startSnapshot"].get<std::string>());
    if (!s) throw DataError(file, "$.startSnapshot", "no such snapshot");
    m->TransitionToSnapshot(s, 0);
  }
  return m;
}

std::shared_ptr<AudioMixer> AudioMixer::Find(const std::string& name) {
  Registry& r = Reg();
  for (auto& m : r.mixers)
    if (m->name() == name) return m;
  // A name that failed before is answered without touching the disk or logging again; Register or
  // UnloadAll lifts this.
  if (std::find(r.failed.begin(), r.failed.end(), name) != r.failed.end()) return nullptr;
  std::filesystem::path file = FindInFolder(MixerFolder(), name + ".json");
  // A missing file is not logged; Main relies on the null to fall back to its built-in mixer.
  if (file.empty()) {
    r.failed.push_back(name);
    return nullptr;
  }
  try {
    auto m = FromJson(ReadDataJsonFile(file), file.string());
    // The file was matched ignoring case but the name must match exactly: asking for "main" when
    // Main.json is named "Main" logs an error and returns null.
    if (m->name() != name) throw DataError(file.string(), "$.name", "the mixer is named '" + m->name() + "'");
    r.mixers.push_back(m);
    return m;
  } catch (const json::exception& e) {
    LogError("{}: {}", file.string(), JsonErrorText(e.what()));
  } catch (const DataError& e) {
    LogError("{}", e.what());
  }
  r.failed.push_back(name);
  return nullptr;
}

std::shared_ptr<AudioMixer> AudioMixer::Main() {
  if (auto m = Find("Main")) return m;
  auto m = BuiltInMain();
  // Registering it makes later calls return the same mixer, so its groups and faders are shared.
  Register(m);
  return m;
}

void AudioMixer::Register(std::shared_ptr<AudioMixer> mixer) {
  if (!mixer) return;
  Registry& r = Reg();
  // The mixer replaced lives on only while others hold it, and groups kept from it do not follow
  // the new one.
  std::erase_if(r.mixers, [&](auto& m) { return m->name() == mixer->name(); });
  std::erase(r.failed, mixer->name());
  r.mixers.push_back(std::move(mixer));
}

AudioMixerGroupPtr AudioMixer::ResolveGroup(const std::string& reference) {
  if (reference.empty()) return nullptr;
  std::shared_ptr<AudioMixer> mixer;
  std::string group = reference;
  if (auto colon = reference.find(':'); colon != std::string::npos) {
    mixer = Find(reference.substr(0, colon));
    group = reference.substr(colon + 1);
  } else {
    mixer = Main();
  }
  return mixer ? mixer->FindGroup(group) : nullptr;
}

// Returns a copy, so a mixer registered or unloaded during the caller's loop does not disturb it.
std::vector<std::shared_ptr<AudioMixer>> AudioMixer::Loaded() { return Reg().mixers; }

void AudioMixer::UnloadAll() {
  Registry& r = Reg();
  r.mixers.clear();
  r.failed.clear();
}

void AudioMixer::SetFolder(const std::filesystem::path& folder) {
  Registry& r = Reg();
  if (folder.empty()) {
    r.folder.reset();
  } else {
    r.folder = folder;
  }
  // Drops mixers registered from code as well, and the remembered failures, which may not hold for
  // the new folder.
  UnloadAll();
}

}  // namespace eng
