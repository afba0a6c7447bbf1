// Clips made from their small definitions: envelope, waves, pitch slides, the shipped sounds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/desktop/clip_synth.h"
#include "tests/engine/render/test_support.h"

namespace {

using eng::SynthParams;
// Renders clips from synth definitions and measures the samples instead of comparing them with
// stored ones. Steady builds a one-second tone with a flat envelope, so that RisingZeroCrossings
// can stand for pitch and Rms for wave shape. The definition tests go from JSON through FromJson
// or MakeAudioClip, and the last test runs the shipped library through the same synthesis. Noise
// has to be repeatable for a given seed or clip.
constexpr int kRate = 44100;

// Zero attack, decay and release with sustain 1 keep the level at 1 throughout, so measured
// loudness is that of the wave alone. freqEnd equals freq, so the pitch does not slide.
SynthParams Steady(SynthParams::Wave wave, float freq) {
  SynthParams p;
  p.wave = wave;
  p.freq = p.freqEnd = freq;
  p.attack = p.decay = p.release = 0;
  p.sustain = 1;
  p.volume = 1;
  p.length = 1;
  return p;
}

// Counts steps from below zero to zero or above, one per cycle of a tone; over a one-second clip
// the count is the frequency in Hz.
int RisingZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  // Starts at 1 at the earliest because the body reads s[i - 1].
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

// Sums in double to keep precision over tens of thousands of squares. s must not be empty, as its
// size is the divisor.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// ---- envelope ------------------------------------------------------------------------------

struct EnvelopeCase {
  float t, level;
};

TEST(SynthEnvelope, RisesFallsHoldsAndFadesAtTheEnd) {
  SynthParams p;
  p.attack = 0.1f;
  p.decay = 0.2f;
  p.sustain = 0.5f;
  p.release = 0.1f;
  p.length = 1;
  // Attack ends at 0.1, decay at 0.3, and release starts at 0.9. At 0.2 decay is half done: 1 -
  // 0.5 * 0.5 = 0.75. At 0.95 half of the 0.5 is left: 0.25. Times outside the clip give 0.
  const EnvelopeCase cases[] = {{-0.1f, 0},   {0, 0},      {0.05f, 0.5f}, {0.1f, 1},  {0.2f, 0.75f},
                                {0.3f, 0.5f}, {0.6f, 0.5f}, {0.95f, 0.25f}, {1.0f, 0}, {1.5f, 0}};
  for (const auto& c : cases) EXPECT_NEAR(p.Envelope(c.t), c.level, 1e-4f) << "t = " << c.t;
}

TEST(SynthEnvelope, ZeroLengthPhasesDoNotDivideByZero) {
  SynthParams p;
  p.attack = p.decay = p.release = 0;
  p.sustain = 0.3f;
  p.length = 0.5f;
  EXPECT_FLOAT_EQ(p.Envelope(0), 0.3f);
  EXPECT_FLOAT_EQ(p.Envelope(0.49f), 0.3f);
}

// ---- waves ---------------------------------------------------------------------------------

struct WaveCase {
  const char* name;
  SynthParams::Wave wave;
  // RMS of a full-scale wave: 1 / sqrt(2) for a sine, 1 / sqrt(3) for triangle and saw, 1 for a
  // square.
  float rms;
};

class SynthWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthWave, HasItsPitchAndShape) {
  const WaveCase& c = GetParam();
  std::vector<float> s = eng::SynthesizeClip(Steady(c.wave, 441), kRate, 1);
  ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
  EXPECT_NEAR(RisingZeroCrossings(s, 0, s.size()), 441, 2) << "one rise through zero per cycle";
  EXPECT_NEAR(Rms(s), c.rms, 0.02f) << "the loudness tells the wave's shape";
  EXPECT_LE(*std::max_element(s.begin(), s.end()), 1.f);
  EXPECT_GE(*std::min_element(s.begin(), s.end()), -1.f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SynthWave,
                         ::testing::Values(WaveCase{"Sine", SynthParams::Wave::Sine, 0.7071f},
                                           WaveCase{"Square", SynthParams::Wave::Square, 1.f},
                                           WaveCase{"Triangle", SynthParams::Wave::Triangle, 0.5774f},
                                           WaveCase{"Saw", SynthParams::Wave::Saw, 0.5774f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SynthPitch, SlidesFromFreqToFreqEnd) {
  SynthParams p = Steady(SynthParams::Wave::Sine, 200);
  p.freqEnd = 800;
  std::vector<float> s = eng::SynthesizeClip(p, kRate, 1);
  const size_t tenth = s.size() / 10;
  // With an even slide the first tenth averages 200 + 600 * 0.05 = 230 Hz, so 23 cycles in 0.1 s;
  // the last averages 770 Hz, so 77.
  int first = RisingZeroCrossings(s, 0, tenth), last = RisingZeroCrossings(s, s.size() - tenth, s.size());
  EXPECT_NEAR(first, 23, 2) << "about 230 Hz over the first tenth";
  EXPECT_NEAR(last, 77, 2) << "about 770 Hz over the last tenth";
}

TEST(SynthNoise, MixesInAndRepeatsForTheSameSeed) {
  SynthParams p = Steady(SynthParams::Wave::Sine, 441);
  p.noise = 1;
  std::vector<float> a = eng::SynthesizeClip(p, kRate, 42), b = eng::SynthesizeClip(p, kRate, 42);
  std::vector<float> c = eng::SynthesizeClip(p, kRate, 43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // White noise crosses zero far more often than the 441 Hz tone under it.
  EXPECT_GT(RisingZeroCrossings(a, 0, a.size()), 5000);
}

TEST(SynthNoise, NoiseWaveIsDarkerAtLowPitch) {
  std::vector<float> low = eng::SynthesizeClip(Steady(SynthParams::Wave::Noise, 100), kRate, 5);
  std::vector<float> high = eng::SynthesizeClip(Steady(SynthParams::Wave::Noise, 4000), kRate, 5);
  // Asks for more than five times the crossings, well under the 40 times between the two pitches,
  // so the test does not need them to be proportional.
  EXPECT_LT(RisingZeroCrossings(low, 0, low.size()) * 5, RisingZeroCrossings(high, 0, high.size()));
}

// ---- definitions ---------------------------------------------------------------------------

TEST(SynthDefinition, ReadsFieldsAndDefaultsBadOnes) {
  enginetest::LogCapture log;
  auto j = nlohmann::json::parse(
      R"({"wave": "square", "freq": 300, "attack": "soon", "decay": 0.2, "sustain": 2, "volume": 0.5})");
  // The JSON has no length, so the 0.7 passed in is used; attack is a string, so it falls back to
  // the default and logs one line.
  SynthParams p = SynthParams::FromJson(j, 0.7f, "Test");
  EXPECT_EQ(p.wave, SynthParams::Wave::Square);
  EXPECT_FLOAT_EQ(p.freq, 300);
  EXPECT_FLOAT_EQ(p.freqEnd, 300) << "no slide unless freqEnd is given";
  EXPECT_FLOAT_EQ(p.attack, SynthParams{}.attack);
  EXPECT_FLOAT_EQ(p.sustain, 1) << "levels are clamped";
  EXPECT_FLOAT_EQ(p.length, 0.7f);
  EXPECT_EQ(log.Count("attack"), 1);

  SynthParams unknown = SynthParams::FromJson(nlohmann::json::parse(R"({"wave": "organ"})"), 0.1f, "Test");
  EXPECT_EQ(unknown.wave, SynthParams::Wave::Sine);
  EXPECT_EQ(log.Count("organ"), 1);
}

TEST(SynthDefinition, ClipWithoutDefinitionIsSilenceOfItsLength) {
  auto clip = eng::MakeAudioClip("Quiet", 0.5f);
  std::vector<float> s = eng::SynthesizeClip(*clip, kRate);
  EXPECT_EQ(s.size(), static_cast<size_t>(kRate / 2));
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return v == 0; }));
}

TEST(SynthDefinition, ClipsSoundTheSameEveryTimeButDifferByName) {
  nlohmann::json synth = {{"wave", "noise"}, {"freq", 500}, {"decay", 0.1}, {"volume", 0.5}};
  // One definition under two names: the noise must differ by name yet repeat for the same clip, so
  // synthesis without an explicit seed cannot draw on changing random state.
  auto a = eng::MakeAudioClip("Step_1", 0.2f, synth), b = eng::MakeAudioClip("Step_2", 0.2f, synth);
  EXPECT_EQ(eng::SynthesizeClip(*a, kRate), eng::SynthesizeClip(*a, kRate));
  EXPECT_NE(eng::SynthesizeClip(*a, kRate), eng::SynthesizeClip(*b, kRate));
}

TEST(ShippedSounds, EveryClipMakesAudibleSoundOfItsLength) {
  enginetest::LogCapture log;
  eng::AudioClipLibrary::SetFolder({});
  const auto& clips = eng::AudioClipLibrary::All();
  ASSERT_FALSE(clips.empty()) << "data/sounds has clips";
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name());
    ASSERT_FALSE(clip->synth().is_null()) << "every shipped clip has a definition";
    std::vector<float> s = eng::SynthesizeClip(*clip, kRate);
    // The sample count is whole, so the length may be off by up to one sample; 1e-6 covers float
    // rounding.
    EXPECT_NEAR(static_cast<float>(s.size()) / kRate, clip->length(), 1.f / kRate + 1e-6f);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f) << "audible";
    EXPECT_LE(peak, 1.f);
  }
  EXPECT_EQ(log.Problems(), 0) << log.All();
}

}  // namespace
