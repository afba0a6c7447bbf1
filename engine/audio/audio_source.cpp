/*
 * Turns play, pause and stop calls into backend voices and keeps a separate clock for them.
 * Starting a sound sends a request from StartVoice and lists the source with the audio system
 * through Track. From then on Advance moves the positions, ends finished voices and sends changed
 * volumes. Playback state sits in state_, which the public calls and Advance share, so the end of
 * a clip is decided by this model and not reported by the backend. Once nothing is left to play,
 * Advance clears the tracked flag and the system drops the source.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Frame times are floats summed in doubles; this keeps a clip of n frames from needing n + 1.
constexpr double kEndTolerance = 1e-6;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void AudioSource::set_clip(AudioClipPtr clip) {
  Playback& p = state_.value;
  // Setting the same clip again leaves playback and position alone. One-shots keep going in either
  // case, since they hold their own clips.
  if (clip != clip_ && p.mainOn) {
    StopVoice(p.main);
    p.mainOn = false;
  }
  if (clip != clip_) p.main.position = 0;
  clip_ = std::move(clip);
}

// Only stores the value. Voices already started get it from the next Advance that runs unpaused,
// unlike the pitch, which is sent at once.
void AudioSource::set_volume(float v) { volume_ = Clamp(v, 0, 1); }

void AudioSource::set_pitch(float p) {
  pitch_ = Clamp(p, -3, 3);
  Playback& s = state_.value;
  AudioBackend& b = AudioBackend::Current();
  if (s.mainOn) b.SetPitch(s.main.id, pitch_);
  for (auto& v : s.shots) b.SetPitch(v.id, pitch_);
}

void AudioSource::set_priority(int p) { priority_ = p < 0 ? 0 : (p > kMaxPriority ? kMaxPriority : p); }
void AudioSource::set_spatialBlend(float b) { spatialBlend_ = Clamp(b, 0, 1); }
void AudioSource::set_dopplerLevel(float d) { dopplerLevel_ = Clamp(d, 0, 5); }

// The factors multiply: volume 0.5, listener 0.8 and group 0.5 give 0.2. A muted source returns 0
// but its positions still advance, so unmuting lands further into the clip.
float AudioSource::effectiveVolume() const {
  if (mute_) return 0;
  float v = volume_ * AudioListener::volume();
  if (output_) v *= output_->effectiveVolume();
  return v;
}

bool AudioSource::CanPlay(const char* what) const {
  // isActiveAndEnabled is false without an owner, so gameObject() is not null when isAsset is
  // asked. The warning below has no such guarantee and checks for itself.
  if (isActiveAndEnabled() && !gameObject()->isAsset()) return true;
  LogWarning("AudioSource.{} on '{}': the source is disabled, its object inactive or a template", what,
             gameObject() ? gameObject()->name() : "?");
  return false;
}

// The caller fills in clip, volumeScale and position first, as they go into the request. A
// position set while stopped becomes the start time.
VoiceId AudioSource::StartVoice(Voice& v, bool loop) {
  VoiceRequest req;
  req.clip = v.clip;
  req.volume = effectiveVolume() * v.volumeScale;
  req.pitch = pitch_;
  req.loop = loop;
  req.priority = priority_;
  req.startTime = static_cast<float>(v.position);
  req.position = transform()->position();
  req.spatialBlend = spatialBlend_;
  req.dopplerLevel = dopplerLevel_;
  v.id = AudioBackend::Current().Start(req);
  // Remembered so that Advance calls the backend only when the volume differs from what it last
  // got.
  v.sentVolume = req.volume;
  state_.value.sentTransformVersion = transform()->version();
  return v.id;
}

void AudioSource::StopVoice(Voice& v) {
  if (v.id) AudioBackend::Current().Stop(v.id);
  // Zero marks a voice with no backend counterpart, which makes a second StopVoice harmless.
  v.id = 0;
}

// The flag prevents a second list entry when a listed source plays again. Stop leaves it set;
// Advance clears it after finding nothing to play.
void AudioSource::Track() {
  Playback& p = state_.value;
  if (p.tracked) return;
  p.tracked = true;
  AudioSystem::Track(this);
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    LogWarning("AudioSource.Play on '{}': no clip", gameObject()->name());
    return;
  }
  Playback& p = state_.value;
  AudioBackend& b = AudioBackend::Current();
  // Must be worked out before paused is cleared. A source paused with only one-shots has no main
  // voice to resume, so it unpauses the shots and then starts the clip below.
  bool resume = p.paused && p.mainOn;
  if (p.paused) {
    p.paused = false;
    for (auto& v : p.shots) b.SetPaused(v.id, false);
  }
  if (resume) {
    b.SetPaused(p.main.id, false);
    return;
  }
  if (p.mainOn) {
    StopVoice(p.main);
    p.main.position = 0;
  }
  // set_time may have left the position at the very end, where the clip would finish at once, so
  // it starts over.
  if (p.main.position >= clip_->length()) p.main.position = 0;
  p.main.clip = clip_;
  p.main.volumeScale = 1;
  StartVoice(p.main, loop_);
  p.mainOn = true;
  Track();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    LogWarning("AudioSource.PlayOneShot on '{}': no clip", gameObject()->name());
    return;
  }
  Playback& p = state_.value;
  Voice v;
  v.clip = std::move(clip);
  v.volumeScale = volumeScale < 0 ? 0 : volumeScale;
  StartVoice(v, false);
  // A shot added to a paused source has to wait with the others, because Advance skips every voice
  // while paused is set.
  if (p.paused) AudioBackend::Current().SetPaused(v.id, true);
  p.shots.push_back(std::move(v));
  Track();
}

void AudioSource::Pause() {
  Playback& p = state_.value;
  // A silent source never becomes paused; otherwise a later PlayOneShot would start held.
  if (p.paused || (!p.mainOn && p.shots.empty())) return;
  p.paused = true;
  AudioBackend& b = AudioBackend::Current();
  if (p.mainOn) b.SetPaused(p.main.id, true);
  for (auto& v : p.shots) b.SetPaused(v.id, true);
}

void AudioSource::UnPause() {
  Playback& p = state_.value;
  if (!p.paused) return;
  p.paused = false;
  AudioBackend& b = AudioBackend::Current();
  if (p.mainOn) b.SetPaused(p.main.id, false);
  for (auto& v : p.shots) b.SetPaused(v.id, false);
}

void AudioSource::Stop() {
  Playback& p = state_.value;
  if (p.mainOn) StopVoice(p.main);
  for (auto& v : p.shots) StopVoice(v);
  p.shots.clear();
  p.mainOn = false;
  p.paused = false;
  p.main.position = 0;
}

bool AudioSource::isPlaying() const {
  const Playback& p = state_.value;
  return !p.paused && (p.mainOn || !p.shots.empty());
}

void AudioSource::set_time(float seconds) {
  float length = clip_ ? clip_->length() : 0;
  Playback& p = state_.value;
  // Without a clip the length is 0, so the position becomes 0. While stopped, the value is just
  // kept for the next Play.
  p.main.position = Clamp(seconds, 0, length);
  if (p.mainOn) AudioBackend::Current().Seek(p.main.id, static_cast<float>(p.main.position));
}

GameObject* AudioSource::PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume) {
  if (!clip) {
    LogWarning("AudioSource.PlayClipAtPoint: no clip");
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->set_position(position);
  auto* s = go->AddComponent<AudioSource>();
  // The clip is still null while AddComponent runs, so playOnAwake cannot start it early. The
  // settings come before Play because StartVoice copies them into the request.
  s->set_clip(std::move(clip));
  s->set_volume(volume);
  s->set_spatialBlend(1);
  s->Play();
  // Play returns nothing, so isPlaying tells whether it was refused. Only a started source may
  // wait for its end to be destroyed.
  if (s->isPlaying()) {
    s->state_.value.destroyWhenDone = true;
  } else {
    Destroy(go);
  }
  return go;
}

void AudioSource::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
  Playback& p = state_.value;
  if (!p.tracked || p.paused) return;
  float dt = ignoreListenerPause_ ? unscaledDeltaTime : (AudioListener::pause() ? 0.f : scaledDeltaTime);
  // The step uses the size of the pitch, so pitch -2 over 0.1 s counts 0.2 s forward. At pitch 0
  // the clip never ends.
  double step = static_cast<double>(dt) * std::fabs(pitch_);
  AudioBackend& b = AudioBackend::Current();

  if (p.mainOn) {
    double length = p.main.clip ? p.main.clip->length() : 0;
    p.main.position += step;
    if (loop_ && length > 0) {
      if (p.main.position + kEndTolerance >= length) {
        // Removes whole laps, so a long frame can pass several: length 2 and position 4.5 leave
        // 0.5. Within the tolerance just short of the end the result is slightly negative, hence
        // the reset to 0.
        p.main.position -= length * std::floor((p.main.position + kEndTolerance) / length);
        if (p.main.position < 0) p.main.position = 0;
      }
    } else if (p.main.position + kEndTolerance >= length) {
      StopVoice(p.main);
      p.mainOn = false;
      p.main.position = 0;
    }
  }
  for (auto it = p.shots.begin(); it != p.shots.end();) {
    it->position += step;
    // The clip cannot be null, as PlayOneShot rejects null before adding a shot.
    if (it->position + kEndTolerance >= it->clip->length()) {
      StopVoice(*it);
      it = p.shots.erase(it);
    } else {
      ++it;
    }
  }

  // Faders, listener volume or the source's own volume may have moved.
  float base = effectiveVolume();
  auto refresh = [&](Voice& v) {
    float vol = base * v.volumeScale;
    if (vol != v.sentVolume) {
      b.SetVolume(v.id, vol);
      v.sentVolume = vol;
    }
  };
  if (p.mainOn) refresh(p.main);
  for (auto& v : p.shots) refresh(v);
  if (unsigned version = transform()->version(); version != p.sentTransformVersion) {
    p.sentTransformVersion = version;
    Vector3 pos = transform()->position();
    if (p.mainOn) b.SetPosition(p.main.id, pos);
    for (auto& v : p.shots) b.SetPosition(v.id, pos);
  }

  // Also reached after Stop or OnDisable emptied the source, so a temporary object stopped early
  // is destroyed here too.
  if (!p.mainOn && p.shots.empty()) {
    p.tracked = false;
    if (p.destroyWhenDone) Destroy(gameObject());
  }
}

void AudioSource::OnEnable() {
  // The clip test avoids the warning Play would log. set_enabled stores the enabled flag before
  // this hook, so CanPlay accepts the call.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ReadFields(FieldReader& r) {
  if (r.Has("clip")) {
    const auto& j = r.Raw("clip");
    if (j.is_null()) {
      clip_ = nullptr;
    } else if (!j.is_string()) {
      r.Fail("clip", "expected a clip name");
    } else {
      // An unknown name only logs and leaves the source without a clip, whereas a value of the
      // wrong type goes to Fail.
      clip_ = AudioClipLibrary::Find(j.get<std::string>());
      if (!clip_) LogWarning("{} at {}: no clip '{}'; the source has none", r.file(), r.Where("clip"), j.get<std::string>());
    }
  }
  // The locals start from the current values and then pass through the same limits as in code: a
  // priority of 300 becomes 256.
  float v = volume_, p = pitch_, blend = spatialBlend_, doppler = dopplerLevel_;
  int prio = priority_;
  r.Read("volume", v);
  r.Read("pitch", p);
  r.Read("priority", prio);
  r.Read("spatialBlend", blend);
  r.Read("dopplerLevel", doppler);
  set_volume(v);
  // Assigned directly because set_pitch would also reach for the backend.
  pitch_ = Clamp(p, -3, 3);
  set_priority(prio);
  set_spatialBlend(blend);
  set_dopplerLevel(doppler);
  r.Read("loop", loop_);
  r.Read("mute", mute_);
  r.Read("playOnAwake", playOnAwake_);
  r.Read("ignoreListenerPause", ignoreListenerPause_);
  if (r.Has("output")) {
    const auto& j = r.Raw("output");
    if (j.is_null()) {
      output_ = nullptr;
    } else if (!j.is_string()) {
      r.Fail("output", "expected a mixer group name");
    } else {
      output_ = AudioMixer::ResolveGroup(j.get<std::string>());
      if (!output_)
        LogWarning("{} at {}: no mixer group '{}'; the source plays straight to the listener", r.file(),
                   r.Where("output"), j.get<std::string>());
    }
  }
}

}  // namespace eng
