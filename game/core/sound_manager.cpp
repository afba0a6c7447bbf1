/*
 * Plays sounds through a fixed set of audio sources owned by one shared manager object. Start
 * creates the sources and groups the loaded clips by key; a play request creates the manager if
 * needed, picks a clip of the key at random and puts it on an idle source or on one playing
 * something less important. The static flags track this: hasInit stops repeated creation, and
 * hasLoaded lets requests through once the clips are grouped. Requests that cannot be served
 * return without a sound.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "game/core/game_controller.h"

namespace game {

// The groups are kept as text references and resolved in GetMixerGroup each time a sound is set
// up.
void SoundManager::ReadFields(eng::FieldReader& r) {
  r.Read("UIMixerGroup", UIMixerGroup);
  r.Read("defaultMixerGroup", defaultMixerGroup);
  r.Read("duck1MixerGroup", duck1MixerGroup);
  r.Read("duck2MixerGroup", duck2MixerGroup);
  r.Read("duck3MixerGroup", duck3MixerGroup);
}

void SoundManager::Start() {
  // A second manager removes its own object and leaves at once, since its members are gone after
  // that call. The shared state stays with the first: OnDestroy ignores any object that is not the
  // current instance.
  if (instance && instance != this) {
    eng::DestroyImmediate(gameObject());
    return;
  }
  hasInit = true;
  instance = this;
  sources.clear();
  for (int i = 0; i < NUM_AUDIO_SOURCES; ++i) {
    eng::GameObject* child = eng::GameObject::Create("AudioSource", gameObject());
    auto* source = child->AddComponent<eng::AudioSource>();
    source->set_playOnAwake(false);
    // Sources jump to a new position for each sound; without this the jump could be heard as a
    // change of pitch.
    source->set_dopplerLevel(0);
    sources.emplace_back(source);
  }
  // Keeps the manager, with the sources that are its children, across scene changes.
  eng::DontDestroyOnLoad(gameObject());
  clips.clear();
  for (const eng::AudioClipPtr& clip : eng::AudioClipLibrary::All())
    if (clip) clips[KeyOfClip(clip->name())].push_back(clip);
  hasLoaded = true;
}

void SoundManager::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  hasInit = false;
  hasLoaded = false;
}

std::string SoundManager::KeyOfClip(const std::string& clipName) {
  // Cuts at the last underscore whatever follows it: "arrow_hit" is filed under "arrow", while
  // "click" has none and stays whole.
  const size_t cut = clipName.rfind('_');
  return cut == std::string::npos ? clipName : clipName.substr(0, cut);
}

void SoundManager::Init() {
  if (hasInit || instance || eng::GameObject::Find("SoundManager")) return;
  // Set first: a missing template must not be looked for again on every request.
  hasInit = true;
  eng::GameObject* templ = eng::Resources::Load("Prefab/SoundManager");
  if (!templ) {
    eng::LogError("no sound manager template at Prefab/SoundManager: sounds stay silent");
    return;
  }
  // The copy becomes usable when its Start has run; until then hasLoaded is false and requests are
  // dropped.
  eng::GameObject* go = eng::Instantiate(templ);
  go->set_name("SoundManager");
}

eng::Vector3 SoundManager::CameraPosition() {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->transform()->position() : eng::Vector3{};
}

void SoundManager::PlayAtCamera(const std::string& key, float volume, bool onlyIfOnScreen, int priority,
                                MixerGroup group) {
  PlayRandomSound(key, CameraPosition(), volume, onlyIfOnScreen, priority, group);
}

bool SoundManager::OnScreenX(float x) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return true;  // no view to test against
  const float cx = cam->transform()->position().x;
  const float half = GameController::ScreenWidth() / 2;
  // Clamping leaves x unchanged exactly when it lies in view, edges included: with the camera at
  // 10 and a width of 20, 0 to 20 passes.
  return eng::Mathf::Clamp(x, cx - half, cx + half) == x;
}

eng::AudioMixerGroupPtr SoundManager::GetMixerGroup(MixerGroup group) const {
  const std::string* ref = nullptr;
  switch (group) {
    case MixerGroup::UI:
      ref = &UIMixerGroup;
      break;
    case MixerGroup::DEFAULT:
      ref = &defaultMixerGroup;
      break;
    case MixerGroup::DUCK1:
      ref = &duck1MixerGroup;
      break;
    case MixerGroup::DUCK2:
      ref = &duck2MixerGroup;
      break;
    case MixerGroup::DUCK3:
      ref = &duck3MixerGroup;
      break;
  }
  if (!ref || ref->empty()) return nullptr;
  return eng::AudioMixer::ResolveGroup(*ref);
}

eng::AudioSource* SoundManager::ChooseSource(int priority) const {
  if (eng::AudioSource* idle = FirstIdle()) return idle;
  // A larger number means less important. The first source above the request is taken, not the
  // least important one: for a request of 100 and sources at 90, 128 and 200, the one at 128 is
  // cut off. Equal priority is left playing.
  for (const auto& s : sources)
    if (s && s->priority() > priority) return s.get();
  return nullptr;
}

eng::AudioSource* SoundManager::FirstIdle() const {
  for (const auto& s : sources)
    if (s && !s->isPlaying()) return s.get();
  return nullptr;
}

void SoundManager::SetUp(eng::AudioSource* s, const eng::AudioClipPtr& clip, eng::Vector3 position, float volume,
                         int priority, MixerGroup group) const {
  // Taking the camera's depth leaves the distance to it dependent on x and y alone.
  s->transform()->set_position({position.x, position.y, CameraPosition().z});
  s->set_outputAudioMixerGroup(GetMixerGroup(group));
  s->set_priority(priority);
  s->set_volume(volume);
  s->set_clip(clip);
  s->Play();
}

// The list must not be empty, which the caller checks. One random pick serves both starts below,
// and false means no idle source was left for the second.
bool SoundManager::PlayAttempt(const std::vector<eng::AudioClipPtr>& list, eng::Vector3 position, float volume,
                               int priority, MixerGroup group) {
  const eng::AudioClipPtr& clip = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
  if (eng::AudioSource* s = ChooseSource(priority)) SetUp(s, clip, position, volume, priority, group);
  // Normally the clip also starts on the next idle source.
  if (eng::AudioSource* idle = FirstIdle()) {
    SetUp(idle, clip, position, volume, priority, group);
    return true;
  }
  return false;
}

void SoundManager::PlayRandomSound(const std::string& key, eng::Vector3 position, float volume, bool onlyIfOnScreen,
                                   int priority, MixerGroup group) {
  // With no idle source left after the first attempt, a second one may cut off one more
  // less important sound.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!hasInit) Init();
    if (!hasLoaded || !instance) return;
    auto it = instance->clips.find(key);
    if (it == instance->clips.end() || it->second.empty()) return;
    if (onlyIfOnScreen && !OnScreenX(position.x)) return;
    // Suppose every source is busy at 128 and the request has 50. The first attempt takes over one
    // source, finds none idle and returns false. That source now has priority 50, so the second
    // attempt passes it over and takes another, with a fresh random pick.
    if (instance->PlayAttempt(it->second, position, volume, priority, group)) return;
  }
}

void SoundManager::PlayRandomSound(const eng::AudioClipPtr& clip, eng::Vector3 position, float volume,
                                   bool onlyIfOnScreen, int priority, MixerGroup group) {
  if (!hasInit) Init();
  if (!hasLoaded || !instance || !clip) return;
  if (onlyIfOnScreen && !OnScreenX(position.x)) return;
  // The given clip is used as it is, without a key lookup, and there is no second attempt when no
  // idle source remains.
  if (eng::AudioSource* s = instance->ChooseSource(priority))
    instance->SetUp(s, clip, position, volume, priority, group);
  if (eng::AudioSource* idle = instance->FirstIdle()) instance->SetUp(idle, clip, position, volume, priority, group);
}

// Clears the shared state without destroying the manager object. Since instance is null
// afterwards, a later OnDestroy of that object changes nothing.
void SoundManager::ResetAll() {
  instance = nullptr;
  hasInit = false;
  hasLoaded = false;
}

}  // namespace game
