/*
 * Keeps the two audio switches in static fields, backed by the preference store, and turns their
 * combination into a mixer snapshot. Getters, setters and SnapshotName call Load first, so callers
 * need no set-up of their own. Setting a switch saves it but does not change the sound; that takes
 * a call to ApplySnapshot.
 */
#include "game/shell/sound_settings.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/persist/player_prefs.h"

namespace game {

void SoundSettings::Load() {
  if (loaded) return;
  // Only a stored 1 means on; any other stored number reads as off.
  musicEnabled = eng::PlayerPrefs::GetInt(kMusicKey, 1) == 1;
  effectsEnabled = eng::PlayerPrefs::GetInt(kEffectsKey, 1) == 1;
  loaded = true;
}

bool SoundSettings::MusicEnabled() {
  Load();
  return musicEnabled;
}

bool SoundSettings::EffectsEnabled() {
  Load();
  return effectsEnabled;
}

void SoundSettings::SetMusic(bool on) {
  Load();
  musicEnabled = on;
  Save();
}

void SoundSettings::SetEffects(bool on) {
  Load();
  effectsEnabled = on;
  Save();
}

// Writes both switches, so a call before Load would overwrite the saved values with the defaults.
void SoundSettings::Save() {
  eng::PlayerPrefs::SetInt(kEffectsKey, effectsEnabled ? 1 : 0);
  eng::PlayerPrefs::SetInt(kMusicKey, musicEnabled ? 1 : 0);
  eng::PlayerPrefs::Save();
}

std::string SoundSettings::SnapshotName() {
  Load();
  if (musicEnabled) return effectsEnabled ? "MusicWithEffects" : "MusicWithNoEffects";
  return effectsEnabled ? "EffectsWithNoMusic" : "NoMusicNoEffects";
}

void SoundSettings::ApplySnapshot(float seconds) {
  const std::string name = SnapshotName();
  std::shared_ptr<eng::AudioMixer> mixer = eng::AudioMixer::Main();
  eng::AudioMixerSnapshot* snapshot = mixer ? mixer->FindSnapshot(name) : nullptr;
  if (!snapshot) {
    eng::LogError("sound settings: the main mixer has no snapshot '{}'; the volumes stay as they are", name);
    return;
  }
  snapshot->TransitionTo(seconds);
}

}  // namespace game
