/*
 * Renders a sound from a handful of numbers. FromJson turns a definition into clamped SynthParams;
 * the sample loop then steps a phase through the sliding pitch, shapes the wave from it, mixes in
 * noise and scales by Envelope and volume. The AudioClip overload chains both steps and seeds the
 * noise from the clip's name. Nothing is kept between calls, so equal inputs give equal samples.
 */
#include "engine/desktop/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Noise {
  uint32_t state;
  // Xorshift never leaves zero, so a zero seed is swapped for a nonzero constant.
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  // xorshift32, in [-1, 1].
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483647.5f - 1.f;
  }
};

// FNV-1a over the bytes. Reading them as unsigned char keeps values above 127 from sign-extending
// into the hash.
uint32_t HashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

float ReadNumber(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) {
    LogWarning("sound {}: synth field \"{}\" should be a number; using {}", where, key, fallback);
    return fallback;
  }
  return JsonFloat(*it).value_or(fallback);
}

}  // namespace

SynthParams SynthParams::FromJson(const nlohmann::json& j, float length, const std::string& where) {
  SynthParams p;
  // Set before the object check, so a malformed definition still lasts as long as its clip, with
  // default sound.
  p.length = std::max(0.f, length);
  if (!j.is_object()) return p;
  if (auto it = j.find("wave"); it != j.end()) {
    std::string w = it->is_string() ? it->get<std::string>() : std::string();
    if (w == "sine") p.wave = Wave::Sine;
    else if (w == "square") p.wave = Wave::Square;
    else if (w == "triangle") p.wave = Wave::Triangle;
    else if (w == "saw") p.wave = Wave::Saw;
    else if (w == "noise") p.wave = Wave::Noise;
    else LogWarning("sound {}: unknown wave '{}'; using a sine", where, it->dump());
  }
  p.freq = std::max(1.f, ReadNumber(j, "freq", p.freq, where));
  // Falls back to the freq just read, not to 440: {"freq": 220} alone holds a steady 220.
  p.freqEnd = std::max(1.f, ReadNumber(j, "freqEnd", p.freq, where));
  p.noise = Mathf::Clamp01(ReadNumber(j, "noise", p.noise, where));
  p.attack = std::max(0.f, ReadNumber(j, "attack", p.attack, where));
  p.decay = std::max(0.f, ReadNumber(j, "decay", p.decay, where));
  p.sustain = Mathf::Clamp01(ReadNumber(j, "sustain", p.sustain, where));
  p.release = std::max(0.f, ReadNumber(j, "release", p.release, where));
  p.volume = std::max(0.f, ReadNumber(j, "volume", p.volume, where));
  return p;
}

float SynthParams::Envelope(float t) const {
  if (t < 0 || t >= length) return 0;
  float level;
  // A zero attack or decay never enters its branch, so neither division sees a zero.
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1 + (sustain - 1) * ((t - attack) / decay);
  } else {
    level = sustain;
  }
  // The fade at the end starts from wherever the envelope is.
  float toEnd = length - t;
  if (release > 0 && toEnd < release) level *= toEnd / release;
  return Mathf::Clamp01(level);
}

std::vector<float> SynthesizeClip(const SynthParams& p, int sampleRate, uint32_t seed) {
  const size_t n = static_cast<size_t>(std::max(0.0, std::floor(static_cast<double>(p.length) * sampleRate)));
  std::vector<float> out(n);
  if (n == 0 || sampleRate <= 0) return out;
  Noise noise(seed);
  double phase = 0;  // in cycles
  float held = noise.Next(), next = noise.Next();
  double heldPhase = 0;
  const double dt = 1.0 / sampleRate;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) * dt;
    double progress = p.length > 0 ? t / p.length : 0;
    double freq = p.freq + (p.freqEnd - p.freq) * progress;
    // Phase is summed step by step instead of computed as freq * t, which keeps the wave
    // continuous while the pitch slides.
    double step = freq * dt;
    float wave = 0;
    double frac = phase - std::floor(phase);
    switch (p.wave) {
      case SynthParams::Wave::Sine:
        wave = static_cast<float>(std::sin(kTwoPi * frac));
        break;
      case SynthParams::Wave::Square:
        wave = frac < 0.5 ? 1.f : -1.f;
        break;
      case SynthParams::Wave::Triangle:
        // Rises from -1 at 0 to 1 at 0.5, then falls back to -1.
        wave = static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
        break;
      case SynthParams::Wave::Saw:
        wave = static_cast<float>(2 * frac - 1);
        break;
      case SynthParams::Wave::Noise: {
        // Two new values per cycle, blended: noise whose brightness follows the pitch.
        heldPhase += step * 2;
        // At 440 Hz and 44100 samples a second, heldPhase grows by about 0.02 a sample, so a new
        // value comes roughly every 50 samples. The loop handles steps that cross more than one
        // value.
        while (heldPhase >= 1) {
          heldPhase -= 1;
          held = next;
          next = noise.Next();
        }
        wave = held + (next - held) * static_cast<float>(heldPhase);
        break;
      }
    }
    phase += step;
    // A crossfade, not a sum, so the mix stays within [-1, 1]. The noise wave ignores p.noise.
    float s = p.wave == SynthParams::Wave::Noise ? wave : wave * (1 - p.noise) + noise.Next() * p.noise;
    // FromJson puts no upper limit on volume; this clamp is what bounds loud clips.
    out[i] = std::clamp(s * p.Envelope(static_cast<float>(t)) * p.volume, -1.f, 1.f);
  }
  return out;
}

std::vector<float> SynthesizeClip(const AudioClip& clip, int sampleRate) {
  if (clip.synth().is_null()) {
    const size_t n = static_cast<size_t>(std::max(0.0, std::floor(static_cast<double>(clip.length()) * sampleRate)));
    return std::vector<float>(n, 0.f);
  }
  SynthParams p = SynthParams::FromJson(clip.synth(), clip.length(), clip.name());
  return SynthesizeClip(p, sampleRate, HashName(clip.name()));
}

}  // namespace eng
