#pragma once
// The ears of the scene (usually on the main camera), and the global volume and pause.
#include "engine/core/component.h"

namespace eng {

class AudioListener : public Component {
 public:
  ENG_COMPONENT(AudioListener)

  // Multiplies every voice.
  static float volume() { return volume_; }
  static void set_volume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  // While set, sources hold their place; those with ignoreListenerPause play on.
  static bool pause() { return pause_; }
  static void set_pause(bool p) { pause_ = p; }

  // The first enabled listener, or null.
  static AudioListener* active();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  static inline float volume_ = 1;
  static inline bool pause_ = false;
};

}  // namespace eng
