#pragma once
// Plays every short sound effect through a fixed set of sources that live for the whole
// process. Callers name a key; a clip named key + "_" + suffix is one variant of it.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class AudioSource;
}  // namespace eng

namespace game {

class SoundManager : public eng::Component {
 public:
  ENG_COMPONENT(SoundManager)
  enum class MixerGroup { UI, DEFAULT, DUCK1, DUCK2, DUCK3 };

  static inline SoundManager* instance = nullptr;
  static inline bool hasInit = false;
  static inline bool hasLoaded = false;
  static constexpr int NUM_AUDIO_SOURCES = 20;

  // Mixer-group references as the data gives them: "UI" (a group of the main mixer) or
  // "Mixer:Group".
  std::string UIMixerGroup = "UI", defaultMixerGroup = "Default", duck1MixerGroup = "Duck1", duck2MixerGroup = "Duck2",
              duck3MixerGroup = "Duck3";
  std::map<std::string, std::vector<eng::AudioClipPtr>> clips;
  std::vector<eng::Ref<eng::AudioSource>> sources;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnDestroy() override;

  static void Init();
  static void PlayRandomSound(const std::string& key, eng::Vector3 position, float volume, bool onlyIfOnScreen,
                              int priority, MixerGroup group);
  static void PlayRandomSound(const eng::AudioClipPtr& clip, eng::Vector3 position, float volume, bool onlyIfOnScreen,
                              int priority, MixerGroup group);
  // Null for a value outside the enumeration or a reference the mixer does not know.
  eng::AudioMixerGroupPtr GetMixerGroup(MixerGroup group) const;
  // The key a clip is filed under: its name up to the last "_", or the whole name.
  static std::string KeyOfClip(const std::string& clipName);
  // Interface sounds are requested here: the main camera's position.
  static eng::Vector3 CameraPosition();
  // A sound at the camera, as interface sounds are.
  static void PlayAtCamera(const std::string& key, float volume, bool onlyIfOnScreen, int priority, MixerGroup group);
  // Forgets the manager (between tests).
  static void ResetAll();

 private:
  eng::AudioSource* ChooseSource(int priority) const;
  eng::AudioSource* FirstIdle() const;
  void SetUp(eng::AudioSource* s, const eng::AudioClipPtr& clip, eng::Vector3 position, float volume, int priority,
             MixerGroup group) const;
  static bool OnScreenX(float x);
  // One draw and one placement; true when an idle source was left for the second copy.
  bool PlayAttempt(const std::vector<eng::AudioClipPtr>& list, eng::Vector3 position, float volume, int priority,
                   MixerGroup group);
};

}  // namespace game
