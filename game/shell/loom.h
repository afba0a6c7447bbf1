#pragma once
// Runs actions on the main thread for other threads (in the next frame or after a delay in
// game time), runs work items on a few worker threads, runs actions on the phone's
// user-interface thread, keeps actions called every frame and starts timed sequences on an
// object that survives scene changes. One lives on the object "Loom" for the whole process.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace game {

class Loom : public eng::Component {
 public:
  ENG_COMPONENT(Loom)
  using Action = std::function<void()>;
  // Per-frame actions are compared by identity, so callers keep the handle to remove one.
  using UpdateAction = std::shared_ptr<const Action>;

  // Most work items RunAsync lets run at once.
  static constexpr int maxThreads = 8;

  Loom() = default;
  Loom(const Loom& other);

  // Main thread (the game calls it at start-up). Creates the "Loom" object once per process
  // (not while the application is not playing, and never again after DisposeLoom); the thread
  // that calls it first is the main thread from then on, and only it ever creates a dispatcher.
  static void Initialize();
  // Main thread: Initialize, then the living dispatcher (null once it is gone).
  static Loom* Current();
  static Loom* Instance() { return Current(); }
  static bool initialized() { return initialized_; }

  // Any thread. The action runs on the main thread in the next frame of the dispatcher; one
  // queued before the dispatcher exists waits for it, one queued after it is gone is dropped.
  static void QueueOnMainThread(Action action);
  // Any thread. A non-zero delay counts in game time from the frame in which the main thread
  // first handles the request, so a paused game holds the action back.
  static void QueueOnMainThreadWithDely(Action action, float delay);
  // Any thread. Hands the action to the shared worker pool, at most maxThreads at once.
  // Another thread over the limit blocks until a slot frees; the main thread never blocks:
  // its request waits in line and starts as soon as a running item finishes.
  static void RunAsync(Action action);
  // Any thread. Runs the action on the phone's user-interface thread.
  static void QueueInPlatfromMainThread(Action action);
  // Work items started by RunAsync and not finished yet.
  static int threadCount();
  // Main-thread requests over the limit that have not started yet, and other threads blocked
  // in RunAsync.
  static int waitingWorkItems();
  static int blockedCallers();

  static UpdateAction MakeUpdate(Action action);
  void RegisterUpdate(UpdateAction action);
  bool RemoveUpdate(const UpdateAction& action);
  eng::CoroutineHandle StartSequence(eng::Coroutine sequence);

  // Main thread: destroys the dispatcher; from then on queued actions are dropped.
  static void DisposeLoom();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // Forgets the dispatcher and the once-per-process flag (between tests).
  static void ResetState();

  struct DelayedAction {
    double time;  // game clock value at which it falls due
    Action action;
  };

  // The queues other threads write to. Workers reach them only through a shared pointer and
  // check `disposed` under the lock, so nothing is touched after the dispatcher is gone.
  struct Queues {
    std::mutex queuedLock;
    std::vector<Action> queued;
    bool disposed = false;  // guarded by queuedLock
    std::mutex delayedLock;
    std::vector<DelayedAction> delayed;
    // Appends under the lock; false when the queues are closed.
    bool Push(Action action);
    bool closed();
    void Close();
  };

 private:
  // Copies of the component start with no queues of their own.
  struct QueuesHolder {
    std::shared_ptr<Queues> ptr;
    QueuesHolder() = default;
    QueuesHolder(const QueuesHolder&) {}
    QueuesHolder& operator=(const QueuesHolder&) { return *this; }
  };

  void BecomeCurrent();
  void RunCurrentActions();
  void RunDueDelayed();
  void RunUpdateActions();

  static inline eng::Ref<Loom> current_;
  static inline std::atomic<bool> initialized_{false};
  static inline bool disposing_ = false;

  QueuesHolder queues_;
  std::vector<Action> currentActions_;
  std::vector<DelayedAction> dueDelayed_;
  std::vector<UpdateAction> updateActions_;
};

}  // namespace game
