/*
 * Holds the one audio backend in use and implements the silent one, which keeps a record per voice
 * so that started voices can be looked up and counted. Adjustments for an id that is not recorded
 * are ignored.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/null_audio_backend.h"

namespace eng {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  // The slot is never left empty, which is what lets Current dereference it unchecked.
  Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

VoiceId NullAudioBackend::Start(const VoiceRequest& request) {
  VoiceId id = next_++;
  voices_[id] = {request, false};
  // Counts starts, so Stop does not lower it.
  ++starts_;
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  // Changes the stored request, so Find shows the latest volume rather than the starting one.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.request.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.request.pitch = pitch;
}

void NullAudioBackend::SetPosition(VoiceId voice, Vector3 position) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.request.position = position;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace eng
