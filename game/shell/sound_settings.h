#pragma once
// The two saved audio switches, music and effects, and the mixer snapshot they select. They are
// read from the preference store once per process; every change is saved at once.
#include <string>

namespace game {

class SoundSettings {
 public:
  static constexpr const char* kMusicKey = "isMusicEnabled";
  static constexpr const char* kEffectsKey = "isEffectsEnabled";

  static inline bool musicEnabled = true;
  static inline bool effectsEnabled = true;
  static inline bool loaded = false;

  // Reads the saved switches the first time (a missing key counts as on).
  static void Load();
  static bool MusicEnabled();
  static bool EffectsEnabled();
  // Each setter loads first, so the other switch is saved with its saved value.
  static void SetMusic(bool on);
  static void SetEffects(bool on);
  static void Save();
  // "MusicWithEffects", "MusicWithNoEffects", "EffectsWithNoMusic" or "NoMusicNoEffects".
  static std::string SnapshotName();
  // Moves the main mixer to SnapshotName over the given unscaled seconds.
  static void ApplySnapshot(float seconds);

  // A fresh process: nothing read yet, both on.
  static void ResetState() {
    musicEnabled = effectsEnabled = true;
    loaded = false;
  }
};

}  // namespace game
