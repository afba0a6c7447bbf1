/*
 * Builds immutable clips; a negative length becomes 0 and null parameters are not stored.
 */
#include "engine/audio/audio_clip.h"

#include <nlohmann/json.hpp>

namespace eng {

AudioClip::AudioClip(std::string name, float length) : name_(std::move(name)), length_(length < 0 ? 0 : length) {}

AudioClip::AudioClip(std::string name, float length, nlohmann::json synth)
    : AudioClip(std::move(name), length) {
  // Left null for null JSON, so synth() falls back to its shared null value.
  if (!synth.is_null()) synth_ = std::make_shared<const nlohmann::json>(std::move(synth));
}

const nlohmann::json& AudioClip::synth() const {
  // Static because the method returns a reference, which must outlive the call.
  static const nlohmann::json none;
  return synth_ ? *synth_ : none;
}

AudioClipPtr MakeAudioClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(std::move(name), length);
}

AudioClipPtr MakeAudioClip(std::string name, float length, nlohmann::json synth) {
  return std::make_shared<const AudioClip>(std::move(name), length, std::move(synth));
}

}  // namespace eng
