// Coroutines: each kind of wait, nesting, and stopping with their object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Stamps an entry with the current frame, such as "woke@7", so a test can check when a coroutine
// resumed as well as that it did.
std::string At(const char* what) { return what + std::string("@") + std::to_string(Time::frameCount()); }

// Logs "begin" inside the StartCoroutine call itself, then one "tick" for each resume. The loop is
// longer than any test here runs, so when the ticks end early it is because something stopped the
// coroutine.
Coroutine Ticker(HookLog* log) {
  log->push_back("begin");
  for (int i = 0; i < 10000; ++i) {
    co_await NextFrame();
    log->push_back("tick");
  }
}

Coroutine WaitScaled(HookLog* log, float seconds) {
  co_await WaitForSeconds(seconds);
  log->push_back(At("woke"));
}

Coroutine WaitReal(HookLog* log, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  log->push_back(At("woke"));
}

// Each wait kind in a loop with a hard cap: a wait that does not hold across the frame shows up
// as many passes in one frame instead of hanging the test.
enum class Wait { NextFrame, EndOfFrame, ZeroSeconds, Until };
// Each pass logs its frame after the wait, so a wait that completes at once would log all cap
// passes with the same frame number.
Coroutine Looper(HookLog* log, Wait kind, int cap) {
  for (int i = 0; i < cap; ++i) {
    switch (kind) {
      case Wait::NextFrame: co_await NextFrame(); break;
      case Wait::EndOfFrame: co_await EndOfFrame(); break;
      case Wait::ZeroSeconds: co_await WaitForSeconds(0); break;
      case Wait::Until: co_await WaitUntil([] { return true; }); break;
    }
    log->push_back(At("pass"));
  }
}

class CoroutineTest : public CoreTest {
 protected:
  // The recorder is built with frame hooks on, so Update and LateUpdate entries show where in the
  // frame a coroutine resumes. Clearing the log drops the hooks logged while the object was set
  // up. Start is still to come and shows up in the first frame.
  void SetUp() override {
    CoreTest::SetUp();
    parent = GameObject::Create("Parent");
    host = Recorded("Host", parent, true);
    rec = host->GetComponent<Recorder>();
    log.clear();
  }
  // Keeps the host's frame hooks out of the log.
  void Quiet() {
    // Disabling the component silences its hooks but does not stop or prevent its coroutines,
    // which is what lets the tests still start them on rec. The clear comes second because
    // disabling logs OnDisable itself.
    rec->set_enabled(false);
    log.clear();
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  GameObject* parent = nullptr;
  GameObject* host = nullptr;
  Recorder* rec = nullptr;
};

TEST_F(CoroutineTest, RunsAtOnceUpToItsFirstWait) {
  CoroutineHandle h = rec->StartCoroutine(Ticker(&log));
  EXPECT_TRUE(h);
  EXPECT_THAT(log, ElementsAre("begin"));
  Engine::Frame(kFrame);
  // Resumed after Update, before LateUpdate.
  EXPECT_THAT(log, ElementsAre("begin", "Host.Start", "Host.Update", "tick", "Host.LateUpdate"));
}

TEST_F(CoroutineTest, EveryWaitHoldsUntilTheNextFrame) {
  Quiet();
  struct Case {
    const char* name;
    Wait kind;
  };
  const Case cases[] = {{"NextFrame", Wait::NextFrame},
                        {"EndOfFrame", Wait::EndOfFrame},
                        {"WaitForSeconds(0)", Wait::ZeroSeconds},
                        {"WaitUntil(true)", Wait::Until}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // The cases share one running frame counter, so the expected frames are counted from here.
    const int f = Time::frameCount();
    rec->StartCoroutine(Looper(&log, c.kind, 100));
    Frames(3);
    auto pass = [](int frame) { return "pass@" + std::to_string(frame); };
    EXPECT_THAT(log, ElementsAre(pass(f + 1), pass(f + 2), pass(f + 3))) << "passes: " << log.size();
    // Without this the loop, good for 100 passes, would go on logging into the next case.
    rec->StopAllCoroutines();
  }
}

TEST_F(CoroutineTest, ZeroSecondWaitsDoNotSpinWhilePaused) {
  Quiet();
  Time::set_timeScale(0);
  rec->StartCoroutine(Looper(&log, Wait::ZeroSeconds, 100));
  Frames(2);
  // An upper bound only: with time stopped, a zero wait may either hold or pass once a frame, but
  // must not pass repeatedly within one frame.
  EXPECT_LE(log.size(), 2u);
}

TEST_F(CoroutineTest, WaitForSecondsUsesScaledTime) {
  Quiet();
  struct Case {
    float timeScale;
    float seconds;
    const char* expected;  // "" for not within 120 frames
  };
  // The lengths fall between two frame boundaries so that rounding cannot shift the result. At
  // scale 1, six frames give 0.1 s and the seventh 0.117 s, past 0.105. At scale 0.5 a frame
  // counts 1/120 s: 12 give 0.1 and 13 give 0.108. At scale 2, three give 0.1 and four 0.133. For
  // 1.01 s, 60 frames give 1.0 and the 61st passes it.
  const Case cases[] = {
      {1.f, 0.105f, "woke@7"}, {0.5f, 0.105f, "woke@13"}, {2.f, 0.105f, "woke@4"}, {0.f, 0.105f, ""},
      {1.f, 1.01f, "woke@61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", " << c.seconds << " s");
    log.clear();
    Time::set_timeScale(c.timeScale);
    rec->StartCoroutine(WaitScaled(&log, c.seconds));
    int start = Time::frameCount();
    Frames(120);
    // Checked before front() is used; a second entry would mean that a wait from an earlier case
    // had survived.
    ASSERT_LE(log.size(), 1u);
    std::string woke = log.empty() ? "" : log.front();
    // Frame numbers relative to the start of the case.
    if (!woke.empty()) woke = "woke@" + std::to_string(std::stoi(woke.substr(5)) - start);
    EXPECT_EQ(woke, c.expected);
    // Matters most after the case with scale 0: its coroutine is still waiting and would wake once
    // the next case sets the scale back to 1.
    rec->StopAllCoroutines();
  }
}

TEST_F(CoroutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
  Quiet();
  for (float scale : {0.f, 0.5f, 1.f, 3.f}) {
    SCOPED_TRACE(scale);
    log.clear();
    Time::set_timeScale(scale);
    int start = Time::frameCount();
    rec->StartCoroutine(WaitReal(&log, 0.105f));
    Frames(20);
    ASSERT_EQ(log.size(), 1u);
    // Seven frames at every scale, 0 included: the wait adds up the unscaled 1/60 s steps, and
    // 7/60 = 0.117 is the first sum past 0.105. substr(5) skips "woke@".
    EXPECT_EQ(std::stoi(log.front().substr(5)) - start, 7);
  }
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterLateUpdate) {
  // The log comes in as a parameter, which is copied into the coroutine's own frame. A capture
  // would live in the lambda object instead and be valid only as long as that object.
  auto seq = [](HookLog* log) -> Coroutine {
    co_await EndOfFrame();
    log->push_back("end of frame");
    co_await NextFrame();
    log->push_back("next frame");
  };
  rec->StartCoroutine(seq(&log));
  Frames(2);
  // "end of frame" closes the first frame. The NextFrame awaited from there resumes at the usual
  // place in the second frame, between Update and LateUpdate, not at its end.
  EXPECT_THAT(log, ElementsAre("Host.Start", "Host.Update", "Host.LateUpdate", "end of frame", "Host.FixedUpdate",
                               "Host.Update",
                               "next frame", "Host.LateUpdate"));
}

TEST_F(CoroutineTest, WaitUntilAndWaitWhileCheckEachFrameAfterUpdate) {
  // Reads the counter through a pointer so that each check sees its current value; the recorder
  // has to outlive the coroutine.
  auto seq = [](HookLog* log, const int* updates) -> Coroutine {
    co_await WaitUntil([updates] { return *updates >= 3; });
    log->push_back(At("until"));
    co_await WaitWhile([updates] { return *updates < 6; });
    log->push_back(At("while"));
  };
  rec->StartCoroutine(seq(&log, &rec->updates));
  Frames(10);
  std::vector<std::string> marks;
  // The recorder must stay enabled here because its Update drives the counter, so its hook entries
  // are filtered out: only entries made by At contain an '@'.
  for (auto& e : log)
    if (e.find('@') != std::string::npos) marks.push_back(e);
  // Update raises the counter before the conditions are checked. In frame 3 it reaches 3 and the
  // first wait ends in that same frame; WaitWhile lets go in frame 6, when 6 < 6 is false.
  EXPECT_THAT(marks, ElementsAre("until@3", "while@6"));
}

// Goes down to depth 1 before anything waits, so all the "begin" entries appear in one frame. On
// the way back each level waits for one frame of its own after the level below it has ended.
Coroutine Inner(HookLog* log, int depth) {
  log->push_back(At(("inner " + std::to_string(depth) + " begin").c_str()));
  if (depth > 1) co_await Inner(log, depth - 1);
  co_await NextFrame();
  log->push_back(At(("inner " + std::to_string(depth) + " end").c_str()));
}

Coroutine Outer(HookLog* log) {
  log->push_back(At("outer begin"));
  co_await Inner(log, 3);
  log->push_back(At("outer after"));
  co_await Inner(log, 1);
  log->push_back(At("outer end"));
}

TEST_F(CoroutineTest, NestedCoroutinesRunToTheirEndBeforeTheCallerGoesOn) {
  Quiet();
  rec->StartCoroutine(Outer(&log));
  Frames(6);
  // The first Inner takes three frames, one for each level. When a nested coroutine ends, its
  // caller goes on in the same frame: "outer after" and the next "inner 1 begin" share frame 3
  // with "inner 3 end".
  EXPECT_THAT(log, ElementsAreArray(HookLog{
                       "outer begin@0", "inner 3 begin@0", "inner 2 begin@0", "inner 1 begin@0",
                       "inner 1 end@1", "inner 2 end@2", "inner 3 end@3", "outer after@3", "inner 1 begin@3",
                       "inner 1 end@4", "outer end@4"}));
}

Coroutine Immediate(HookLog* log) {
  log->push_back("immediate");
  // With no co_await in the body, this is what makes the function a coroutine.
  co_return;
}

Coroutine CallsImmediate(HookLog* log) {
  co_await Immediate(log);
  log->push_back("caller goes on");
  co_await NextFrame();
  log->push_back("caller done");
}

TEST_F(CoroutineTest, ANestedCoroutineWithoutWaitsDoesNotCostAFrame) {
  Quiet();
  rec->StartCoroutine(CallsImmediate(&log));
  // Checked before any frame has run: StartCoroutine went through the nested coroutine and on to
  // the caller's own first wait.
  EXPECT_THAT(log, ElementsAre("immediate", "caller goes on"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("immediate", "caller goes on", "caller done"));
}

// One way to stop, or not stop, a running Ticker. The action gets all the objects and the handle
// and uses what it needs.
struct StopCase {
  const char* name;
  std::function<void(GameObject* parent, GameObject* host, Recorder* r, CoroutineHandle h)> act;
  int extraTicks;   // ticks after the action, over 5 frames
  bool reactivate;  // then reactivate the object and check it stays stopped
};

TEST_F(CoroutineTest, StopsWithItsObject) {
  using P = GameObject*;
  const StopCase cases[] = {
      {"deactivating the object", [](P, P h, Recorder*, CoroutineHandle) { h->SetActive(false); }, 0, true},
      {"deactivating the parent", [](P p, P, Recorder*, CoroutineHandle) { p->SetActive(false); }, 0, true},
      {"moving under an inactive object",
       [](P, P h, Recorder*, CoroutineHandle) {
         GameObject* off = GameObject::Create("Off");
         off->SetActive(false);
         h->transform()->SetParent(off->transform());
       },
       0, false},
      {"DestroyImmediate of the object", [](P, P h, Recorder*, CoroutineHandle) { DestroyImmediate(h); }, 0, false},
      {"DestroyImmediate of the parent", [](P p, P, Recorder*, CoroutineHandle) { DestroyImmediate(p); }, 0, false},
      // Destroy lets the object finish the frame, coroutines included.
      {"Destroy of the object", [](P, P h, Recorder*, CoroutineHandle) { Destroy(h); }, 1, false},
      {"Destroy of the component", [](P, P, Recorder* r, CoroutineHandle) { Destroy(r); }, 1, false},
      {"DestroyImmediate of the component", [](P, P, Recorder* r, CoroutineHandle) { DestroyImmediate(r); }, 0,
       false},
      {"unloading the scene", [](P, P, Recorder*, CoroutineHandle) { World::Get().DestroySceneObjects(); }, 0,
       false},
      {"StopCoroutine", [](P, P, Recorder* r, CoroutineHandle h) { r->StopCoroutine(h); }, 0, false},
      {"StopAllCoroutines", [](P, P, Recorder* r, CoroutineHandle) { r->StopAllCoroutines(); }, 0, false},
      {"disabling the component keeps it going", [](P, P, Recorder* r, CoroutineHandle) { r->set_enabled(false); },
       5, false},
      {"an empty handle stops nothing", [](P, P, Recorder* r, CoroutineHandle) { r->StopCoroutine({}); }, 5, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Several actions destroy or move the objects, so each case builds its own after a reset.
    Engine::Reset(1234, 1000.0);
    parent = GameObject::Create("Parent");
    host = GameObject::Create("Host", parent);
    // Built without a log, so the recorder writes nothing and the log holds only the Ticker's
    // entries.
    rec = host->AddComponent<Recorder>();
    log.clear();
    CoroutineHandle h = rec->StartCoroutine(Ticker(&log));
    Frames(3);
    ASSERT_EQ(Count("tick"), 3);
    c.act(parent, host, rec, h);
    Frames(5);
    // Counted from the three ticks before the action: 3 when it stops at once, 4 when the object
    // still finishes its frame, 8 when the coroutine goes on.
    EXPECT_EQ(Count("tick"), 3 + c.extraTicks);
    if (c.reactivate) {
      // Switches on both objects, since a case may have switched off either one. The count must
      // stay at 3, as activation does not resume a stopped coroutine.
      parent->SetActive(true);
      host->SetActive(true);
      Frames(5);
      EXPECT_EQ(Count("tick"), 3) << "a stopped coroutine came back";
    }
  }
}

// Acts on its own object from inside a resume, when the coroutine itself is on the call stack.
Coroutine StopsItself(HookLog* log, GameObject* self, int how) {
  log->push_back("a");
  co_await NextFrame();
  log->push_back("b");
  if (how == 0) self->SetActive(false);
  // The object is gone after this call while the body keeps running, so the lines that follow must
  // not use self. They touch only the log, and the remaining conditions are false for this value
  // of how.
  if (how == 1) DestroyImmediate(self);
  if (how == 2) Destroy(self);
  if (how == 3) self->transform()->parent()->gameObject()->SetActive(false);
  log->push_back("c");  // the rest of this pass still runs
  // The stop shows here: the body runs up to this wait and is not resumed from it.
  co_await NextFrame();
  log->push_back("d");
  co_await NextFrame();
  log->push_back("e");
}

TEST_F(CoroutineTest, ACoroutineThatDeactivatesOrDestroysItsOwnObjectStops) {
  const char* names[] = {"deactivates itself", "destroys itself at once", "destroys itself", "deactivates its parent"};
  for (int how = 0; how < 4; ++how) {
    SCOPED_TRACE(names[how]);
    Engine::Reset(1234, 1000.0);
    parent = GameObject::Create("Parent");
    host = GameObject::Create("Host", parent);
    rec = host->AddComponent<Recorder>();
    log.clear();
    rec->StartCoroutine(StopsItself(&log, host, how));
    // Long enough for "d" and "e" to appear, in the second and third frames, if the coroutine were
    // still alive.
    Frames(5);
    EXPECT_THAT(log, ElementsAre("a", "b", "c"));
  }
}

// Starts its loop whenever it is enabled, as a blinking light would.
class Blinker : public Component {
 public:
  ENG_COMPONENT(Blinker)
  Blinker() = default;
  // The log is passed in at construction because OnEnable hands it to the Ticker as soon as the
  // component is added to an active object.
  explicit Blinker(HookLog* l) : log(l) {}
  HookLog* log = nullptr;
  // Overwrites the handle of the run before, which has ended by then because deactivating the
  // object stops its coroutines.
  void OnEnable() override { handle = StartCoroutine(Ticker(log)); }
  CoroutineHandle handle;
};

TEST_F(CoroutineTest, ACoroutineStartedFromOnEnableRestartsWithEachActivation) {
  Quiet();
  auto* b = host->AddComponent<Blinker>(&log);
  EXPECT_TRUE(b->handle);
  Frames(3);
  host->SetActive(false);
  Frames(3);
  EXPECT_EQ(Count("tick"), 3);
  host->SetActive(true);
  Frames(2);
  EXPECT_EQ(Count("begin"), 2);
  // Three ticks before the pause, none during it and two after. The second "begin" shows a new
  // coroutine, not the old one resumed.
  EXPECT_EQ(Count("tick"), 5);
}

TEST_F(CoroutineTest, CannotStartOnAnInactiveObject) {
  struct Case {
    const char* name;
    std::function<void()> makeInactive;
  };
  const Case cases[] = {
      {"inactive itself", [this] { host->SetActive(false); }},
      {"under an inactive parent", [this] { parent->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->SetActive(true);
    parent->SetActive(true);
    c.makeInactive();
    // Switching the objects on and off logs hooks, so the log is emptied just before the attempt.
    log.clear();
    // Made anew for each case, so the warning count below starts from zero.
    LogCapture logs;
    CoroutineHandle h = rec->StartCoroutine(Ticker(&log));
    EXPECT_FALSE(h);
    // Not even "begin" is logged: a refused coroutine does not run up to its first wait.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(logs.Warnings({"Host"}), 1);
    // The refused coroutine must not have been kept for later either, so the object is made active
    // again and given time to tick.
    host->SetActive(true);
    parent->SetActive(true);
    Frames(3);
    EXPECT_EQ(Count("tick"), 0);
  }
}

TEST_F(CoroutineTest, StopCoroutineStopsOnlyThatOne) {
  // The tag is taken by value, so each coroutine owns its copy after the call that started it
  // returns.
  auto tagged = [](HookLog* log, std::string tag) -> Coroutine {
    for (int i = 0; i < 100; ++i) {
      co_await NextFrame();
      log->push_back(tag);
    }
  };
  Quiet();
  CoroutineHandle a = rec->StartCoroutine(tagged(&log, "a"));
  CoroutineHandle b = rec->StartCoroutine(tagged(&log, "b"));
  // Handles stand for one started coroutine, not for the function it came from.
  EXPECT_NE(a, b);
  Frames(2);
  rec->StopCoroutine(a);
  Frames(2);
  EXPECT_EQ(Count("a"), 2);
  EXPECT_EQ(Count("b"), 4);
  // The handle now names a coroutine that has already stopped; using it must not disturb the other
  // one.
  rec->StopCoroutine(a);  // again: harmless
  Frames(1);
  EXPECT_EQ(Count("b"), 5);
}

TEST_F(CoroutineTest, StoppingWhileANestedOneRunsStopsBoth) {
  Quiet();
  CoroutineHandle h = rec->StartCoroutine(Outer(&log));
  Frames(2);  // inside "inner 3"
  rec->StopCoroutine(h);
  Frames(5);
  // The handle belongs to Outer, while the one waiting is the nested "inner 3". Had the nested one
  // survived, "inner 3 end@3" would follow.
  EXPECT_EQ(log.back(), "inner 2 end@2");
}

Coroutine Started(HookLog* log) {
  log->push_back(At("child"));
  co_await NextFrame();
  log->push_back(At("child again"));
}

Coroutine Starter(HookLog* log, Recorder* r) {
  co_await NextFrame();
  // Runs the new coroutine up to its first wait before returning, which is why "child" is logged
  // ahead of "starter".
  r->StartCoroutine(Started(log));
  log->push_back(At("starter"));
}

TEST_F(CoroutineTest, ACoroutineMayStartAnother) {
  Quiet();
  rec->StartCoroutine(Starter(&log, rec));
  Frames(3);
  // The child began during the coroutine pass of frame 1 and is not resumed again in that pass;
  // its NextFrame holds until frame 2.
  EXPECT_THAT(log, ElementsAre("child@1", "starter@1", "child again@2"));
}

}  // namespace
}  // namespace eng::testing
