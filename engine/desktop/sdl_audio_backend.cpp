/*
 * Mixes the active voices into one float stream, either from SDL's audio callback or by direct
 * calls to Mix. The control methods change the shared voice list under the device lock, which
 * keeps the callback out meanwhile; with no device open the lock does nothing. Starting a voice
 * synthesizes its clip at the output rate once, and later voices share those samples. Finished
 * voices leave the list during mixing.
 */
#include "engine/desktop/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/desktop/clip_synth.h"

namespace eng {

SdlAudioBackend::SdlAudioBackend() : SdlAudioBackend(Options{}) {}

SdlAudioBackend::SdlAudioBackend(const Options& options) : options_(options), rate_(options.sampleRate) {
  if (!options_.openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("audio: no sound ({}); playing silently", SDL_GetError());
    return;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = options_.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  // Only the rate may differ from the request; SDL converts the format and channels itself. Clips
  // are synthesized at the rate obtained, so it must be known before the first one starts.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    LogWarning("audio: no audio device ({}); playing silently", SDL_GetError());
    return;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  // A device opens paused, so callbacks begin only here, once the rate and channel count are
  // settled.
  SDL_PauseAudioDevice(device_, 0);
  Log("audio: {} Hz, {} channels on '{}'", rate_, channels_, SDL_GetCurrentAudioDriver());
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing the device ends the callbacks before the voices they read are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int len) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  // The length is in bytes: 8192 bytes in stereo are 2048 floats, or 1024 frames.
  int frames = len / static_cast<int>(sizeof(float)) / backend->channels_;
  backend->Mix(reinterpret_cast<float*>(stream), frames);
}

std::shared_ptr<const std::vector<float>> SdlAudioBackend::SamplesOf(const AudioClipPtr& clip) {
  if (auto it = cache_.find(clip.get()); it != cache_.end()) return it->second.samples;
  auto samples = std::make_shared<const std::vector<float>>(SynthesizeClip(*clip, rate_));
  cache_[clip.get()] = {clip, samples};
  return samples;
}

SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

VoiceId SdlAudioBackend::Start(const VoiceRequest& r) {
  VoiceId id = next_++;
  // The id then matches no voice, so later calls with it do nothing.
  if (!r.clip) return id;
  Voice v;
  v.id = id;
  // Done before locking, so a slow first synthesis does not hold up the callback, which does not
  // touch the cache.
  v.samples = SamplesOf(r.clip);
  v.position = std::max(0.f, r.startTime) * static_cast<float>(rate_);
  v.volume = std::max(0.f, r.volume);
  // Zero or negative pitch becomes 1, so a playing voice always moves forward.
  v.pitch = r.pitch > 0 ? r.pitch : 1;
  v.loop = r.loop;
  v.priority = r.priority;
  Lock lock(device_);
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    // Full: the least important voice gives way (0 is the most important), if it is less
    // important than this one; otherwise this one stays silent.
    auto worst = std::max_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    // A higher number is less important. Against a worst of 128, a newcomer of 200 is dropped,
    // while one of 128 replaces the first voice in the list with that value.
    if (worst->priority < v.priority) return id;
    voices_.erase(worst);
  }
  voices_.push_back(std::move(v));
  return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  Lock lock(device_);
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  Lock lock(device_);
  if (Voice* v = Find(voice)) v->paused = paused;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  Lock lock(device_);
  if (Voice* v = Find(voice)) v->volume = std::max(0.f, volume);
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
  Lock lock(device_);
  if (Voice* v = Find(voice)) v->pitch = pitch > 0 ? pitch : 1;
}

void SdlAudioBackend::Seek(VoiceId voice, float seconds) {
  Lock lock(device_);
  // Half a second at 44100 Hz is position 22050. A position past the end wraps in a looping voice
  // and ends a one-shot at the next mix, unless it is paused.
  if (Voice* v = Find(voice)) v->position = std::max(0.f, seconds) * static_cast<float>(rate_);
}

int SdlAudioBackend::voiceCount() const {
  Lock lock(device_);
  return static_cast<int>(voices_.size());
}

bool SdlAudioBackend::IsVoiceActive(VoiceId voice) const {
  Lock lock(device_);
  return Find(voice) != nullptr;
}

void SdlAudioBackend::Mix(float* out, int frames) {
  const int ch = channels_;
  // Voices are added on top of each other, so the buffer must start at silence.
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * static_cast<size_t>(ch));
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const std::vector<float>& s = *v.samples;
    const double n = static_cast<double>(s.size());
    if (n == 0) {
      // An empty clip has nothing to loop over, so it is marked as finished for the removal below.
      v.loop = false;
      v.position = 1;
      continue;
    }
    const float gain = v.volume * options_.masterVolume;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= n) {
        if (!v.loop) break;
        // Keeping the remainder avoids a jump in timing: position 10.5 in a clip of 10 samples
        // continues at 0.5.
        v.position = std::fmod(v.position, n);
      }
      size_t i = static_cast<size_t>(v.position);
      float frac = static_cast<float>(v.position - static_cast<double>(i));
      // Blends between neighbouring samples: at position 2.25, samples 0.4 and 0.8 give 0.5 before
      // gain. The last sample blends into the first when looping, otherwise into silence.
      float a = s[i], b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.f);
      float sample = (a + (b - a) * frac) * gain;
      for (int c = 0; c < ch; ++c) out[static_cast<size_t>(f) * static_cast<size_t>(ch) + static_cast<size_t>(c)] += sample;
      v.position += v.pitch;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && !v.paused && v.position >= static_cast<double>(v.samples->size()); });
  // Clamped only after all voices are summed, so 0.7 and 0.6 together give 1.
  for (int i = 0; i < frames * ch; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace eng
