#pragma once
// A sound by name and length. The synthesis parameters are kept as written in the data file;
// only the desktop backend reads them.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

// The longest clip a data file may ask for, in seconds: its samples are made in memory, so a
// length of hours would take gigabytes.
inline constexpr float kMaxClipLength = 300;

class AudioClip {
 public:
  AudioClip(std::string name, float length);
  AudioClip(std::string name, float length, nlohmann::json synth);

  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const { return length_; }
  // Null for a clip made without parameters.
  const nlohmann::json& synth() const;

 private:
  std::string name_;
  float length_;
  std::shared_ptr<const nlohmann::json> synth_;  // null: none
};

// Clips are shared and never change once made, so components may hold them freely.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr MakeAudioClip(std::string name, float length);
AudioClipPtr MakeAudioClip(std::string name, float length, nlohmann::json synth);

}  // namespace eng
