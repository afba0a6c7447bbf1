#pragma once
// Where voices actually sound. The sources keep the playback model themselves (position in
// game time, end of a clip), so a backend only starts, stops, pauses and adjusts voices.
// The default is the null backend: headless runs and tests hear nothing.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace eng {

using VoiceId = uint64_t;

struct VoiceRequest {
  AudioClipPtr clip;
  float volume = 1;  // final volume: source, one-shot scale, mixer groups and listener
  float pitch = 1;
  bool loop = false;
  int priority = 128;
  float startTime = 0;  // seconds into the clip
  Vector3 position;
  float spatialBlend = 0;
  float dopplerLevel = 1;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a non-zero id for the new voice.
  virtual VoiceId Start(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId /*voice*/, float /*pitch*/) {}
  virtual void SetPosition(VoiceId /*voice*/, Vector3 /*position*/) {}
  virtual void Seek(VoiceId /*voice*/, float /*seconds*/) {}
  virtual void SetListener(Vector3 /*position*/) {}

  // The backend in use (the null one unless another was installed).
  static AudioBackend& Current();
  // Replaces the backend; voices started on the old one are forgotten, so install it before
  // anything plays. A null argument puts the null backend back.
  static void Install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace eng
