#pragma once
// Turns the small sound definitions of data/sounds into samples, so the game needs no audio
// files. A definition (the clip's "synth" object):
//   {"wave": "sine|square|triangle|saw|noise", "freq": 220, "freqEnd": 140, "noise": 0.2,
//    "attack": 0.01, "decay": 0.3, "sustain": 0, "release": 0.05, "volume": 0.8}
// The pitch slides from freq to freqEnd over the clip; noise mixes white noise into the wave
// (the "noise" wave is noise held at the pitch's rate, darker at low pitches); the envelope
// rises over attack, falls to the sustain level over decay, holds, and fades over the last
// release seconds. Missing fields take defaults; wrong types are logged and defaulted.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AudioClip;

struct SynthParams {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  Wave wave = Wave::Sine;
  float freq = 440;
  float freqEnd = 440;
  float noise = 0;
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0;
  float release = 0.03f;
  float volume = 0.8f;
  float length = 0.2f;

  // `where` names the clip in log messages.
  static SynthParams FromJson(const nlohmann::json& synth, float length, const std::string& where);
  // Envelope level (0..1) at t seconds into the clip.
  float Envelope(float t) const;
};

// Mono samples in [-1, 1] at the given rate, length() seconds long. Noise is seeded from
// `seed`, so a clip always sounds the same (and draws nothing from the game's random source).
std::vector<float> SynthesizeClip(const SynthParams& params, int sampleRate, uint32_t seed);
// From a clip: its synth definition and length. Silence for a clip without a definition.
std::vector<float> SynthesizeClip(const AudioClip& clip, int sampleRate);

}  // namespace eng
