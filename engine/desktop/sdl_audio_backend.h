#pragma once
// Plays the engine's voices through an SDL audio device. Clips are synthesized from their
// definitions the first time they play and kept. Without a usable device (none present, or
// the driver refuses) the backend says so once and stays silent, still handing out voices,
// so the game runs the same either way.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr int kDefaultRate = 44100;

  struct Options {
    bool openDevice = true;  // false: mixed only by explicit Mix calls (tests)
    int sampleRate = kDefaultRate;
    float masterVolume = 0.8f;
  };

  SdlAudioBackend();
  explicit SdlAudioBackend(const Options& options);
  ~SdlAudioBackend() override;

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Seek(VoiceId voice, float seconds) override;

  // True while a device plays what is mixed.
  bool deviceOpen() const { return device_ != 0; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  // Voices that are sounding or paused (a finished one-shot is gone).
  int voiceCount() const;
  bool IsVoiceActive(VoiceId voice) const;

  // Mixes `frames` frames of interleaved samples (channels() per frame) into `out`, advancing
  // every voice; the device callback calls this.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;  // in samples of the clip
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    int priority = 128;
  };
  struct Lock {
    explicit Lock(SDL_AudioDeviceID d) : dev(d) {
      if (dev) SDL_LockAudioDevice(dev);
    }
    ~Lock() {
      if (dev) SDL_UnlockAudioDevice(dev);
    }
    SDL_AudioDeviceID dev;
  };
  static void Callback(void* self, Uint8* stream, int len);
  std::shared_ptr<const std::vector<float>> SamplesOf(const AudioClipPtr& clip);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  Options options_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
  int rate_ = kDefaultRate;
  int channels_ = 2;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  struct Cached {
    AudioClipPtr clip;  // keeps the key's clip alive
    std::shared_ptr<const std::vector<float>> samples;
  };
  std::unordered_map<const AudioClip*, Cached> cache_;
};

}  // namespace eng
