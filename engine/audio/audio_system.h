#pragma once
// Per-frame audio work: mixer snapshot blends, playback of every sounding source, and the
// listener position for the backend. Runs at the start of each frame, so a clip started
// during a frame has advanced by exactly the game time that passed since.
namespace eng {

class AudioSource;

class AudioSystem {
 public:
  // Installs the frame hook; idempotent.
  static void Install();
  // One frame of audio (the hook calls it with the frame's scaled and unscaled times).
  static void Step(float scaledDeltaTime, float unscaledDeltaTime);
  // Silence and defaults: every source stopped, listener volume 1 and unpaused, mixers
  // forgotten, the null backend back. For tests and a fresh run.
  static void Reset();
  // Sources playing or paused.
  static int activeSourceCount();

 private:
  friend class AudioSource;
  static void Track(AudioSource* source);
};

inline void InstallAudio() { AudioSystem::Install(); }
// Registers AudioSource and AudioListener for the data files.
void RegisterAudioComponents();

}  // namespace eng
