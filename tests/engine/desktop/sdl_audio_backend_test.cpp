// The SDL sound backend: voices mixed from synthesized clips, and silence without a device.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/desktop/sdl_audio_backend.h"
#include "tests/engine/desktop/desktop_fixture.h"
#include "tests/engine/render/test_support.h"

namespace {

using eng::SdlAudioBackend;
// At this rate seconds turn into round frame counts: 0.25 s is 2000 frames and 0.1 s is 800. The
// expected lengths in the tests below rest on it.
constexpr int kRate = 8000;

// A square wave with full sustain and no attack, decay or release holds its level from the first
// sample, so the peak of a mix can be compared directly with the requested volumes.
eng::AudioClipPtr Tone(const char* name, float length, float volume = 1) {
  nlohmann::json synth = {{"wave", "square"}, {"freq", 400}, {"attack", 0}, {"decay", 0},     {"sustain", 1},
                          {"release", 0},     {"volume", volume}};
  return eng::MakeAudioClip(name, length, synth);
}

eng::VoiceRequest Request(eng::AudioClipPtr clip, float volume = 1, bool loop = false, int priority = 128) {
  eng::VoiceRequest r;
  r.clip = std::move(clip);
  r.volume = volume;
  r.loop = loop;
  r.priority = priority;
  return r;
}

// A backend mixed by hand, at a low rate so lengths are easy to count.
std::unique_ptr<SdlAudioBackend> Manual() {
  // With no device opened, voices advance by the test's own Mix calls, which makes frame counts
  // exact. Master volume 1 keeps a voice's peak equal to the volume it was started with.
  SdlAudioBackend::Options o;
  o.openDevice = false;
  o.sampleRate = kRate;
  o.masterVolume = 1;
  return std::make_unique<SdlAudioBackend>(o);
}

// Mix counts frames, while the buffer holds one float per channel per frame, so 400 stereo frames
// need 800 floats. Mixing moves the voices on: a second call returns the next stretch of sound,
// not the same one.
std::vector<float> MixFrames(SdlAudioBackend& b, int frames) {
  std::vector<float> out(static_cast<size_t>(frames * b.channels()));
  b.Mix(out.data(), frames);
  return out;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(SdlAudioMix, VoicesSoundAtTheirVolumeOnBothChannels) {
  auto b = Manual();
  b->Start(Request(Tone("A", 1), 0.5f));
  std::vector<float> out = MixFrames(*b, 400);
  EXPECT_NEAR(Peak(out), 0.5f, 1e-3f);
  // Samples are interleaved left, right, left, right, hence the step of two. ASSERT stops at the
  // first mismatch instead of reporting hundreds.
  for (size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << "same sound left and right";
  // The first voice lasts 8000 frames and has used 400, so it still sounds: 0.5 + 0.25 gives 0.75
  // where both waves have the same sign.
  b->Start(Request(Tone("B", 1), 0.25f));
  EXPECT_NEAR(Peak(MixFrames(*b, 400)), 0.75f, 1e-3f) << "voices add up";
}

TEST(SdlAudioMix, LoudMixesAreClampedNotWrapped) {
  auto b = Manual();
  // Four voices at full volume would add up to 4, so a peak of exactly 1 shows the limit at work.
  for (int i = 0; i < 4; ++i) b->Start(Request(Tone("Loud", 1)));
  std::vector<float> out = MixFrames(*b, 200);
  EXPECT_FLOAT_EQ(Peak(out), 1.f);
}

// A voice that doesn't loop lasts length * kRate / pitch frames. At pitch 2, a 0.25 s clip takes
// 0.25 * 8000 / 2 = 1000 frames.
struct LifeCase {
  const char* name;
  float length;
  float pitch;
  bool loop;
  int framesUntilGone;  // -1: still sounding after a long time
};

class SdlAudioVoiceLife : public ::testing::TestWithParam<LifeCase> {};

TEST_P(SdlAudioVoiceLife, EndsAfterItsLengthAtItsPitchUnlessLooping) {
  const LifeCase& c = GetParam();
  auto b = Manual();
  eng::VoiceRequest r = Request(Tone("Life", c.length), 1, c.loop);
  r.pitch = c.pitch;
  eng::VoiceId id = b->Start(r);
  int frames = 0;
  // The cap of 32000 frames ends the test for a looping voice, which would otherwise keep this
  // loop running forever. The longest finite case needs 4000, far below it.
  while (b->IsVoiceActive(id) && frames < 4 * kRate) {
    MixFrames(*b, 10);
    frames += 10;
  }
  if (c.framesUntilGone < 0) {
    EXPECT_TRUE(b->IsVoiceActive(id));
  } else {
    // Time is counted in steps of 10 frames, so the end is noticed up to one step late; the
    // tolerance is that step.
    EXPECT_NEAR(frames, c.framesUntilGone, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioVoiceLife,
                         ::testing::Values(LifeCase{"Once", 0.25f, 1, false, 2000},
                                           LifeCase{"DoublePitchHalfTime", 0.25f, 2, false, 1000},
                                           LifeCase{"HalfPitchTwiceTheTime", 0.25f, 0.5f, false, 4000},
                                           LifeCase{"Loop", 0.25f, 1, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlAudioMix, PauseHoldsThePlaceAndStopSilences) {
  // The reference backend plays the same clip without a break and supplies the samples that the
  // paused one has to match.
  auto reference = Manual(), b = Manual();
  auto clip = Tone("Held", 1);
  // A saw wave keeps changing from sample to sample, so resuming at the wrong frame shows up in
  // the comparison. The flat stretches of a square wave could hide it.
  nlohmann::json ramp = {{"wave", "saw"}, {"freq", 37}, {"sustain", 1}, {"attack", 0}, {"decay", 0}, {"release", 0}};
  clip = eng::MakeAudioClip("Ramp", 1, ramp);
  reference->Start(Request(clip));
  eng::VoiceId id = b->Start(Request(clip));
  std::vector<float> expectStart = MixFrames(*reference, 100);
  std::vector<float> expectNext = MixFrames(*reference, 100);
  EXPECT_EQ(MixFrames(*b, 100), expectStart);
  b->SetPaused(id, true);
  // These 300 frames must not move the play position. If they did, the next mix would return
  // frames 400 to 499 instead of 100 to 199.
  EXPECT_EQ(Peak(MixFrames(*b, 300)), 0.f) << "paused is silent";
  EXPECT_TRUE(b->IsVoiceActive(id));
  b->SetPaused(id, false);
  EXPECT_EQ(MixFrames(*b, 100), expectNext) << "goes on where it paused";
  b->Stop(id);
  EXPECT_FALSE(b->IsVoiceActive(id));
  EXPECT_EQ(Peak(MixFrames(*b, 100)), 0.f);
}

TEST(SdlAudioMix, StartTimeAndSeekSkipIntoTheClip) {
  auto b = Manual();
  eng::VoiceRequest r = Request(Tone("Skip", 0.5f));
  // Starting 0.25 s into a 0.5 s clip leaves 0.25 s, which is 2000 frames or kRate / 4.
  r.startTime = 0.25f;
  eng::VoiceId id = b->Start(r);
  int frames = 0;
  while (b->IsVoiceActive(id)) {
    MixFrames(*b, 10);
    frames += 10;
  }
  EXPECT_NEAR(frames, kRate / 4, 10) << "a quarter second left to play";
  id = b->Start(Request(Tone("Skip", 0.5f)));
  // Seek takes a position in seconds from the clip's start: 0.4 of 0.5 s leaves 0.1 s, or 800
  // frames.
  b->Seek(id, 0.4f);
  frames = 0;
  while (b->IsVoiceActive(id)) {
    MixFrames(*b, 10);
    frames += 10;
  }
  EXPECT_NEAR(frames, kRate / 10, 10);
}

TEST(SdlAudioMix, FullMixerLetsOnlyMoreImportantVoicesIn) {
  auto b = Manual();
  auto clip = Tone("Crowd", 1);
  std::vector<eng::VoiceId> ids;
  // A lower number means a more important voice. With the mixer filled at 128, a request at 200 is
  // turned away and one at 0 takes the place of a voice already playing.
  for (int i = 0; i < SdlAudioBackend::kMaxVoices; ++i) ids.push_back(b->Start(Request(clip, 0.01f, false, 128)));
  EXPECT_EQ(b->voiceCount(), SdlAudioBackend::kMaxVoices);
  eng::VoiceId minor = b->Start(Request(clip, 0.01f, false, 200));
  EXPECT_NE(minor, 0u) << "a voice id even when it cannot sound";
  EXPECT_FALSE(b->IsVoiceActive(minor));
  eng::VoiceId major = b->Start(Request(clip, 0.01f, false, 0));
  EXPECT_TRUE(b->IsVoiceActive(major));
  EXPECT_EQ(b->voiceCount(), SdlAudioBackend::kMaxVoices);
  EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [&](eng::VoiceId v) { return b->IsVoiceActive(v); }),
            SdlAudioBackend::kMaxVoices - 1)
      << "one of the ordinary voices gave way";
}

TEST(SdlAudioDevice, OpensOnTheDummyDriver) {
  // The driver has to be chosen before the backend is built, because its constructor opens the
  // device.
  desktoptest::UseHeadlessDrivers();
  SdlAudioBackend b;
  EXPECT_TRUE(b.deviceOpen());
  eng::VoiceId id = b.Start(Request(Tone("Live", 0.1f)));
  EXPECT_TRUE(b.IsVoiceActive(id));
  b.Stop(id);
  EXPECT_FALSE(b.IsVoiceActive(id));
}

TEST(SdlAudioDevice, WithoutADeviceItWarnsAndStaysSilentButWorks) {
  // Capturing starts before the backend exists, so a warning logged during construction is counted
  // too.
  enginetest::LogCapture log;
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The inner scope destroys the backend before the driver setting is put back.
    SdlAudioBackend b;
    EXPECT_FALSE(b.deviceOpen());
    eng::VoiceId a = b.Start(Request(Tone("X", 0.1f))), c = b.Start(Request(Tone("Y", 0.1f)));
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, c);
    // Without a device these calls must still be accepted, so game code needs no special case for
    // silence.
    b.SetVolume(a, 0.2f);
    b.SetPaused(a, true);
    b.Stop(a);
  }
  // Environment variables belong to the whole process; without this, later tests would also try
  // the missing driver.
  desktoptest::UseHeadlessDrivers();
  EXPECT_EQ(log.Count("audio"), 1) << log.All();
}

TEST(SdlAudioDevice, AudioSourcesPlayThroughIt) {
  eng::Engine::Reset(3, 1000.0);
  eng::InstallAudio();
  auto owned = Manual();
  // Install takes ownership, so a plain pointer is kept for looking at the voices and mixing by
  // hand.
  SdlAudioBackend* b = owned.get();
  eng::AudioBackend::Install(std::move(owned));
  auto* go = eng::GameObject::Create("Speaker");
  auto* src = go->AddComponent<eng::AudioSource>();
  // With play on awake switched off, the explicit Play below is what starts the one voice counted.
  src->set_playOnAwake(false);
  src->set_clip(Tone("Horn", 2));
  src->Play();
  eng::Engine::Frame(desktoptest::kDt);
  EXPECT_EQ(b->voiceCount(), 1);
  EXPECT_GT(Peak(MixFrames(*b, 200)), 0.5f);
  src->Stop();
  EXPECT_EQ(b->voiceCount(), 0);
  // The audio system and the world outlive the test body, so both are emptied for whatever runs
  // next.
  eng::AudioSystem::Reset();
  eng::World::Get().Clear();
}

}  // namespace
