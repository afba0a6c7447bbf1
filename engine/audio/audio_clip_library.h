#pragma once
// Every clip defined under <data>/sounds, by name.
//
// Each *.json file there holds one clip object, an array of them, or {"clips": [...]}:
//   {"name": "Sword_1", "length": 0.4, "synth": {...}}
// Files are read in file name order (case-insensitive), clips in their order within a file,
// the first time any clip is asked for. A malformed file or entry is logged and skipped.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

class AudioClipLibrary {
 public:
  // Null when there is no such clip (exact name first, then ignoring case).
  static AudioClipPtr Find(const std::string& name);
  // Every clip in load order.
  static const std::vector<AudioClipPtr>& All();
  // Adds (or replaces, by name) a clip made in code.
  static void Add(AudioClipPtr clip);

  // Where the definitions are read from; empty means <data>/sounds. Forgets loaded clips.
  static void SetFolder(const std::filesystem::path& folder);
  // Forgets every clip so the folder is read again on next use.
  static void Reload();
};

}  // namespace eng
