/*
 * Pins down when an AudioSource plays, how long, and what the backend is told about it. Tests
 * start a source, step whole frames of 1/60 s, and compare the source's own state with the voices
 * the null backend holds. Durations are checked on both sides: still playing one frame before the
 * expected end, stopped on the frame itself. Later parts cover pausing, one-shots layered over the
 * main clip, settings passed on to voices, and temporary objects that remove themselves.
 */
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "tests/engine/audio/audio_fixture.h"

using audiotest::AudioFixture;
using audiotest::kDt;

namespace {

// ---- how long a clip sounds --------------------------------------------------------------

struct LengthCase {
  const char* name;
  float clipLength;
  float pitch;
  float timeScale;
  // Also moves the source to unscaled time, so neither the time scale nor the listener's pause
  // affects it.
  bool ignoreListenerPause;
  bool listenerPaused;
  int framesToStop;  // -1: still playing after kLongWait frames
};
// Ten seconds, twenty times the length of the half-second clips that are expected to hold.
constexpr int kLongWait = 600;

class PlaybackLength : public AudioFixture, public ::testing::WithParamInterface<LengthCase> {};

// Checks the frame before the end as well as the end, so a clip that is one frame too short or too
// long fails. A finished clip must both rewind and give up its voice.
TEST_P(PlaybackLength, StopsAfterItsClipInTheRightClock) {
  const LengthCase& c = GetParam();
  eng::Time::set_timeScale(c.timeScale);
  eng::AudioListener::set_pause(c.listenerPaused);
  eng::AudioSource* s = MakeSource(c.clipLength);
  s->set_pitch(c.pitch);
  s->set_ignoreListenerPause(c.ignoreListenerPause);
  s->Play();
  ASSERT_TRUE(s->isPlaying());
  if (c.framesToStop < 0) {
    Frames(kLongWait);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(backend_->voices().size(), 1u);
    return;
  }
  // For the zero-length clip this runs no frames, so the source has to count as playing right
  // after Play() and end in the first frame.
  Frames(c.framesToStop - 1);
  EXPECT_TRUE(s->isPlaying()) << "one frame early";
  // A zero-length clip has no time below its length, so the comparison would fail for it.
  if (c.clipLength > 0) {
    EXPECT_LT(s->time(), c.clipLength);
  }
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0) << "a finished clip rewinds";
  EXPECT_TRUE(backend_->voices().empty()) << "the backend voice is released";
}

// Frames are clip length x 60, divided by pitch and by the time scale where it applies. 0.5 s
// gives 30 frames, 60 at half speed, and 15 at double speed or double pitch. With
// ignoreListenerPause the time scale drops out, so both a frozen and a doubled clock still give
// 30.
INSTANTIATE_TEST_SUITE_P(
    Clocks, PlaybackLength,
    ::testing::Values(LengthCase{"Plain", 0.5f, 1, 1, false, false, 30},
                      LengthCase{"HalfSpeedClock", 0.5f, 1, 0.5f, false, false, 60},
                      LengthCase{"DoubleSpeedClock", 0.5f, 1, 2, false, false, 15},
                      LengthCase{"FrozenClockHolds", 0.5f, 1, 0, false, false, -1},
                      LengthCase{"UnscaledRunsAtFrozenClock", 0.5f, 1, 0, true, false, 30},
                      LengthCase{"UnscaledIgnoresFastClock", 0.5f, 1, 2, true, false, 30},
                      LengthCase{"DoublePitchPlaysFaster", 0.5f, 2, 1, false, false, 15},
                      LengthCase{"ListenerPauseHolds", 0.5f, 1, 1, false, true, -1},
                      LengthCase{"ListenerPauseIgnored", 0.5f, 1, 1, true, true, 30},
                      LengthCase{"ZeroLengthEndsAtOnce", 0.f, 1, 1, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts its source from inside a frame, as game code does.
class PlaysInUpdate : public eng::Component {
 public:
  ENG_COMPONENT(PlaysInUpdate)
  int frame = 0;
  int playAtFrame = 3;
  int stoppedAtFrame = -1;
  // Counts frames from 1. It skips the frame in which it starts the source and records only the
  // first later frame that finds it stopped.
  void Update() override {
    ++frame;
    auto* s = GetComponent<eng::AudioSource>();
    if (frame == playAtFrame) s->Play();
    if (frame > playAtFrame && stoppedAtFrame < 0 && !s->isPlaying()) stoppedAtFrame = frame;
  }
};

TEST_F(AudioFixture, ClipStartedDuringAFrameLastsItsFullLength) {
  eng::AudioSource* s = MakeSource(0.25f);
  auto* player = s->gameObject()->AddComponent<PlaysInUpdate>();
  // Started in frame 3; 0.25 s is 15 frames of game time, so it is heard through frame 17 and
  // has ended by the time frame 18's updates look.
  Frames(17);
  // Clips must advance before components update. If they advanced afterwards, frame 3 itself would
  // count and the clip would already have ended here.
  EXPECT_TRUE(s->isPlaying()) << "only 14 frames of game time have passed since it started";
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(player->stoppedAtFrame, 18);
}

// ---- looping, pausing, stopping ------------------------------------------------------------

TEST_F(AudioFixture, LoopKeepsPlayingAndWrapsItsTime) {
  eng::AudioSource* s = MakeSource(0.5f);
  s->set_loop(true);
  s->Play();
  Frames(100);  // 1.6667 s: three full cycles and a third
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 100 * kDt - 1.5f, 1e-4);
  EXPECT_EQ(backend_->startCount(), 1) << "a loop is one voice, not restarted per cycle";
  // Without the loop it finishes the cycle it is in.
  s->set_loop(false);
  // The loop left it at 0.1667 s, so 0.3333 s of the cycle remain, which is 20 frames.
  Frames(19);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

struct ResumeCase {
  const char* name;
  // Chooses between the two ways of resuming; both must give the same result.
  bool useUnPause;
};
class PauseResume : public AudioFixture, public ::testing::WithParamInterface<ResumeCase> {};

// The 12 frames before the pause play 0.2 s of the clip, leaving 0.3 s, or 18 frames, for after
// it. The 120 frames in between are four times the whole clip, so any progress while paused would
// show.
TEST_P(PauseResume, KeepsThePosition) {
  eng::AudioSource* s = MakeSource(0.5f);
  s->Play();
  Frames(12);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  float at = s->time();
  EXPECT_NEAR(at, 0.2f, 1e-4);
  // A paused source keeps its voice, marked as paused, so that it can continue from the same
  // place.
  ASSERT_EQ(backend_->voices().size(), 1u);
  EXPECT_TRUE(backend_->voices().begin()->second.paused);
  Frames(120);
  EXPECT_FLOAT_EQ(s->time(), at);
  if (GetParam().useUnPause) {
    s->UnPause();
  } else {
    // Play() on a paused source resumes it, whereas on a playing source it starts again from zero.
    s->Play();
  }
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(backend_->voices().begin()->second.paused);
  EXPECT_EQ(backend_->startCount(), 1) << "resuming continues the same voice";
  Frames(17);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying()) << "0.2 s before the pause + 0.3 s after it";
}

INSTANTIATE_TEST_SUITE_P(Resume, PauseResume,
                         ::testing::Values(ResumeCase{"UnPause", true}, ResumeCase{"PlayAgain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFixture, PlayWhilePlayingRestartsFromTheBeginning) {
  eng::AudioSource* s = MakeSource(0.5f);
  s->Play();
  // If the restart kept this progress, the source would stop 10 frames later instead of 30.
  Frames(20);
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0);
  EXPECT_EQ(backend_->voices().size(), 1u) << "the old voice is stopped";
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

// Starting at 0.75 s leaves 0.25 s of the one-second clip, which is 15 frames.
TEST_F(AudioFixture, TimeSetWhileStoppedIsWherePlayStarts) {
  eng::AudioSource* s = MakeSource(1.f);
  s->set_time(0.75f);
  s->Play();
  EXPECT_FLOAT_EQ(backend_->voices().begin()->second.request.startTime, 0.75f);
  Frames(14);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  s->set_time(5.f);
  EXPECT_FLOAT_EQ(s->time(), 1.f) << "clamped to the clip";
}

TEST_F(AudioFixture, StopAndDeactivationSilenceTheSource) {
  eng::AudioSource* s = MakeSource(2.f);
  // Turned off so that the reactivation further down cannot start the clip by itself.
  s->set_playOnAwake(false);
  s->Play();
  Frames(10);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  EXPECT_TRUE(backend_->voices().empty());

  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend_->voices().empty());
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying()) << "no play on awake";
  s->set_playOnAwake(true);
  // The flag takes effect on activation, so the object has to go through a full off and on cycle.
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "play on awake starts again on every activation";
}

TEST_F(AudioFixture, PlayIsRefusedWithoutClipOrOnAnInactiveObject) {
  enginetest::LogCapture log;
  eng::AudioSource* s = MakeSource(1.f);
  s->set_clip(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.Count("no clip"), 1);
  s->set_clip(eng::MakeAudioClip("Blip", 1));
  s->gameObject()->SetActive(false);
  s->Play();
  s->PlayOneShot(s->clip());
  EXPECT_FALSE(s->isPlaying());
  // One refusal from Play() and one from PlayOneShot(), each logged separately.
  EXPECT_EQ(log.Count("inactive"), 2);
  EXPECT_TRUE(backend_->voices().empty());
}

TEST_F(AudioFixture, ChangingTheClipStopsIt) {
  eng::AudioSource* s = MakeSource(1.f);
  s->Play();
  Frames(3);
  // Stops the source and frees the voice within the call itself; no frame is needed.
  s->set_clip(eng::MakeAudioClip("Other", 1));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend_->voices().empty());
}

// ---- one-shots ---------------------------------------------------------------------------

TEST_F(AudioFixture, OneShotsLayerOverTheClipAndCountAsPlaying) {
  // The three sounds end at different times: Short after 15 frames, the main clip after 30, Long
  // after 60. The source counts as playing until the last of them is done.
  eng::AudioSource* s = MakeSource(0.5f);
  s->set_volume(0.8f);
  s->Play();
  s->PlayOneShot(eng::MakeAudioClip("Long", 1.f), 0.5f);
  s->PlayOneShot(eng::MakeAudioClip("Short", 0.25f));
  ASSERT_EQ(backend_->voices().size(), 3u);
  std::vector<float> volumes;
  // Voices are expected in the order they were started: 0.8 for the clip, 0.8 x 0.5 = 0.4 for
  // Long, and 0.8 for Short, whose scale defaults to 1.
  for (auto& [id, v] : backend_->voices()) volumes.push_back(v.request.volume);
  EXPECT_FLOAT_EQ(volumes[0], 0.8f);
  EXPECT_FLOAT_EQ(volumes[1], 0.4f) << "a one-shot plays at source volume times its scale";
  EXPECT_FLOAT_EQ(volumes[2], 0.8f);
  Frames(15);
  EXPECT_EQ(backend_->voices().size(), 2u) << "the short shot ended";
  Frames(15);
  EXPECT_EQ(backend_->voices().size(), 1u) << "the clip ended";
  EXPECT_TRUE(s->isPlaying()) << "the long shot still sounds";
  EXPECT_FLOAT_EQ(s->time(), 0) << "time follows the main clip only";
  Frames(30);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend_->voices().empty());
}

TEST_F(AudioFixture, StopAndPauseCoverOneShots) {
  eng::AudioSource* s = MakeSource(1.f);
  s->PlayOneShot(s->clip());
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Two seconds, twice the length of the shot, so it would have ended if pausing did not hold it.
  Frames(120);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying()) << "a paused one-shot does not run out";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(backend_->voices().empty());
}

// ---- settings ----------------------------------------------------------------------------

struct PriorityCase {
  int given;
  int kept;
};
class Priority : public AudioFixture, public ::testing::WithParamInterface<PriorityCase> {};

// The clamped value has to survive in three places: the source after playing, the request the
// backend received, and an instantiated copy.
TEST_P(Priority, IsClampedKeptAndPassedOn) {
  eng::AudioSource* s = MakeSource(1.f);
  s->set_priority(GetParam().given);
  EXPECT_EQ(s->priority(), GetParam().kept);
  s->Play();
  Frames(5);
  EXPECT_EQ(s->priority(), GetParam().kept) << "playing does not touch the priority";
  ASSERT_EQ(backend_->voices().size(), 1u);
  EXPECT_EQ(backend_->voices().begin()->second.request.priority, GetParam().kept);
  auto* copy = eng::Instantiate(s->gameObject())->GetComponent<eng::AudioSource>();
  EXPECT_EQ(copy->priority(), GetParam().kept);
}

// Both ends of the range 0 to 256 are included, so 256 is kept as given, while -5 becomes 0 and
// 400 becomes 256.
INSTANTIATE_TEST_SUITE_P(Range, Priority,
                         ::testing::Values(PriorityCase{-5, 0}, PriorityCase{0, 0}, PriorityCase{1, 1},
                                           PriorityCase{128, 128}, PriorityCase{255, 255},
                                           PriorityCase{256, 256}, PriorityCase{400, 256}));

TEST_F(AudioFixture, ACopyOfAPlayingSourceStartsSilent) {
  eng::AudioSource* s = MakeSource(1.f);
  // With play on awake the copy could start by itself, which would hide whether playback state had
  // been copied.
  s->set_playOnAwake(false);
  s->Play();
  Frames(10);
  auto* copy = eng::Instantiate(s->gameObject())->GetComponent<eng::AudioSource>();
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_FLOAT_EQ(copy->time(), 0);
  // The copy refers to the same clip object; only the playback state starts fresh.
  EXPECT_EQ(copy->clip(), s->clip());
  copy->Play();
  EXPECT_EQ(backend_->voices().size(), 2u);
  copy->Stop();
  EXPECT_TRUE(s->isPlaying()) << "stopping the copy leaves the original alone";
  EXPECT_EQ(backend_->voices().size(), 1u);
}

// Setters change the source or listener at once, and the voice follows on the next frame. Muting
// does not overwrite the volume: after unmuting, the stored 0.25 times the listener's 0.5 gives
// 0.125.
TEST_F(AudioFixture, VolumeChangesReachTheBackendVoice) {
  eng::AudioSource* s = MakeSource(2.f);
  s->Play();
  s->set_volume(0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(backend_->voices().begin()->second.request.volume, 0.25f);
  s->set_mute(true);
  Frames(1);
  EXPECT_FLOAT_EQ(backend_->voices().begin()->second.request.volume, 0.f);
  s->set_mute(false);
  eng::AudioListener::set_volume(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(backend_->voices().begin()->second.request.volume, 0.125f);
}

// ---- temporary sources -------------------------------------------------------------------

TEST_F(AudioFixture, ClipAtPointGoesAwayWhenTheClipEnds) {
  eng::GameObject* go = eng::AudioSource::PlayClipAtPoint(eng::MakeAudioClip("Boom", 0.5f), {3, -2, 0}, 0.7f);
  ASSERT_NE(go, nullptr);
  // Tells whether the object still exists after it has been destroyed, when the raw pointer can no
  // longer be used.
  eng::Ref<eng::GameObject> ref(go);
  auto* s = go->GetComponent<eng::AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.7f);
  EXPECT_FLOAT_EQ(s->spatialBlend(), 1);
  EXPECT_EQ(go->transform()->position(), (eng::Vector3{3, -2, 0}));
  EXPECT_EQ(backend_->voices().begin()->second.request.position, (eng::Vector3{3, -2, 0}));
  Frames(29);
  EXPECT_TRUE(ref) << "alive while the clip plays";
  // The object must go in the same frame in which the clip ends, the 30th.
  Frames(1);
  EXPECT_FALSE(ref) << "destroyed once the clip has ended";
  EXPECT_TRUE(backend_->voices().empty());
}

TEST_F(AudioFixture, ClipAtPointWaitsAtTimeScaleZero) {
  eng::Time::set_timeScale(0);
  eng::Ref<eng::GameObject> ref(eng::AudioSource::PlayClipAtPoint(eng::MakeAudioClip("Boom", 0.5f), {}, 1));
  // Five seconds of real time, ten times the clip length. The object's lifetime has to follow the
  // clip's clock, so it still needs its full 30 frames once time runs again.
  Frames(300);
  EXPECT_TRUE(ref);
  eng::Time::set_timeScale(1);
  Frames(30);
  EXPECT_FALSE(ref);
}

TEST_F(AudioFixture, ClipAtPointWithoutClipCreatesNothing) {
  enginetest::LogCapture log;
  // Compared afterwards to show that the refused call did not leave an empty object behind.
  size_t before = eng::World::Get().liveObjectCount();
  EXPECT_EQ(eng::AudioSource::PlayClipAtPoint(nullptr, {}, 1), nullptr);
  EXPECT_EQ(eng::World::Get().liveObjectCount(), before);
  EXPECT_EQ(log.Count("no clip"), 1);
}

TEST_F(AudioFixture, DestroyedSourceReleasesItsVoice) {
  eng::AudioSource* s = MakeSource(5.f);
  s->Play();
  eng::Destroy(s->gameObject());
  // Gives the destruction a frame to take effect before the voice and the system's list of active
  // sources are checked.
  Frames(1);
  EXPECT_TRUE(backend_->voices().empty());
  EXPECT_EQ(eng::AudioSystem::activeSourceCount(), 0);
}

}  // namespace
