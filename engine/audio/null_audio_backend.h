#pragma once
// The silent backend: remembers its voices so tests can see what would be sounding.
#include <map>

#include "engine/audio/audio_backend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceRequest request;
    bool paused = false;
  };

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetPosition(VoiceId voice, Vector3 position) override;

  const std::map<VoiceId, Voice>& voices() const { return voices_; }
  // Null when the voice is not sounding.
  const Voice* Find(VoiceId voice) const;
  int startCount() const { return starts_; }

 private:
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  int starts_ = 0;
};

}  // namespace eng
