// Playing, queueing, mixing and layering animations; events and completions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::LogRecorder;
using anim_test::Posed;
using anim_test::Rig;

// Records events ("A", "B") and completions ("#") in the order they reach the state's listeners.
struct Recorder {
  // Both lambdas hold this, and nothing here removes them again, so a Recorder has to stay where
  // it was built for as long as the state delivers. The tests declare it right after the Posed
  // whose state it watches.
  explicit Recorder(eng::AnimationState& s) {
    // The separator goes in front of every mark but the first, so seq has no stray spaces and
    // compares directly with a string such as "A B #".
    s.AddEventListener([this](eng::TrackEntry*, const eng::AnimationEvent& e) { seq += (seq.empty() ? "" : " ") + e.name; });
    s.AddCompleteListener([this](eng::TrackEntry*) { seq += seq.empty() ? "#" : " #"; });
  }
  std::string seq;
};

TEST(AnimationStatePlay, SetAnimationRestartsEvenTheSameAnimation) {
  Posed p;
  eng::TrackEntry* first = p.state.SetAnimation(0, "SpinA", true);
  ASSERT_NE(first, nullptr);
  // SpinA runs for 1 s, so the entry is halfway when it is replaced. A restart that merely kept
  // the old entry would show 0.5 below instead of 0.
  p.Steps(0.1f, 5);
  EXPECT_NEAR(first->trackTime(), 0.5f, 1e-5);
  // A speed other than 1 marks this entry. The new one reading 1 further down then proves that a
  // fresh entry was made rather than the old one rewound.
  first->set_timeScale(2);
  // What a caller needs to decide for itself whether to restart: the name and speed playing.
  EXPECT_EQ(p.state.GetCurrent(0)->animation().name(), "SpinA");
  EXPECT_FLOAT_EQ(p.state.GetCurrent(0)->timeScale(), 2);
  eng::TrackEntry* again = p.state.SetAnimation(0, "SpinA", true);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(p.state.GetCurrent(0), again);
  EXPECT_FLOAT_EQ(again->trackTime(), 0);
  EXPECT_FLOAT_EQ(again->timeScale(), 1) << "a new entry starts at speed 1";
  // A track without an entry and an index below zero both read as null, so callers can ask for a
  // track without checking it first.
  EXPECT_EQ(p.state.GetCurrent(1), nullptr);
  EXPECT_EQ(p.state.GetCurrent(-1), nullptr);
}

TEST(AnimationStatePlay, UnknownAnimationIsLoggedAndChangesNothing) {
  Posed p;
  eng::TrackEntry* e = p.state.SetAnimation(0, "SpinA", false);
  // Recording starts after the valid call, so the two errors counted below belong to the two
  // refused ones.
  LogRecorder log;
  EXPECT_EQ(p.state.SetAnimation(0, "Nope", false), nullptr);
  EXPECT_EQ(p.state.AddAnimation(0, "Nope", false, 0), nullptr);
  EXPECT_EQ(log.Errors({"Rig", "Nope"}), 2);
  // A refused Set must not stop what plays, and a refused Add must not leave a link behind it.
  EXPECT_EQ(p.state.GetCurrent(0), e);
  EXPECT_EQ(e->next(), nullptr);
}

// ---- queueing ----------------------------------------------------------------------------

struct QueueCase {
  const char* what;
  bool loop;
  float startAt;    // track time of the first entry before queueing
  // Zero means the end of the current entry, or of its current loop; a negative value counts back
  // from that end; a positive one is a track time of the first entry, not a wait added to its end.
  float delay;
  float firstScale, nextScale;
  float dt;
  // Zero means that the very first step already hands over.
  int stepsBefore;  // steps that still show the first entry
  float nextTime;   // track time of the queued entry on the step it starts
};

TEST(AnimationStateQueue, QueuedEntryStartsWhenTheCurrentEndsCarryingTheRest) {
  // SpinA lasts 1 s. After a one-shot, four steps of 0.3 reach 1.2, so the next entry starts with
  // 0.2. In the looping case 1.5 lies in the second loop, which ends at 2.0; two steps reach 2.1
  // and leave 0.1. A delay of -0.25 moves the start to 0.75, and 0.9 leaves 0.15. With the old
  // entry at speed 2, two steps reach 1.2, and the 0.2 too much is worth 0.1 of real time. An
  // entry already at 3 passes on just the step's 0.3, not the 2 s it had overrun.
  const QueueCase cases[] = {
      {"after a one-shot", false, 0, 0, 1, 1, 0.3f, 3, 0.2f},
      {"after the current loop", true, 1.5f, 0, 1, 1, 0.3f, 1, 0.1f},
      {"negative delay starts earlier", false, 0, -0.25f, 1, 1, 0.3f, 2, 0.15f},
      {"positive delay is a track time", false, 0, 0.5f, 1, 1, 0.3f, 1, 0.1f},
      {"the rest is given at the new entry's speed", false, 0, 0, 1, 2, 0.3f, 3, 0.4f},
      {"the rest is taken at the old entry's speed", false, 0, 0, 2, 1, 0.3f, 1, 0.1f},
      {"one-shot already past its end hands over at once", false, 3, 0, 1, 1, 0.3f, 0, 0.3f},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.what);
    Posed p;
    Recorder rec(p.state);
    eng::TrackEntry* first = p.state.SetAnimation(0, "SpinA", c.loop);
    // Time and speed are in place before the queueing, so in the looping case the next entry is
    // timed against a first entry that already stands at 1.5.
    first->set_trackTime(c.startAt);
    first->set_timeScale(c.firstScale);
    eng::TrackEntry* next = p.state.AddAnimation(0, "Short", false, c.delay);
    ASSERT_NE(next, nullptr);
    next->set_timeScale(c.nextScale);
    EXPECT_EQ(first->next(), next);
    // Checking every earlier step catches a handover that comes too soon, which the final check
    // alone would miss.
    for (int i = 0; i < c.stepsBefore; ++i) {
      p.Step(c.dt);
      ASSERT_EQ(p.state.GetCurrent(0), first) << "step " << i;
    }
    p.Step(c.dt);
    ASSERT_EQ(p.state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), c.nextTime, 1e-4);
    // Once the queued entry is current, the old one must no longer point to it, or it would look
    // queued a second time.
    EXPECT_EQ(first->next(), nullptr);
  }
}

TEST(AnimationStateQueue, QueueOnAnEmptyTrackStartsAtOnceAndChainsInOrder) {
  Posed p;
  // With nothing to wait for, the entry is current as soon as the call returns, before any step.
  eng::TrackEntry* a = p.state.AddAnimation(0, "Short", false, 0);
  ASSERT_EQ(p.state.GetCurrent(0), a);
  // Each delay of 0 is measured from the entry just ahead in the queue, not from the one playing.
  // Short lasts 0.5 s, so b is due at 0.5 and c at 1.0.
  eng::TrackEntry* b = p.state.AddAnimation(0, "Short", false, 0);
  eng::TrackEntry* c = p.state.AddAnimation(0, "SpinA", false, 0);
  EXPECT_EQ(a->next(), b);
  EXPECT_EQ(b->next(), c);
  p.Steps(0.3f, 2);  // 0.6: b started at 0.5
  EXPECT_EQ(p.state.GetCurrent(0), b);
  EXPECT_NEAR(b->trackTime(), 0.1f, 1e-4);
  p.Steps(0.3f, 2);  // 1.2: c started at 1.0
  EXPECT_EQ(p.state.GetCurrent(0), c);
  EXPECT_NEAR(c->trackTime(), 0.2f, 1e-4);
  // SpinA turns bone a by 100 degrees a second, so 0.2 s into c gives 20.
  EXPECT_NEAR(p.Rot("a"), 20, 1e-2);
}

TEST(AnimationStateQueue, SetAnimationDropsWhatWasQueued) {
  Posed p;
  eng::TrackEntry* a = p.state.SetAnimation(0, "SpinA", false);
  p.state.AddAnimation(0, "Short", false, 0);
  p.Step(0.1f);
  eng::TrackEntry* b = p.state.SetAnimation(0, "MoveA", false);
  EXPECT_EQ(b->next(), nullptr);
  // Two seconds go well past the moment when the queued Short would have taken over from SpinA.
  // That b is still current shows the queue went away with the entry it hung on.
  p.Steps(0.5f, 4);
  EXPECT_EQ(p.state.GetCurrent(0), b);
  (void)a;
}

// ---- fading out --------------------------------------------------------------------------

TEST(AnimationStateFade, EmptyAnimationFadesTheTrackOutThenEmptiesIt) {
  Posed p;
  eng::TrackEntry* spin = p.state.SetAnimation(0, "SpinA", true);
  // Steps of an eighth of a second are exact in binary, so four of them make exactly 0.5, and the
  // fade below ends on its fourth step without rounding trouble.
  p.Steps(0.125f, 4);
  EXPECT_NEAR(p.Rot("a"), 50, 1e-3);
  eng::TrackEntry* fade = p.state.SetEmptyAnimation(0, 0.5f);
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->IsEmptyAnimation());
  EXPECT_EQ(fade->mixingFrom(), spin);
  for (int k = 1; k <= 3; ++k) {
    p.Step(0.125f);
    // The weight falls linearly from 1: after one step 0.125 of 0.5 has passed, which leaves 0.75.
    // SpinA has by then reached 62.5 degrees, so the bone shows 62.5 * 0.75 = 46.875.
    float weight = 1 - 0.125f * k / 0.5f;
    EXPECT_NEAR(spin->EffectiveAlpha(), weight, 1e-4) << "step " << k;
    // The old entry plays on while it fades.
    EXPECT_NEAR(p.Rot("a"), 100 * (0.5f + 0.125f * k) * weight, 1e-2) << "step " << k;
    EXPECT_EQ(p.state.GetCurrent(0), fade);
  }
  // The fourth step completes the 0.5 s mix. The empty entry has nothing of its own to show, so it
  // goes together with the entry it faded, and the bone is back at its setup rotation of 0.
  p.Step(0.125f);
  EXPECT_EQ(p.state.GetCurrent(0), nullptr) << "the faded track is empty";
  EXPECT_FLOAT_EQ(p.Rot("a"), 0);
}

TEST(AnimationStateFade, EmptyWithoutMixClearsAndEmptyTrackStaysEmpty) {
  Posed p;
  // There is nothing to fade on an empty track, so no entry is made and the caller gets null.
  EXPECT_EQ(p.state.SetEmptyAnimation(0, 0.3f), nullptr);
  p.state.SetAnimation(0, "SpinA", false);
  p.Step(0.5f);
  // A mix of 0 clears the track inside the call itself. Null is therefore the normal answer here
  // too, and callers must not use the result unchecked.
  EXPECT_EQ(p.state.SetEmptyAnimation(0, 0), nullptr);
  EXPECT_EQ(p.state.GetCurrent(0), nullptr);
}

TEST(AnimationStateFade, RepeatedFadeRequestsKeepTheFirstPace) {
  Posed p;
  p.state.SetAnimation(0, "SpinA", true);
  p.Step(0.5f);
  eng::TrackEntry* fade = p.state.SetEmptyAnimation(0, 0.4f);
  p.Step(0.2f);
  // The second request comes halfway through the fade and gets the running entry back. Had it
  // started a new 0.4 s fade, the track would still be occupied after the next 0.2 s.
  EXPECT_EQ(p.state.SetEmptyAnimation(0, 0.4f), fade);
  p.Step(0.2f);
  EXPECT_EQ(p.state.GetCurrent(0), nullptr);
}

TEST(AnimationStateFade, QueuedFadeStartsWhenTheEntryEnds) {
  Posed p;
  p.state.SetAnimation(0, "SpinA", false);
  eng::TrackEntry* fade = p.state.AddEmptyAnimation(0, 0.5f, 0);
  ASSERT_NE(fade, nullptr);
  p.Steps(0.25f, 4);  // 1.0: the fade starts
  EXPECT_EQ(p.state.GetCurrent(0), fade);
  // SpinA's track time is now 1.25, but a one-shot is held at its end, 100 degrees. The fade has
  // used 0.25 of its 0.5 s, so the bone shows 100 * 0.5 = 50.
  p.Step(0.25f);
  EXPECT_NEAR(p.Rot("a"), 50, 1e-2) << "holding the last pose at half weight";
  p.Step(0.25f);
  EXPECT_EQ(p.state.GetCurrent(0), nullptr);
}

// ---- events ------------------------------------------------------------------------------

struct EventCase {
  const char* what;
  bool loop;
  float entryScale;
  float dt;
  int steps;
  const char* expected;
};

TEST(AnimationStateEvents, EventsFireOnceEachTimePlayingTimeCrossesThem) {
  // Ticks lasts 1 s, with A at 0.25 and B at 0.75. Six steps of 0.5 end exactly on 3.0, and the
  // third completion still counts. One step of 2.5 covers two whole loops plus the A at 2.25. The
  // one-shot runs on to 2.4 yet completes once. At half speed two steps of 0.6 advance just 0.6,
  // short of B. The 130 small steps make about 2.17 s, before the third A.
  const EventCase cases[] = {
      {"one big step crosses both", true, 1, 0.9f, 1, "A B"},
      {"three loops", true, 1, 0.5f, 6, "A B # A B # A B #"},
      {"several loops in one step", true, 1, 2.5f, 1, "A B # A B # A"},
      {"a one-shot fires once", false, 1, 0.6f, 4, "A B #"},
      {"half speed", true, 0.5f, 0.6f, 2, "A"},
      {"small steps", true, 1, 1.f / 60, 130, "A B # A B #"},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    Posed p;
    Recorder rec(p.state);
    // The speed is set before the first step, so it applies to all the time played.
    p.state.SetAnimation(0, "Ticks", c.loop)->set_timeScale(c.entryScale);
    p.Steps(c.dt, c.steps);
    EXPECT_EQ(rec.seq, c.expected);
  }
}

TEST(AnimationStateEvents, EventCarriesItsValuesToEntryAndStateListeners) {
  Posed p;
  std::vector<int> viaEntry, viaState;
  eng::TrackEntry* e = p.state.SetAnimation(0, "Ticks", false);
  // These callbacks capture locals by reference, so e and the vectors have to outlive the steps
  // that call them. They do, as all of them live until the end of the test.
  e->onEvent = [&](eng::TrackEntry* t, const eng::AnimationEvent& ev) {
    EXPECT_EQ(t, e);
    viaEntry.push_back(ev.intValue);
  };
  int completes = 0;
  e->onComplete = [&](eng::TrackEntry*) { ++completes; };
  p.state.AddEventListener([&](eng::TrackEntry*, const eng::AnimationEvent& ev) { viaState.push_back(ev.intValue); });
  // The steps end at 0.5, 1.0 and 1.5. The last one lies beyond the end of the one-shot and must
  // not bring a second completion.
  p.Steps(0.5f, 3);
  EXPECT_EQ(viaEntry, (std::vector<int>{1, 2}));
  EXPECT_EQ(viaState, (std::vector<int>{1, 2}));
  EXPECT_EQ(completes, 1);
}

TEST(AnimationStateEvents, SettingTrackTimeSkipsTheEventsInBetween) {
  Posed p;
  Recorder rec(p.state);
  eng::TrackEntry* e = p.state.SetAnimation(0, "Ticks", true);
  e->set_trackTime(0.8f);
  // Events come from the stretch this step plays, 0.8 to 0.9, not from all the time since the last
  // update. Counting from 0 would report A and B here.
  p.Step(0.1f);
  EXPECT_EQ(rec.seq, "") << "A at 0.25 and B at 0.75 were jumped over";
  // The step crosses the loop end at 1.0 and then A at 1.25, and the completion is reported first.
  p.Step(0.5f);  // 0.9 -> 1.4
  EXPECT_EQ(rec.seq, "# A");
  // The jump from 1.4 to 2.7 passes B at 1.75, the loop end at 2.0 and A at 2.25, and none of them
  // is reported. The next step then finds just the B at 2.75.
  e->set_trackTime(2.7f);
  p.Step(0.1f);  // 2.7 -> 2.8
  EXPECT_EQ(rec.seq, "# A B");
}

TEST(AnimationStateEvents, EntryFadingOutFiresNone) {
  Posed p;
  Recorder rec(p.state);
  eng::TrackEntry* ticks = p.state.SetAnimation(0, "Ticks", true);
  // The step stops just short of A at 0.25, so nothing has fired when the entry is replaced.
  p.Step(0.2f);
  eng::TrackEntry* spin = p.state.SetAnimation(0, "SpinA", true);
  // The mix has to outlast the 0.6 s stepped below. In that time Ticks plays on from 0.2 to 0.8,
  // across both A and B, while it fades.
  spin->set_mixDuration(1);
  p.Steps(0.3f, 2);
  EXPECT_EQ(spin->mixingFrom(), ticks) << "still fading";
  EXPECT_EQ(rec.seq, "");
}

TEST(AnimationStateEvents, ListenersMayChangeTracksWhileEventsAreDelivered) {
  Posed p;
  std::vector<std::string> heard;
  p.state.AddEventListener([&](eng::TrackEntry*, const eng::AnimationEvent& ev) {
    heard.push_back(ev.name);
    // This clears the track in the middle of delivery. The step of 0.9 has crossed B as well, so
    // the state must notice that the entry is gone before it reports B.
    if (ev.name == "A") p.state.ClearTrack(0);
  });
  p.state.SetAnimation(0, "Ticks", false);
  p.Step(0.9f);
  EXPECT_EQ(heard, (std::vector<std::string>{"A"})) << "B belonged to the entry the listener cleared";
  EXPECT_EQ(p.state.GetCurrent(0), nullptr);

  heard.clear();
  eng::TrackEntry* started = nullptr;
  int id = p.state.AddEventListener([&](eng::TrackEntry*, const eng::AnimationEvent& ev) {
    if (ev.name == "B") started = p.state.SetAnimation(0, "SpinA", false);
  });
  p.state.SetAnimation(0, "Ticks", true);
  // The first listener's id was not kept. Taking id - 1 relies on ids being handed out one after
  // another, so another registration between the two would break it.
  p.state.RemoveListener(id - 1);  // the clearing listener
  p.Step(0.8f);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(p.state.GetCurrent(0), started);
  // An entry started from a listener gets nothing of the step that is being delivered: it begins
  // at 0 and moves with the next step. A queued entry differs, as it takes over the rest.
  EXPECT_FLOAT_EQ(started->trackTime(), 0);
  p.Step(0.5f);
  EXPECT_NEAR(p.Rot("a"), 50, 1e-2);
}

// ---- times -------------------------------------------------------------------------------

TEST(AnimationStateTimes, AnimationTimeWrapsWhenLoopingAndClampsOtherwise) {
  // A looping entry at exactly 3 wraps to 0, while a one-shot at exactly 1 stays at 1, and both
  // count as complete. For a loop, complete means that at least one pass has ended, not that the
  // entry has stopped.
  const struct {
    bool loop;
    float trackTime, animationTime;
    bool complete;
  } cases[] = {
      {true, 0.25f, 0.25f, false}, {true, 1.25f, 0.25f, true}, {true, 3.f, 0.f, true},
      {false, 0.5f, 0.5f, false},  {false, 1.25f, 1.f, true},  {false, 1.f, 1.f, true},
  };
  for (auto c : cases) {
    Posed p;
    eng::TrackEntry* e = p.state.SetAnimation(0, "SpinA", c.loop);
    // The track time is set without a step, so the values below are worked out from it on request
    // and need no update.
    e->set_trackTime(c.trackTime);
    EXPECT_NEAR(e->animationTime(), c.animationTime, 1e-5) << c.trackTime << (c.loop ? " looping" : "");
    EXPECT_FLOAT_EQ(e->animationEnd(), 1);
    EXPECT_EQ(e->IsComplete(), c.complete) << c.trackTime;
  }
}

TEST(AnimationStateTimes, ZeroTimeScaleOnStateOrEntryFreezesPoseTimeAndEvents) {
  // Either scale at 0 is enough to freeze the entry, since the two are multiplied.
  const struct {
    float stateScale, entryScale;
    bool frozen;
  } cases[] = {{1, 1, false}, {0, 1, true}, {1, 0, true}, {0, 0, true}};
  for (auto c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.stateScale) + ", entry " + std::to_string(c.entryScale));
    Posed p;
    Recorder rec(p.state);
    eng::TrackEntry* e = p.state.SetAnimation(0, "SpinA", true);
    // The queued Short makes a leak of time visible: if the clock still ran, the 2 s stepped below
    // would reach it.
    p.state.AddAnimation(0, "Short", false, 0);
    // One step before the freeze puts the bone at 20 degrees, so a frozen pose can be told from
    // the setup pose.
    p.Step(0.2f);
    p.state.set_timeScale(c.stateScale);
    e->set_timeScale(c.entryScale);
    float pose = p.Rot("a");
    p.Steps(0.25f, 8);
    if (c.frozen) {
      EXPECT_FLOAT_EQ(e->trackTime(), 0.2f);
      EXPECT_FLOAT_EQ(p.Rot("a"), pose);
      EXPECT_EQ(p.state.GetCurrent(0), e) << "a frozen entry never reaches the queued one";
      EXPECT_EQ(rec.seq, "");
    } else {
      EXPECT_NE(p.state.GetCurrent(0), e);
      // The total time played is 2.2 s. SpinA's loop ends at 1.0 and Short, which follows it, at
      // 1.5, which makes two completions.
      EXPECT_EQ(rec.seq, "# #") << "the loop ended, then the queued one-shot";
    }
  }
}

TEST(AnimationStateTimes, StateTimeScaleSpeedsEveryTrack) {
  Posed p;
  eng::TrackEntry* a = p.state.SetAnimation(0, "SpinA", true);
  eng::TrackEntry* b = p.state.SetAnimation(1, "SpinB", true);
  b->set_timeScale(0.5f);
  p.state.set_timeScale(2);
  // The step is scaled by the state and then by the entry: 0.1 * 2 * 1 = 0.2 for a, and 0.1 * 2 *
  // 0.5 = 0.1 for b.
  p.Step(0.1f);
  EXPECT_NEAR(a->trackTime(), 0.2f, 1e-5);
  EXPECT_NEAR(b->trackTime(), 0.1f, 1e-5);
}

// ---- mixing and layers -------------------------------------------------------------------

TEST(AnimationStateMix, ReplacedEntryPlaysOnAndFadesOverTheMix) {
  Posed p;
  eng::TrackEntry* a = p.state.SetAnimation(0, "SpinA", true);
  p.Steps(0.25f, 2);
  eng::TrackEntry* b = p.state.SetAnimation(0, "SpinB", true);
  // The mix is already filled in when SetAnimation returns, so a caller may read it or replace it
  // before the first step.
  EXPECT_FLOAT_EQ(b->mixDuration(), 0.4f) << "the pair's mix from the data";
  EXPECT_EQ(b->mixingFrom(), a);
  // The old entry goes on from 0.5 to 0.7, so bone a would stand at 70, and the new one has
  // reached 0.2, so b would stand at -20. Each shows at half weight.
  p.Step(0.2f);  // halfway
  EXPECT_NEAR(p.Rot("a"), 70 * 0.5f, 1e-2) << "a is keyed by the old entry only: it fades to setup";
  EXPECT_NEAR(p.Rot("b"), -20 * 0.5f, 1e-2) << "b is keyed by the new entry only: it fades in";
  // The mix is over at 0.4 s. The old entry is let go, and bone a, which SpinB does not key, is
  // left at its setup value.
  p.Step(0.2f);
  EXPECT_EQ(b->mixingFrom(), nullptr);
  EXPECT_FLOAT_EQ(p.Rot("a"), 0);
  EXPECT_NEAR(p.Rot("b"), -40, 1e-2);
}

TEST(AnimationStateMix, PropertyBothKeyCrossFadesDirectly) {
  Posed p;
  p.state.SetAnimation(0, "Both", true);
  // The old entry must be applied at least once; otherwise it counts as not shown and there would
  // be no fade.
  p.Step(0.1f);
  eng::TrackEntry* spin = p.state.SetAnimation(0, "SpinA", true);
  spin->set_mixDuration(0.5f);
  // A fade of 50 toward the setup pose, giving 25, with SpinA's 25 then blended over it by half,
  // would end at 25. The direct blend gives (50 + 25) / 2 = 37.5, without a dip on the way.
  p.Step(0.25f);
  // Halfway from Both's 50 to SpinA's 25, not from the setup pose.
  EXPECT_NEAR(p.Rot("a"), 37.5f, 1e-2);
  EXPECT_NEAR(p.Rot("b"), 10, 1e-2) << "b only in the old entry: half of 20";
}

TEST(AnimationStateMix, MixDurationComesFromThePairTheDefaultOrTheEntry) {
  auto biped = eng::SkeletonData::Find("test_biped");
  ASSERT_NE(biped, nullptr);
  // Run to Stand and Stand to Run give different times, so a pair has a direction, and looking it
  // up the wrong way round would fail here.
  const struct {
    const char *from, *to;
    float expected;
  } cases[] = {{"Run", "Stand", 0.2f}, {"Stand", "Run", 0.1f}, {"Attack", "Death", 0.1f}};
  for (auto c : cases) {
    eng::AnimationState st(biped);
    eng::Skeleton sk(biped);
    st.SetAnimation(0, c.from, true);
    // Applying is what makes the first entry count as shown. Without it the next one would have
    // nothing to mix from.
    st.Apply(sk);
    EXPECT_FLOAT_EQ(st.SetAnimation(0, c.to, true)->mixDuration(), c.expected) << c.from << " -> " << c.to;
  }
  eng::AnimationState st(biped);
  EXPECT_FLOAT_EQ(st.SetAnimation(0, "Run", true)->mixDuration(), 0) << "nothing to mix from";
}

TEST(AnimationStateMix, EntryReplacedBeforeItShowedDoesNotFade) {
  Posed p;
  eng::TrackEntry* a = p.state.SetAnimation(0, "SpinA", true);
  p.Step(0.5f);
  // No step runs between this call and the next, so no pose of Both has been seen. Fading from it
  // would make the bones jump to a pose that was not on screen.
  p.state.SetAnimation(0, "Both", true);  // never applied
  eng::TrackEntry* c = p.state.SetAnimation(0, "SpinB", true);
  EXPECT_EQ(c->mixingFrom(), a) << "fades from what showed";
  EXPECT_FLOAT_EQ(c->mixDuration(), 0.4f);
}

TEST(AnimationStateLayers, HigherTrackOverridesOnlyWhatItKeys) {
  Posed p;
  p.state.SetAnimation(0, "Both", true);
  eng::TrackEntry* top = p.state.SetAnimation(1, "SpinB", true);
  p.Step(0.5f);
  EXPECT_NEAR(p.Rot("a"), 50, 1e-3) << "track 1 does not key a";
  EXPECT_NEAR(p.Rot("b"), -50, 1e-3);
  top->set_alpha(0.5f);
  // A step of 0 poses the skeleton again at the same times, so the difference comes from the alpha
  // alone.
  p.Step(0);
  // Track 0 leaves b at 20, and half of the way from there to -50 is -15. Blending from the setup
  // pose would give -25.
  EXPECT_NEAR(p.Rot("b"), (20 - 50) / 2.f, 1e-3) << "half weight blends over track 0";
  p.state.ClearTrack(1);
  p.Step(0);
  EXPECT_NEAR(p.Rot("b"), 20, 1e-3);
}

TEST(AnimationStateLayers, SubsetOnTheUpperTrackMovesOnlyItsBones) {
  Posed p;
  // Both holds a at 50 and b at 20. Had the subset kept the key for a, the upper track would show
  // 50 instead of SpinA's 30.
  auto justB = Rig()->FindAnimation("Both")->Subset("BOnly", std::vector<std::string>{"b"});
  p.state.SetAnimation(0, "SpinA", true);
  p.state.SetAnimation(1, justB, true);
  p.Step(0.3f);
  EXPECT_NEAR(p.Rot("a"), 30, 1e-3);
  EXPECT_NEAR(p.Rot("b"), 20, 1e-3);
}

TEST(AnimationStateApply, EveryApplyStartsFromTheSetupPose) {
  Posed p;
  p.state.SetAnimation(0, "MoveA", true);
  p.state.SetAnimation(1, "Flash", true);
  p.Step(0.4f);
  // MoveA carries a's x from its setup value of 1 by 2 a second: 1 + 2 * 0.4 = 1.8.
  EXPECT_NEAR(p.skeleton.FindBone("a")->x, 1.8f, 1e-4);
  EXPECT_EQ(p.skeleton.FindSlot("fx")->attachment()->name, "flash");
  p.skeleton.FindBone("c")->rotation = 33;  // set by hand after the last apply
  p.state.ClearTrack(0);
  p.state.ClearTrack(1);
  // No entry is left on either track, and the step still has to reset everything: the moved bone,
  // the switched slot and the rotation written by hand.
  p.Step(0.1f);
  EXPECT_FLOAT_EQ(p.skeleton.FindBone("a")->x, 1);
  EXPECT_FLOAT_EQ(p.skeleton.FindBone("c")->rotation, 0);
  EXPECT_EQ(p.skeleton.FindSlot("fx")->attachment(), nullptr) << "the animated switch leaves nothing behind";
  // An attachment set on the skeleton itself belongs to the slot, so it survives an apply, unlike
  // a bone rotation written by hand. Game code changing equipment depends on that difference.
  p.skeleton.SetAttachment("fx", "flash");
  p.Step(0.1f);
  EXPECT_EQ(p.skeleton.FindSlot("fx")->attachment()->name, "flash") << "a slot's own attachment stays";
  p.state.ClearTracks();
  EXPECT_EQ(p.state.GetCurrent(0), nullptr);
}

// Changes made over a planned pose give the same bones whether the pose is built first (eager)
// or only when a bone is read after them (pending), and a new plan forgets them.
TEST(AnimationStateApply, ChangesOverAPlannedPoseMatchTheEagerOnes) {
  auto changeOver = [](bool posedFirst) {
    auto p = std::make_unique<Posed>();
    p->state.SetAnimation(0, "MoveA", true);
    p->state.Update(0.5f);
    // Planning records what to apply without posing the bones, so the skeleton stays pending until
    // something asks for the pose.
    p->state.PlanApply(p->skeleton.PlanPose());
    if (posedFirst) p->skeleton.EnsurePosed();
    EXPECT_EQ(p->skeleton.posePending(), !posedFirst);
    p->skeleton.ApplyOnTop(Rig()->FindAnimation("SpinB"), 5);  // clamped to its end: -100
    p->skeleton.SetBoneRotation(Rig()->FindBoneIndex("a"), 30);
    p->skeleton.SetBoneRotation(-1, 99);  // no such bone: nothing
    p->skeleton.x = 2;
    p->skeleton.UpdateWorldTransform();
    // Neither the changes nor the world update may build the pose on their own. Reading a bone
    // here would do so and spoil the pending case, which is why the values are checked by the
    // caller.
    EXPECT_EQ(p->skeleton.posePending(), !posedFirst);
    return p;
  };
  for (bool posedFirst : {true, false}) {
    SCOPED_TRACE(posedFirst ? "posed first" : "pending");
    auto p = changeOver(posedFirst);
    // This first read of a bone is what builds the pose in the pending case, with the recorded
    // changes replayed over MoveA.
    EXPECT_NEAR(p->Rot("a"), 30, 1e-4);
    EXPECT_NEAR(p->Rot("b"), -100, 1e-4);
    EXPECT_NEAR(p->skeleton.FindBone("a")->x, 2, 1e-4) << "MoveA still applies under the changes";
    const eng::Bone* b = p->skeleton.FindBone("b");
    // a sits at x 2 + 2 and turns 30 degrees; b is 1 along a's axis.
    EXPECT_NEAR(b->worldX(), 4 + std::cos(30 * eng::Mathf::Deg2Rad), 1e-4);
    EXPECT_NEAR(b->worldY(), std::sin(30 * eng::Mathf::Deg2Rad), 1e-4);
    p->state.Apply(p->skeleton);
    EXPECT_NEAR(p->Rot("a"), 0, 1e-4) << "the next plan starts without them";
  }
}

TEST(AnimationStateApply, SteadyFramesDoNotAllocate) {
  Posed p;
  int events = 0;
  p.state.AddEventListener([&](eng::TrackEntry*, const eng::AnimationEvent&) { ++events; });
  p.state.AddCompleteListener([&](eng::TrackEntry*) { ++events; });
  p.state.SetAnimation(0, "Ticks", true);
  p.state.SetAnimation(1, "SpinA", true);
  p.state.SetAnimation(2, "Flash", true);
  // Two seconds of warm-up let buffers reach their full size and every loop come round, so that
  // what is counted afterwards is the steady state.
  p.Steps(1.f / 60, 120);
  anim_test::AllocationCounter::Start();
  p.Steps(1.f / 60, 600);
  // Counting stops before the checks, as the test framework may allocate while it reports.
  long allocations = anim_test::AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0);
  // Ten seconds of Ticks alone make about 30 calls, three per loop, and 29 leaves room for
  // rounding on the last frame. The count is not reset after the warm-up, so those calls are in it
  // as well.
  EXPECT_GE(events, 29) << "the frames measured did fire events";
}

}  // namespace
