#pragma once
// Plays clips on an object. The source keeps its own playback model in game time: a
// non-looping clip plays for its length divided by the pitch and then stops, counted in scaled
// time (held at time scale 0 and while the listener is paused) or, with ignoreListenerPause,
// in unscaled time. The backend only renders the voices.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/runtime_only.h"

namespace eng {

class AudioSource : public Component {
 public:
  ENG_COMPONENT(AudioSource)

  static constexpr int kMaxPriority = 256;

  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip of a playing source stops it.
  void set_clip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void set_volume(float v);
  float pitch() const { return pitch_; }
  void set_pitch(float p);
  // 0 is the most important, 256 the least.
  int priority() const { return priority_; }
  void set_priority(int p);
  bool loop() const { return loop_; }
  void set_loop(bool l) { loop_ = l; }
  bool mute() const { return mute_; }
  void set_mute(bool m) { mute_ = m; }
  // Plays whenever the source becomes enabled on an active object.
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool p) { playOnAwake_ = p; }
  // 0 = flat, 1 = fully placed in the world.
  float spatialBlend() const { return spatialBlend_; }
  void set_spatialBlend(float b);
  float dopplerLevel() const { return dopplerLevel_; }
  void set_dopplerLevel(float d);
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void set_ignoreListenerPause(bool i) { ignoreListenerPause_ = i; }
  // Null: straight to the listener.
  const AudioMixerGroupPtr& outputAudioMixerGroup() const { return output_; }
  void set_outputAudioMixerGroup(AudioMixerGroupPtr g) { output_ = std::move(g); }

  // Starts the clip: from the start when playing or stopped (from `time` when it was set
  // while stopped), from where it was when paused.
  void Play();
  // Plays a clip over whatever else the source plays, at volume() * volumeScale. Stop and
  // Pause act on these too.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  // Sounding: started and neither paused nor finished (one-shots included).
  bool isPlaying() const;
  bool isPaused() const { return state_.value.paused; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(state_.value.main.position); }
  void set_time(float seconds);

  // A temporary object at the position that plays the clip once and is destroyed when it ends.
  static GameObject* PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume = 1);

  // The volume the backend gets for the main clip: volume, mute, mixer groups and listener.
  float effectiveVolume() const;
  // Advances the playback by one frame; called by the audio system.
  void Advance(float scaledDeltaTime, float unscaledDeltaTime);

  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClipPtr clip;
    VoiceId id = 0;
    double position = 0;
    float volumeScale = 1;
    float sentVolume = -1;
  };
  struct Playback {
    Voice main;
    bool mainOn = false;
    std::vector<Voice> shots;
    bool paused = false;
    bool tracked = false;  // in the audio system's list
    bool destroyWhenDone = false;
    unsigned sentTransformVersion = 0;
  };

  VoiceId StartVoice(Voice& v, bool loop);
  void StopVoice(Voice& v);
  void Track();
  bool CanPlay(const char* what) const;

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  int priority_ = 128;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  float dopplerLevel_ = 1;
  bool ignoreListenerPause_ = false;
  AudioMixerGroupPtr output_;
  FreshOnCopy<Playback> state_;
};

}  // namespace eng
