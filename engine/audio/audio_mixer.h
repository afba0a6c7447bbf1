#pragma once
// A mixer: a tree of groups under "Master", each with a volume fader, and named snapshots
// of fader settings that the mixer can blend to over time.
//
// Mixers are found by name: one registered from code, else <data>/mixers/<name>.json:
//   {"name": "Main",
//    "groups": [{"name": "Music"}, {"name": "Effects"}, {"name": "UI", "parent": "Effects", "volume": 1}],
//    "snapshots": [{"name": "Quiet", "volumes": {"Music": 0.2}}],
//    "startSnapshot": "Quiet"}
// Volumes are linear in [0, 1]; a group a snapshot leaves out goes back to its own volume.
// Snapshot blends run in unscaled time, so a pause menu at time scale 0 can still switch them.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, AudioMixer* mixer, float volume);

  const std::string& name() const { return name_; }
  // "Master/Effects/UI".
  std::string path() const;
  // Null once the mixer has been unloaded.
  AudioMixer* audioMixer() const { return mixer_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

  // This group's own fader.
  float volume() const { return volume_; }
  void set_volume(float v);
  // The volume the group was defined with; snapshots fall back to it.
  float defaultVolume() const { return defaultVolume_; }
  // The product of the faders from this group up to the master.
  float effectiveVolume() const;

 private:
  friend class AudioMixer;
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  AudioMixer* mixer_;
  float volume_;
  float defaultVolume_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixerSnapshot {
 public:
  AudioMixerSnapshot(std::string name, AudioMixer* mixer, std::map<std::string, float> volumes)
      : name_(std::move(name)), mixer_(mixer), volumes_(std::move(volumes)) {}

  const std::string& name() const { return name_; }
  AudioMixer* audioMixer() const { return mixer_; }
  // Group name -> fader volume.
  const std::map<std::string, float>& volumes() const { return volumes_; }
  // Blends the mixer's faders to this snapshot over the given unscaled seconds (0: at once).
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixer* mixer_;
  std::map<std::string, float> volumes_;
};

class AudioMixer {
 public:
  explicit AudioMixer(std::string name);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return name_; }

  // A new group under the named parent (a name or path; empty: the master). Returns the existing
  // group when one of that name is there already; null when the parent is unknown.
  AudioMixerGroupPtr AddGroup(const std::string& name, const std::string& parent = "Master", float volume = 1);
  AudioMixerSnapshot* AddSnapshot(const std::string& name, std::map<std::string, float> volumes);

  // By name ("UI") or by path ("Master/Effects/UI"); null when there is none.
  AudioMixerGroupPtr FindGroup(const std::string& nameOrPath) const;
  const AudioMixerGroupPtr& master() const { return groups_.front(); }
  const std::vector<AudioMixerGroupPtr>& groups() const { return groups_; }
  AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
  // The snapshot most recently transitioned to, or null.
  AudioMixerSnapshot* currentSnapshot() const { return current_; }
  void TransitionToSnapshot(AudioMixerSnapshot* snapshot, float seconds);
  bool transitioning() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }

  // Advances a running snapshot blend; the audio system calls it once a frame.
  void Update(float unscaledDeltaTime);

  // Builds a mixer from its JSON definition; throws DataError on a malformed one.
  static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& j, const std::string& file);

  // The mixer of that name: registered, else loaded from its file (errors logged, null).
  static std::shared_ptr<AudioMixer> Find(const std::string& name);
  // The game's mixer, "Main": from data when there is a file, else a built-in one with the
  // groups Master, Music and Effects.
  static std::shared_ptr<AudioMixer> Main();
  static void Register(std::shared_ptr<AudioMixer> mixer);
  // "UI" (a group of the main mixer) or "Other:UI" (a group of the mixer "Other"); null when
  // there is no such group.
  static AudioMixerGroupPtr ResolveGroup(const std::string& reference);
  // Every loaded mixer, for the per-frame update.
  static std::vector<std::shared_ptr<AudioMixer>> Loaded();
  // Forgets every mixer (the next Find loads it afresh).
  static void UnloadAll();
  // Where mixer files are read from; empty means <data>/mixers.
  static void SetFolder(const std::filesystem::path& folder);

 private:
  std::string name_;
  std::vector<AudioMixerGroupPtr> groups_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  AudioMixerSnapshot* current_ = nullptr;
  std::vector<float> blendFrom_, blendTo_;
  float blendElapsed_ = 0, blendDuration_ = 0;
};

}  // namespace eng
