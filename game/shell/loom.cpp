#include "game/shell/loom.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/thread_pool.h"
#include "game/shell/runnable_proxy.h"
#include "game/shell/screen_orientation.h"

namespace game {

namespace {

// The queues other threads write to: those of the living dispatcher, or, before the first one
// exists, the queues it will take over when it wakes up (so an early worker's action waits
// instead of being lost). None once the dispatcher is gone.
std::mutex g_activeLock;
std::shared_ptr<Loom::Queues> g_active = std::make_shared<Loom::Queues>();

std::shared_ptr<Loom::Queues> ActiveQueues() {
  std::lock_guard lock(g_activeLock);
  return g_active;
}
void SetActiveQueues(std::shared_ptr<Loom::Queues> q) {
  std::lock_guard lock(g_activeLock);
  g_active = std::move(q);
}
// The queues a dispatcher waking up takes: whatever waits for it, or fresh ones.
std::shared_ptr<Loom::Queues> AdoptQueues() {
  std::lock_guard lock(g_activeLock);
  if (!g_active || g_active->closed()) g_active = std::make_shared<Loom::Queues>();
  return g_active;
}

// The thread that initialised the dispatcher: the main thread. Only it ever creates one.
std::atomic<std::thread::id> g_mainThread{};
bool OnMainThread() { return g_mainThread.load() == std::this_thread::get_id(); }

// Counts the running work items. Check and increment happen under one lock, so concurrent
// callers cannot both take the last slot. Workers hold the gate through a shared pointer, so
// it outlives every item even at process exit.
struct ThreadGate {
  std::mutex lock;
  std::condition_variable slotFreed;
  int running = 0;
  int blocked = 0;
  std::deque<Loom::Action> waiting;  // main-thread requests over the limit, in request order
};

std::shared_ptr<ThreadGate> Gate() {
  static const std::shared_ptr<ThreadGate> gate = std::make_shared<ThreadGate>();
  return gate;
}

void Dispatch(const std::shared_ptr<ThreadGate>& gate, Loom::Action action);

// On the worker: runs the item, then passes its slot to the next waiting item or frees it.
void RunAction(const std::shared_ptr<ThreadGate>& gate, const Loom::Action& action) {
  try {
    action();
  } catch (const std::exception& e) {
    eng::LogError("Loom: work item threw: {}", e.what());
  } catch (...) {
    eng::LogError("Loom: work item threw a non-standard exception");
  }
  Loom::Action next;
  {
    std::lock_guard lock(gate->lock);
    if (!gate->waiting.empty()) {
      next = std::move(gate->waiting.front());
      gate->waiting.pop_front();
    } else {
      --gate->running;
    }
  }
  if (next) {
    Dispatch(gate, std::move(next));
  } else {
    gate->slotFreed.notify_one();
  }
}

// The caller holds a slot for the item.
void Dispatch(const std::shared_ptr<ThreadGate>& gate, Loom::Action action) {
  if (eng::ThreadPool::Shared().QueueUserWorkItem([gate, action] { RunAction(gate, action); })) return;
  eng::LogError("Loom: the worker pool refused a work item; it is dropped");
  {
    std::lock_guard lock(gate->lock);
    --gate->running;
  }
  gate->slotFreed.notify_one();
}

template <class F>
void CallLogged(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    eng::LogError("Loom: {} threw: {}", what, e.what());
  } catch (...) {
    eng::LogError("Loom: {} threw a non-standard exception", what);
  }
}

}  // namespace

// ---- queues -------------------------------------------------------------------------------

bool Loom::Queues::Push(Action action) {
  std::lock_guard lock(queuedLock);
  if (disposed) return false;
  queued.push_back(std::move(action));
  return true;
}

bool Loom::Queues::closed() {
  std::lock_guard lock(queuedLock);
  return disposed;
}

void Loom::Queues::Close() {
  // Dropped outside the locks, in case a capture's destructor queues again.
  std::vector<Action> dropped;
  std::vector<DelayedAction> droppedDelayed;
  {
    std::lock_guard lock(queuedLock);
    disposed = true;
    dropped.swap(queued);
  }
  std::lock_guard lock(delayedLock);
  droppedDelayed.swap(delayed);
}

// ---- lifetime -----------------------------------------------------------------------------

Loom::Loom(const Loom& other) : eng::Component(other) {}

void Loom::Initialize() {
  if (initialized_ || !eng::Application::isPlaying()) return;
  g_mainThread = std::this_thread::get_id();
  initialized_ = true;
  eng::GameObject* go = eng::GameObject::Create("Loom");
  go->AddComponent<Loom>();
  eng::DontDestroyOnLoad(go);
}

Loom* Loom::Current() {
  Initialize();
  return current_.get();
}

void Loom::BecomeCurrent() {
  if (!queues_.ptr || queues_.ptr->closed()) queues_.ptr = AdoptQueues();
  else SetActiveQueues(queues_.ptr);
  current_ = this;
  initialized_ = true;
  if (g_mainThread.load() == std::thread::id{}) g_mainThread = std::this_thread::get_id();
}

void Loom::Awake() {
  BecomeCurrent();
  ScreenOrientation::AllowLandscapeOnly();
}

void Loom::OnEnable() {
  if (current_ != this) BecomeCurrent();
}

void Loom::OnDisable() {
  if (current_ != this) return;
  current_ = nullptr;
  SetActiveQueues(nullptr);
  if (queues_.ptr) queues_.ptr->Close();
}

void Loom::OnDestroy() {
  OnDisable();
  // Only a shutdown ends the dispatcher for good; a world torn down for a fresh run (or a stray
  // Destroy) lets the next Initialize build a new one.
  if (!disposing_ && !current_ && !eng::Application::quitRequested()) {
    initialized_ = false;
    // Workers queueing before the next one exists are kept for it.
    SetActiveQueues(std::make_shared<Queues>());
  }
}

void Loom::OnApplicationQuit() { DisposeLoom(); }

void Loom::DisposeLoom() {
  if (!initialized_) return;
  Loom* loom = current_.get();
  if (!loom) return;
  disposing_ = true;
  // Closed now rather than at the end of the frame, so nothing queued in between survives.
  loom->OnDisable();
  eng::Destroy(loom->gameObject());
}

void Loom::ResetState() {
  if (Loom* loom = current_.get()) {
    loom->OnDisable();
    eng::DestroyImmediate(loom->gameObject());
  }
  SetActiveQueues(std::make_shared<Queues>());
  current_ = nullptr;
  initialized_ = false;
  disposing_ = false;
  ScreenOrientation::Reset();
}

// ---- queueing -----------------------------------------------------------------------------

void Loom::QueueOnMainThread(Action action) { QueueOnMainThreadWithDely(std::move(action), 0); }

void Loom::QueueOnMainThreadWithDely(Action action, float delay) {
  if (!action) return;
  if (delay != 0) {
    // The game clock is read on the main thread only, when the request is handled there.
    QueueOnMainThread([action = std::move(action), delay]() mutable {
      Loom* loom = Current();
      if (!loom || !loom->queues_.ptr) return;
      std::lock_guard lock(loom->queues_.ptr->delayedLock);
      loom->queues_.ptr->delayed.push_back({eng::Time::timeAsDouble() + delay, std::move(action)});
    });
    return;
  }
  // The main thread may create the dispatcher here; other threads never do: before it exists
  // their actions wait in the queues it takes over.
  if (OnMainThread()) Initialize();
  std::shared_ptr<Queues> queues = ActiveQueues();
  if (queues) queues->Push(std::move(action));
}

void Loom::RunAsync(Action action) {
  if (OnMainThread()) Initialize();
  if (!action) return;
  std::shared_ptr<ThreadGate> gate = Gate();
  {
    std::unique_lock lock(gate->lock);
    if (gate->running >= maxThreads) {
      if (OnMainThread()) {
        // A blocked main thread would stall the frame; the item starts when a slot frees.
        gate->waiting.push_back(std::move(action));
        return;
      }
      ++gate->blocked;
      gate->slotFreed.wait(lock, [&] { return gate->running < maxThreads; });
      --gate->blocked;
    }
    ++gate->running;
  }
  Dispatch(gate, std::move(action));
}

void Loom::QueueInPlatfromMainThread(Action action) {
  auto proxy = std::make_shared<RunnableProxy>(std::move(action));
  eng::JavaBridge::RunOnUiThread([proxy] { proxy->run(); });
}

int Loom::threadCount() {
  auto gate = Gate();
  std::lock_guard lock(gate->lock);
  return gate->running;
}

int Loom::waitingWorkItems() {
  auto gate = Gate();
  std::lock_guard lock(gate->lock);
  return static_cast<int>(gate->waiting.size());
}

int Loom::blockedCallers() {
  auto gate = Gate();
  std::lock_guard lock(gate->lock);
  return gate->blocked;
}

// ---- per-frame actions and sequences ------------------------------------------------------

Loom::UpdateAction Loom::MakeUpdate(Action action) {
  return action ? std::make_shared<const Action>(std::move(action)) : nullptr;
}

void Loom::RegisterUpdate(UpdateAction action) {
  if (!action || !*action) return;
  if (std::find(updateActions_.begin(), updateActions_.end(), action) != updateActions_.end()) return;
  updateActions_.push_back(std::move(action));
}

bool Loom::RemoveUpdate(const UpdateAction& action) {
  if (!action) return false;
  auto it = std::find(updateActions_.begin(), updateActions_.end(), action);
  if (it == updateActions_.end()) return false;
  updateActions_.erase(it);
  return true;
}

eng::CoroutineHandle Loom::StartSequence(eng::Coroutine sequence) { return StartCoroutine(std::move(sequence)); }

// ---- the frame ----------------------------------------------------------------------------

void Loom::Update() {
  RunCurrentActions();
  RunDueDelayed();
  RunUpdateActions();
}

void Loom::RunCurrentActions() {
  if (!queues_.ptr) return;
  {
    std::lock_guard lock(queues_.ptr->queuedLock);
    currentActions_.clear();
    currentActions_.swap(queues_.ptr->queued);
  }
  // Outside the lock: an action may queue more, which then waits for the next frame.
  for (Action& a : currentActions_) CallLogged("queued action", a);
  currentActions_.clear();
}

void Loom::RunDueDelayed() {
  if (!queues_.ptr) return;
  const double now = eng::Time::timeAsDouble();
  {
    std::lock_guard lock(queues_.ptr->delayedLock);
    auto& delayed = queues_.ptr->delayed;
    dueDelayed_.clear();
    for (auto& d : delayed)
      if (d.time <= now) dueDelayed_.push_back(std::move(d));
    std::erase_if(delayed, [now](const DelayedAction& d) { return d.time <= now; });
  }
  // One failing action must not cost the others due this frame.
  for (DelayedAction& d : dueDelayed_) CallLogged("delayed action", d.action);
  dueDelayed_.clear();
}

void Loom::RunUpdateActions() {
  // Last to first by index: an action may remove itself (or others) while the loop runs.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(updateActions_.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= updateActions_.size()) {
      eng::LogError("Loom: per-frame action {} is gone; the list shrank while it ran", i);
      continue;
    }
    UpdateAction keep = updateActions_[static_cast<size_t>(i)];  // alive while it runs
    CallLogged("per-frame action", *keep);
  }
}

}  // namespace game
