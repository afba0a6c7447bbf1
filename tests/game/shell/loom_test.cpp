// The main-thread dispatcher: creation and disposal, actions queued from other threads,
// delayed actions in game time, per-frame actions, failing actions and the worker limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/simulated_java_side.h"
#include "engine/platform/thread_pool.h"
#include "game/shell/screen_orientation.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

using LoomTest = ShellTest;

// Skips objects already marked destroyed, since those can still be in the world's list.
int CountObjectsNamed(const std::string& name) {
  int n = 0;
  for (auto& go : eng::World::Get().objects())
    if (!go->destroyed() && go->name() == name) ++n;
  return n;
}

// Queues its action from its own Update, so the test controls where in the frame it happens.
class QueueFromUpdate : public eng::Component {
 public:
  ENG_COMPONENT(QueueFromUpdate)
  std::function<void()> action;
  // exchange() empties the member while handing the action over, so it is queued once even though
  // Update runs every frame.
  void Update() override {
    if (action) Loom::QueueOnMainThread(std::exchange(action, nullptr));
  }
};

// ---- creation and lifetime ----------------------------------------------------------------

TEST_F(LoomTest, FirstUseCreatesOneSurvivingDispatcher) {
  EXPECT_EQ(eng::GameObject::Find("Loom"), nullptr);
  EXPECT_FALSE(Loom::initialized());

  Loom* loom = Loom::Current();
  ASSERT_NE(loom, nullptr);
  EXPECT_TRUE(Loom::initialized());
  EXPECT_EQ(loom->gameObject(), eng::GameObject::Find("Loom"));
  EXPECT_EQ(Loom::Instance(), loom);
  EXPECT_EQ(Loom::Current(), loom);
  EXPECT_EQ(CountObjectsNamed("Loom"), 1);

  // Landscape only, turning with the device.
  EXPECT_EQ(ScreenOrientation::orientation, ScreenOrientationKind::AutoRotation);
  EXPECT_FALSE(ScreenOrientation::autorotateToPortrait);
  EXPECT_FALSE(ScreenOrientation::autorotateToPortraitUpsideDown);
  EXPECT_TRUE(ScreenOrientation::autorotateToLandscapeLeft);
  EXPECT_TRUE(ScreenOrientation::autorotateToLandscapeRight);

  // Two scene changes must leave the same dispatcher in place. The action queued afterwards shows
  // that it still runs, not just that the pointer is unchanged.
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  ASSERT_TRUE(eng::SceneManager::LoadScene("MapScene"));
  EXPECT_EQ(Loom::Current(), loom);
  EXPECT_EQ(CountObjectsNamed("Loom"), 1);
  bool ran = false;
  Loom::QueueOnMainThread([&] { ran = true; });
  Step();
  EXPECT_TRUE(ran);
}

// Queuing while the application is not playing drops the action and creates nothing. The refusal
// is not permanent: once playing is set again, the next use builds a dispatcher. After disposal,
// by contrast, none comes back.
TEST_F(LoomTest, NoDispatcherWhileTheApplicationIsNotPlaying) {
  eng::Application::SetPlaying(false);
  bool ran = false;
  EXPECT_EQ(Loom::Current(), nullptr);
  Loom::QueueOnMainThread([&] { ran = true; });
  Step(3);
  EXPECT_FALSE(ran);
  EXPECT_EQ(eng::GameObject::Find("Loom"), nullptr);

  eng::Application::SetPlaying(true);
  EXPECT_NE(Loom::Current(), nullptr);
}

TEST_F(LoomTest, AfterDisposalActionsAreDroppedAndNoDispatcherComesBack) {
  const struct {
    const char* what;
    std::function<void()> dispose;
  } cases[] = {
      {"DisposeLoom", [] { Loom::DisposeLoom(); }},
      {"application quit", [] { eng::Engine::Quit(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the dispatcher's static state, which would otherwise carry the disposal of the
    // previous case into this one.
    Loom::ResetState();
    eng::Engine::Reset(11, 1000.0);
    Loom::Initialize();
    Step();

    int ran = 0;
    // The counter must stay at 0 across four attempts: one pending at disposal, two made right
    // after it (one of them delayed) and one from a worker thread.
    Loom::QueueOnMainThread([&] { ++ran; });  // pending when the dispatcher goes
    c.dispose();
    Loom::QueueOnMainThread([&] { ++ran; });
    Loom::QueueOnMainThreadWithDely([&] { ++ran; }, 0.1f);
    Step(2);
    // A worker that still holds on to the queues after the object is gone.
    std::thread worker([&] { Loom::QueueOnMainThread([&] { ++ran; }); });
    worker.join();
    Step(30);

    EXPECT_EQ(ran, 0);
    EXPECT_EQ(eng::GameObject::Find("Loom"), nullptr);
    EXPECT_EQ(Loom::Current(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Loom"), nullptr) << "Current must not build a new dispatcher";
    // The flag says that a dispatcher was once created, not that one exists: it stays true here
    // while Current() returns null.
    EXPECT_TRUE(Loom::initialized());
  }
}

TEST_F(LoomTest, WorkersBeforeStartUpNeverCreateTheDispatcherAndTheirActionsWaitForIt) {
  constexpr int kThreads = 6;
  constexpr int kPerThread = 50;
  struct Entry {
    int thread;
    int seq;
    std::thread::id ranOn;
  };
  std::vector<Entry> ran;  // written on the main thread only
  std::atomic<int> workItems{0};
  // The actions capture t and i by value because they run long after the loop has moved on. Only
  // `ran` is shared, and the main thread alone appends to it.
  auto work = [&](int t) {
    for (int i = 0; i < kPerThread; ++i)
      Loom::QueueOnMainThread([&ran, t, i] { ran.push_back({t, i, std::this_thread::get_id()}); });
  };

  // Before start-up: the workers queue and hand work on, and nothing is created for them.
  std::vector<std::thread> early;
  for (int t = 0; t < kThreads / 2; ++t)
    early.emplace_back([&, t] {
      work(t);
      Loom::RunAsync([&] { ++workItems; });
    });
  for (auto& th : early) th.join();
  EXPECT_FALSE(Loom::initialized());
  EXPECT_EQ(eng::GameObject::Find("Loom"), nullptr);

  // During start-up: the rest queue while the main thread creates the dispatcher.
  std::latch go(kThreads / 2 + 1);
  std::vector<std::thread> racing;
  for (int t = kThreads / 2; t < kThreads; ++t)
    racing.emplace_back([&, t] {
      go.arrive_and_wait();
      work(t);
    });
  go.arrive_and_wait();
  Loom::Initialize();
  for (auto& th : racing) th.join();
  EXPECT_EQ(CountObjectsNamed("Loom"), 1);
  Step(2);

  ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread)) << "every early action runs once";
  std::vector<int> next(kThreads, 0);
  for (const Entry& e : ran) {
    // Each thread has its own counter, so entries of different threads may interleave, but those
    // of one thread must come as 0, 1, 2 up to 49.
    EXPECT_EQ(e.seq, next[static_cast<size_t>(e.thread)]++) << "thread " << e.thread << " out of order";
    EXPECT_EQ(e.ranOn, std::this_thread::get_id());
  }
  // The work items run on the pool, not in a frame, so Step does not wait for them. Their count is
  // final only when the pool is idle.
  eng::ThreadPool::Shared().WaitIdle();
  EXPECT_EQ(workItems.load(), kThreads / 2);
}

// Unlike disposal, a reset of the engine does not end the dispatcher's use: without any ResetState
// the next Current() builds one for the new world. Running an action proves that it works, which a
// pointer comparison could not, as an address may be reused.
TEST_F(LoomTest, AWorldTornDownForAFreshRunGetsAFreshDispatcher) {
  Loom* first = Loom::Current();
  ASSERT_NE(first, nullptr);
  eng::Engine::Reset(12, 1000.0);
  Loom* second = Loom::Current();
  ASSERT_NE(second, nullptr);
  int ran = 0;
  Loom::QueueOnMainThread([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 1);
}

// ---- queued actions -----------------------------------------------------------------------

TEST_F(LoomTest, ActionsFromManyThreadsRunOnTheMainThreadInTheNextFrameInPerThreadOrder) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 400;
  // The dispatcher exists and has been through a frame before any thread starts, so this test
  // covers the queue alone and not its creation.
  Loom::Initialize();
  Step();

  struct Entry {
    int thread;
    int seq;
    std::thread::id ranOn;
    int frame;
  };
  std::vector<Entry> ran;  // written on the main thread only
  std::latch go(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      go.arrive_and_wait();  // all threads queue at once, so their entries interleave
      for (int i = 0; i < kPerThread; ++i)
        Loom::QueueOnMainThread([&ran, t, i] {
          ran.push_back({t, i, std::this_thread::get_id(), eng::Time::frameCount()});
        });
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";

  // All 3200 entries, 400 from each of 8 threads, must run in this one frame, with nothing left
  // over for the next.
  const int frame = eng::Time::frameCount() + 1;
  Step();
  ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread));
  std::vector<int> next(kThreads, 0);
  for (const auto& e : ran) {
    EXPECT_EQ(e.ranOn, std::this_thread::get_id());
    EXPECT_EQ(e.frame, frame);
    EXPECT_EQ(e.seq, next[static_cast<size_t>(e.thread)]++) << "thread " << e.thread;
  }
  Step();
  EXPECT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread)) << "each action runs once";
}

// Queued actions run at the dispatcher's own place in the frame. Whatever is queued before that
// point runs in the same frame, and whatever is queued during or after it waits for the next, so
// an action that queues another cannot keep one frame going forever.
TEST_F(LoomTest, WhereInTheFrameAnActionIsQueuedDecidesItsFrame) {
  using Mark = std::function<void()>;
  const struct {
    const char* what;
    std::function<void(Mark)> queue;
    int frame;  // relative to the frame after the request
  } cases[] = {
      {"between frames",
       [](Mark m) {
         Loom::Initialize();
         Loom::QueueOnMainThread(std::move(m));
       },
       0},
      {"by a queued action",
       [](Mark m) {
         Loom::Initialize();
         Loom::QueueOnMainThread([m] { Loom::QueueOnMainThread(m); });
       },
       1},
      {"by a per-frame action",
       [](Mark m) {
         // std::function needs a copyable callable, and the copies have to share one state. The
         // shared pointer provides that, and exchange() empties it on the first run so that later
         // frames queue nothing.
         auto once = std::make_shared<Mark>(std::move(m));
         Loom::Current()->RegisterUpdate(Loom::MakeUpdate([once] {
           if (*once) Loom::QueueOnMainThread(std::exchange(*once, nullptr));
         }));
       },
       1},
      {"from an Update that runs before the dispatcher's",
       [](Mark m) {
         // Created before the dispatcher, so it updates first in the frame.
         auto* early = eng::GameObject::Create("Early")->AddComponent<QueueFromUpdate>();
         early->action = std::move(m);
         Loom::Initialize();
       },
       0},
      {"from an Update that runs after the dispatcher's",
       [](Mark m) {
         Loom::Initialize();
         eng::GameObject::Create("Late")->AddComponent<QueueFromUpdate>()->action = std::move(m);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Loom::ResetState();
    eng::Engine::Reset(13, 1000.0);
    int ranInFrame = -1;
    // A case with offset 0 must run in the very next frame and one with offset 1 in the frame
    // after. The -1 above remains if the action never runs.
    const int first = eng::Time::frameCount() + 1;
    c.queue([&] { ranInFrame = eng::Time::frameCount(); });
    Step(4);
    EXPECT_EQ(ranInFrame, first + c.frame);
  }
}

TEST_F(LoomTest, WorkItemsHandTheirResultsBackToTheMainThread) {
  constexpr int kItems = 24;
  Loom::Initialize();
  std::vector<int> results;  // main thread only
  std::vector<std::thread::id> ranOn;
  for (int i = 0; i < kItems; ++i)
    Loom::RunAsync([&results, &ranOn, i] {
      const int value = i * i;
      Loom::QueueOnMainThread([&results, &ranOn, value] {
        results.push_back(value);
        ranOn.push_back(std::this_thread::get_id());
      });
    });
  // Every item has finished and queued its result by now, yet nothing has been delivered: delivery
  // happens only in a frame.
  eng::ThreadPool::Shared().WaitIdle();
  EXPECT_TRUE(results.empty());
  Step();
  ASSERT_EQ(results.size(), static_cast<size_t>(kItems));
  // Workers finish in any order. The squares grow with i, so sorting puts them back in index
  // order, with 9 at place 3.
  std::sort(results.begin(), results.end());
  for (int i = 0; i < kItems; ++i) EXPECT_EQ(results[static_cast<size_t>(i)], i * i);
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

// ---- delayed actions ----------------------------------------------------------------------

TEST_F(LoomTest, DelayedActionFallsDueByGameTimeCountedFromItsHandling) {
  const struct {
    const char* what;
    float delay;
    float dt;
  } cases[] = {
      {"two seconds at 60 fps", 2.f, 1.f / 60},
      {"half a second at 10 fps", 0.5f, 0.1f},
      {"due exactly on a frame's time", 0.5f, 0.25f},
      {"shorter than a frame", 0.005f, 1.f / 60},
      {"negative: due as soon as handled", -1.f, 1.f / 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Loom::ResetState();
    eng::Engine::Reset(14, 1000.0);
    Loom::Initialize();
    Step(1, c.dt);

    double handledAt = -1;
    int handledFrame = -1, ranFrame = -1;
    // Entry 0 is the time at the request and entry n the time of the nth frame after it. The loop
    // adds an entry before each Step, so an action running inside that frame finds its frame
    // number as size() - 1. The time itself is filled in afterwards.
    std::vector<double> frameTime(1, eng::Time::timeAsDouble());  // by frames since the request
    // Queued in the same frame, so it runs when the delayed request is handled.
    Loom::QueueOnMainThread([&] {
      handledAt = eng::Time::timeAsDouble();
      handledFrame = static_cast<int>(frameTime.size()) - 1;
    });
    Loom::QueueOnMainThreadWithDely([&] { ranFrame = static_cast<int>(frameTime.size()) - 1; }, c.delay);
    for (int i = 0; i < 400 && ranFrame < 0; ++i) {
      frameTime.push_back(0);
      Step(1, c.dt);
      frameTime.back() = eng::Time::timeAsDouble();
    }
    ASSERT_GE(ranFrame, 1);
    ASSERT_EQ(handledFrame, 1);
    // With a delay of 0.5 and frames of 0.25, a request handled in frame 1 is not due in frame 2,
    // at 0.25, but runs in frame 3, at exactly 0.5. Being equal to the due time is enough.
    const double due = handledAt + c.delay;
    EXPECT_GE(frameTime[static_cast<size_t>(ranFrame)], due);
    // An action that ran in the frame that handled it, as with a negative delay, has no earlier
    // frame in which it could have been due.
    if (ranFrame > handledFrame) {
      EXPECT_LT(frameTime[static_cast<size_t>(ranFrame - 1)], due) << "ran late";
    }
  }
}

TEST_F(LoomTest, PausedGameHoldsDelayedActionsBack) {
  Loom::Initialize();
  bool ran = false;
  Loom::QueueOnMainThreadWithDely([&] { ran = true; }, 0.5f);
  Step();  // handled at scale 1
  eng::Time::set_timeScale(0);
  Step(600);
  EXPECT_FALSE(ran);
  eng::Time::set_timeScale(1);
  // These frames and the one that handled the request do not add up to the delay. The two that
  // follow do. Had the 600 paused frames counted, the action would have run long before.
  Step(29);
  EXPECT_FALSE(ran) << "the pause must not count toward the delay";
  Step(2);
  EXPECT_TRUE(ran);
}

TEST_F(LoomTest, ActionsDueInTheSameFrameRunInTheOrderTheyWereAdded) {
  Loom::Initialize();
  std::string order;
  // Due after 0.45 s and 0.3 s: both fall due in the second frame of 0.25 s after handling.
  Loom::QueueOnMainThreadWithDely([&] { order += 'A'; }, 0.45f);
  Loom::QueueOnMainThreadWithDely([&] { order += 'B'; }, 0.3f);
  Step(1, 0.25f);  // handled
  Step(1, 0.25f);
  EXPECT_EQ(order, "");
  Step(1, 0.25f);
  // B falls due earlier than A, yet A runs first: within a frame the order is that of adding, not
  // of due times. Running by due time would give "BA".
  EXPECT_EQ(order, "AB");
}

// ---- failing actions ----------------------------------------------------------------------

TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestOfTheFrameRuns) {
  using Fn = std::function<void()>;
  const struct {
    const char* what;
    std::function<void(Fn)> add;
    Fn fail;
    const char* logged;
  } cases[] = {
      {"queued", [](Fn f) { Loom::QueueOnMainThread(std::move(f)); }, [] { throw std::runtime_error("queued boom"); },
       "queued boom"},
      {"delayed", [](Fn f) { Loom::QueueOnMainThreadWithDely(std::move(f), 0.05f); },
       [] { throw std::runtime_error("delayed boom"); }, "delayed boom"},
      {"delayed, not a standard exception", [](Fn f) { Loom::QueueOnMainThreadWithDely(std::move(f), 0.05f); },
       [] { throw 42; }, "non-standard"},
      {"per frame", [](Fn f) { Loom::Current()->RegisterUpdate(Loom::MakeUpdate(std::move(f))); },
       [] { throw std::logic_error("update boom"); }, "update boom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Loom::ResetState();
    eng::Engine::Reset(15, 1000.0);
    eng::World::Get().set_rethrowHookExceptions(true);  // an escaping exception fails the test
    Loom::Initialize();
    Step();

    int before = 0, after = 0, witness = 0;
    c.add([&] { ++before; });
    c.add(c.fail);
    c.add([&] { ++after; });
    // Runs after the queued and delayed actions of every frame: proves the update went on.
    Loom::Current()->RegisterUpdate(Loom::MakeUpdate([&] { ++witness; }));
    // Delayed actions need a few frames to fall due, so the loop runs until both neighbours of the
    // failing action have run, for six frames at most.
    for (int i = 0; i < 6 && (before == 0 || after == 0); ++i) Step();
    EXPECT_GE(before, 1);
    // Per-frame actions run last to first, so in that case it is `before` that follows the failing
    // one. Equal counts cover both directions.
    EXPECT_EQ(after, before) << "the action after the failing one ran in the same frame";
    EXPECT_GE(witness, 1);
    EXPECT_TRUE(log_->Contains(c.logged));
    // The dispatcher has to catch the exception itself. An error caught further out, by the world,
    // would be counted here.
    EXPECT_EQ(eng::World::Get().errorCount(), 0);
    eng::World::Get().set_rethrowHookExceptions(false);
  }
}

// ---- per-frame actions and sequences ------------------------------------------------------

TEST_F(LoomTest, PerFrameActionsRunLastToFirstAndAreKeptByIdentity) {
  Loom* loom = Loom::Current();
  std::string trace;
  auto a = Loom::MakeUpdate([&] { trace += 'a'; });
  auto b = Loom::MakeUpdate([&] { trace += 'b'; });
  auto c = Loom::MakeUpdate([&] { trace += 'c'; });
  loom->RegisterUpdate(a);
  loom->RegisterUpdate(b);
  loom->RegisterUpdate(c);
  // Must neither add a second entry, which would make a frame read "acba", nor move the first one,
  // which would give "acb".
  loom->RegisterUpdate(a);  // already there
  loom->RegisterUpdate(nullptr);
  loom->RegisterUpdate(Loom::MakeUpdate(nullptr));
  Step(2);
  EXPECT_EQ(trace, "cbacba");

  EXPECT_TRUE(loom->RemoveUpdate(b));
  EXPECT_FALSE(loom->RemoveUpdate(b));
  EXPECT_FALSE(loom->RemoveUpdate(nullptr));
  EXPECT_FALSE(loom->RemoveUpdate(Loom::MakeUpdate([&] { trace += 'a'; }))) << "another handle, same code";
  trace.clear();
  Step();
  EXPECT_EQ(trace, "ca");
}

TEST_F(LoomTest, PerFrameActionsMayRemoveThemselvesOrEmptyTheList) {
  Loom* loom = Loom::Current();
  std::string trace;
  Loom::UpdateAction a, b, c;
  a = Loom::MakeUpdate([&] { trace += 'a'; });
  // The lambda names its own handle, so b is declared first and captured by reference. Running
  // from last to first makes the removal harmless: taking b out of place 1 does not shift a in
  // place 0, which is still to come.
  b = Loom::MakeUpdate([&] {
    trace += 'b';
    loom->RemoveUpdate(b);
  });
  c = Loom::MakeUpdate([&] { trace += 'c'; });
  loom->RegisterUpdate(a);
  loom->RegisterUpdate(b);
  loom->RegisterUpdate(c);
  Step();
  EXPECT_EQ(trace, "cba");
  trace.clear();
  Step();
  EXPECT_EQ(trace, "ca");

  // The last action clears everything: the lower places no longer exist.
  Loom::UpdateAction clear;
  clear = Loom::MakeUpdate([&] {
    trace += 'x';
    loom->RemoveUpdate(a);
    loom->RemoveUpdate(c);
    loom->RemoveUpdate(clear);
  });
  loom->RegisterUpdate(clear);
  trace.clear();
  Step();
  EXPECT_EQ(trace, "x");
  // The list held a, c and clear, and the run began at the top. Once clear has emptied it, the
  // places of c and a are gone, so they are skipped with a log entry instead of being run.
  EXPECT_TRUE(log_->Contains("per-frame action"));
  trace.clear();
  Step();
  EXPECT_EQ(trace, "");
}

// Waits before writing through the pointer, so the flag has to outlive the sequence. A sequence
// stopped early leaves it untouched.
eng::Coroutine SetAfter(float seconds, bool* flag) {
  co_await eng::WaitForSeconds(seconds);
  *flag = true;
}

TEST_F(LoomTest, SequencesStartedOnTheDispatcherOutliveTheScene) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("StartScene"));
  bool done = false;
  EXPECT_TRUE(Loom::Current()->StartSequence(SetAfter(0.5f, &done)));
  Step(5);
  // The switch falls in the middle of the half-second wait. A sequence owned by an object of the
  // old scene would end here and never set the flag.
  ASSERT_TRUE(eng::SceneManager::LoadScene("ShopScene"));
  Step(30);
  EXPECT_TRUE(done);
}

TEST_F(LoomTest, PlatformActionsRunOnThePhoneUiThread) {
  std::thread::id ranOn;
  bool ran = false;
  Loom::QueueInPlatfromMainThread([&] {
    ranOn = std::this_thread::get_id();
    ran = true;
  });
  // Both variables are plain and written on the other thread, so they may be read only after this
  // wait.
  eng::SimulatedJavaSide::WaitUiThreadIdle();
  EXPECT_TRUE(ran);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  Loom::QueueInPlatfromMainThread(nullptr);  // an empty action is harmless
  eng::SimulatedJavaSide::WaitUiThreadIdle();
}

// ---- the worker limit ---------------------------------------------------------------------

// Work items that hold their slot until the test lets them go, one ticket each.
struct Turnstile {
  std::mutex m;
  std::condition_variable cv;
  // All counters are guarded by m. running counts the items now inside and maxRunning its highest
  // value. A ticket lets exactly one item leave.
  int running = 0, maxRunning = 0, started = 0, finished = 0, tickets = 0;
  bool open = false;

  Loom::Action Item(int* startedFlag = nullptr) {
    // The item holds a pointer to this object, so each test opens the turnstile and waits for the
    // pool to go idle before its local Turnstile goes out of scope.
    return [this, startedFlag] {
      std::unique_lock lock(m);
      ++running;
      ++started;
      if (startedFlag) *startedFlag = 1;
      maxRunning = std::max(maxRunning, running);
      // Items and the test's WaitUntil share one condition variable, so every change wakes all
      // waiters and each checks its own condition.
      cv.notify_all();
      cv.wait(lock, [this] { return open || tickets > 0; });
      // Once open, items leave without using up tickets.
      if (!open) --tickets;
      --running;
      ++finished;
      cv.notify_all();
    };
  }
  // The condition is evaluated with m held, so it may read the counters directly but must not lock
  // m itself.
  void WaitUntil(const std::function<bool()>& pred) {
    std::unique_lock lock(m);
    cv.wait(lock, pred);
  }
  void Release(int n) {
    {
      std::lock_guard lock(m);
      tickets += n;
    }
    cv.notify_all();
  }
  void OpenAll() {
    {
      std::lock_guard lock(m);
      open = true;
    }
    cv.notify_all();
  }
};

// Other threads' waits have no event to wait on; the callers are inside RunAsync.
void YieldUntil(const std::function<bool()>& pred) {
  while (!pred()) std::this_thread::yield();
}

TEST_F(LoomTest, AtMostEightWorkItemsRunUnderConcurrentCallers) {
  constexpr int kCallers = 16;
  constexpr int kPerCaller = 4;
  Loom::Initialize();
  Turnstile t;
  std::latch go(kCallers);
  std::atomic<int> callersDone{0};  // got a slot for every item without waiting
  std::vector<std::thread> callers;
  for (int i = 0; i < kCallers; ++i)
    callers.emplace_back([&] {
      go.arrive_and_wait();
      for (int k = 0; k < kPerCaller; ++k) Loom::RunAsync(t.Item());
      ++callersDone;
    });

  t.WaitUntil([&] { return t.running >= Loom::maxThreads; });
  // Every other caller ends up waiting for a slot; none may slip past the limit meanwhile.
  YieldUntil([&] { return Loom::blockedCallers() + callersDone.load() == kCallers; });
  // With a limit of 8 and 4 items per caller, at most 8 / 4 = 2 callers can have placed all their
  // items. At least 14 of the 16 must therefore be blocked.
  EXPECT_GE(Loom::blockedCallers(), kCallers - Loom::maxThreads / kPerCaller);
  EXPECT_EQ(Loom::threadCount(), Loom::maxThreads);
  {
    std::lock_guard lock(t.m);
    EXPECT_EQ(t.started, Loom::maxThreads);
    EXPECT_EQ(t.maxRunning, Loom::maxThreads);
  }

  // Has to come before the joins: the callers are blocked inside RunAsync until items finish, so
  // joining first would never return.
  t.OpenAll();
  for (auto& c : callers) c.join();
  eng::ThreadPool::Shared().WaitIdle();
  EXPECT_EQ(t.finished, kCallers * kPerCaller);
  EXPECT_LE(t.maxRunning, Loom::maxThreads);
  EXPECT_EQ(Loom::threadCount(), 0);
  EXPECT_EQ(Loom::blockedCallers(), 0);
}

TEST_F(LoomTest, ANinthCallFromAnotherThreadBlocksUntilOneFinishes) {
  Loom::Initialize();
  Turnstile t;
  for (int i = 0; i < Loom::maxThreads; ++i) Loom::RunAsync(t.Item());
  t.WaitUntil([&] { return t.running >= Loom::maxThreads; });

  int ninthStarted = 0;
  std::atomic<bool> returned{false};
  // The ninth call needs its own thread, because on the main thread RunAsync queues the item and
  // returns instead of blocking.
  std::thread caller([&] {
    Loom::RunAsync(t.Item(&ninthStarted));
    returned = true;
  });
  YieldUntil([] { return Loom::blockedCallers() == 1; });
  EXPECT_FALSE(returned.load());
  {
    std::lock_guard lock(t.m);
    EXPECT_EQ(ninthStarted, 0);
    EXPECT_EQ(t.started, Loom::maxThreads);
  }

  t.Release(1);
  caller.join();
  EXPECT_TRUE(returned.load());
  // One of the first eight items has used the only ticket. The ninth takes over its slot and stays
  // inside, so the count is back at the limit.
  t.WaitUntil([&] { return ninthStarted == 1 && t.finished == 1; });
  EXPECT_EQ(Loom::threadCount(), Loom::maxThreads);

  t.OpenAll();
  eng::ThreadPool::Shared().WaitIdle();
  EXPECT_EQ(t.finished, Loom::maxThreads + 1);
  EXPECT_EQ(Loom::threadCount(), 0);
}

// On the main thread, items over the limit go into a waiting line and are started as slots become
// free. Blocking here would stop the frame until a worker finished.
TEST_F(LoomTest, TheMainThreadNeverBlocksOnTheLimit) {
  Loom::Initialize();
  Turnstile t;
  for (int i = 0; i < Loom::maxThreads; ++i) Loom::RunAsync(t.Item());
  t.WaitUntil([&] { return t.running >= Loom::maxThreads; });

  int ninthStarted = 0, tenthStarted = 0;
  Loom::RunAsync(t.Item(&ninthStarted));  // returns at once: the item waits in line
  Loom::RunAsync(t.Item(&tenthStarted));
  EXPECT_EQ(Loom::waitingWorkItems(), 2);
  EXPECT_EQ(Loom::threadCount(), Loom::maxThreads);
  {
    std::lock_guard lock(t.m);
    EXPECT_EQ(ninthStarted + tenthStarted, 0);
  }

  // One ticket frees one slot, which goes to the ninth item. It finds no ticket left and holds the
  // slot, so the tenth has to keep waiting.
  t.Release(1);
  t.WaitUntil([&] { return ninthStarted == 1; });
  {
    std::lock_guard lock(t.m);
    EXPECT_EQ(tenthStarted, 0) << "waiting items start in request order, one per freed slot";
    EXPECT_LE(t.maxRunning, Loom::maxThreads);
  }
  EXPECT_EQ(Loom::waitingWorkItems(), 1);

  t.OpenAll();
  eng::ThreadPool::Shared().WaitIdle();
  EXPECT_EQ(t.finished, Loom::maxThreads + 2);
  EXPECT_EQ(Loom::waitingWorkItems(), 0);
  EXPECT_EQ(Loom::threadCount(), 0);
}

TEST_F(LoomTest, AFailingWorkItemIsLoggedAndFreesItsSlot) {
  const struct {
    const char* what;
    Loom::Action item;
    const char* logged;
  } cases[] = {
      {"standard exception", [] { throw std::runtime_error("worker boom"); }, "worker boom"},
      {"anything else", [] { throw 3.5; }, "non-standard"},
  };
  Loom::Initialize();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two more than the limit, so the last two have to wait if all slots are taken. A failing item
    // that kept its slot would stop the count from returning to 0.
    for (int i = 0; i < Loom::maxThreads + 2; ++i) Loom::RunAsync(c.item);
    eng::ThreadPool::Shared().WaitIdle();
    EXPECT_EQ(Loom::threadCount(), 0);
    EXPECT_EQ(Loom::waitingWorkItems(), 0);
    EXPECT_TRUE(log_->Contains(c.logged));
  }
  // A full batch of ordinary items then shows that the failures used up no capacity for good.
  std::atomic<int> ran{0};
  for (int i = 0; i < Loom::maxThreads; ++i) Loom::RunAsync([&] { ++ran; });
  eng::ThreadPool::Shared().WaitIdle();
  EXPECT_EQ(ran.load(), Loom::maxThreads);
}

}  // namespace
}  // namespace game::testing
