/*
 * Drives the sources that have something to play, once per frame from the FrameStart hook. A
 * source adds itself through Track, Step advances it, and it leaves the list after its Advance
 * clears the tracked flag.
 */
#include "engine/audio/audio_system.h"

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace eng {

namespace {
std::vector<Ref<AudioSource>>& Tracked() {
  static std::vector<Ref<AudioSource>> list;
  return list;
}
bool g_installed = false;
}  // namespace

void AudioSystem::Install() {
  // A second hook would advance every clip twice per frame.
  if (g_installed) return;
  g_installed = true;
  Engine::AddHook(FramePhase::FrameStart, [] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void AudioSystem::Track(AudioSource* source) { Tracked().push_back(Ref<AudioSource>(source)); }

void AudioSystem::Step(float scaledDeltaTime, float unscaledDeltaTime) {
  // Mixers go first so that the volumes computed in Advance include this frame's fades.
  for (auto& m : AudioMixer::Loaded()) m->Update(unscaledDeltaTime);
  // Copy: advancing may destroy objects or start other sources.
  std::vector<Ref<AudioSource>> list = Tracked();
  for (auto& r : list)
    if (AudioSource* s = r.get()) s->Advance(scaledDeltaTime, unscaledDeltaTime);
  // Drops destroyed sources and those that finished; paused ones keep the flag and stay.
  std::erase_if(Tracked(), [](const Ref<AudioSource>& r) { return !r || !r->state_.value.tracked; });
  if (AudioListener* l = AudioListener::active()) AudioBackend::Current().SetListener(l->transform()->position());
}

void AudioSystem::Reset() {
  for (auto& r : Tracked())
    if (AudioSource* s = r.get()) {
      s->Stop();
      // Stop does not clear the flag. Left set, it would make the next Play skip Track, and the
      // source would never advance.
      s->state_.value.tracked = false;
    }
  Tracked().clear();
  AudioListener::volume_ = 1;
  AudioListener::pause_ = false;
  AudioMixer::UnloadAll();
  // Comes last, since stopping the sources above still needs the backend that holds their voices.
  AudioBackend::Install(nullptr);
}

int AudioSystem::activeSourceCount() {
  int n = 0;
  for (auto& r : Tracked())
    if (r && r->state_.value.tracked) ++n;
  return n;
}

void RegisterAudioComponents() {
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace eng
