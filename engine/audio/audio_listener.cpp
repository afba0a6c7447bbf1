/*
 * Keeps the enabled listeners in the order they were enabled; the oldest is the active one, and
 * when it is disabled the next takes over.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {
std::vector<Ref<AudioListener>>& Enabled() {
  static std::vector<Ref<AudioListener>> list;
  return list;
}
}  // namespace

AudioListener* AudioListener::active() {
  auto& list = Enabled();
  // Drops references whose listener is gone, so the front is a live one.
  std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
  return list.empty() ? nullptr : list.front().get();
}

void AudioListener::OnEnable() {
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
  if (!list.empty()) LogWarning("more than one audio listener is enabled; the first one hears, not '{}'", gameObject()->name());
  // Added even after the warning, so it can take over later.
  list.push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
}

}  // namespace eng
