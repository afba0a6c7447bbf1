#pragma once
// A sound by name and length. The synthesis parameters are kept as written in the data file;
// only the desktop backend reads them.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// The longest clip a data file may ask for, in seconds: its samples are made in memory, so a
// length of hours would take gigabytes.
inline constexpr float kMaxClipLength = 300;

class AudioClip {
 public:
  AudioClip(std::string name, float length, nlohmann::json synth = {})
      : name_(std::move(name)), length_(length < 0 ? 0 : length), synth_(std::move(synth)) {}

  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const { return length_; }
  const nlohmann::json& synth() const { return synth_; }

 private:
  std::string name_;
  float length_;
  nlohmann::json synth_;
};

// Clips are shared and never change once made, so components may hold them freely.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string name, float length, nlohmann::json synth = {}) {
  return std::make_shared<const AudioClip>(std::move(name), length, std::move(synth));
}

}  // namespace eng
