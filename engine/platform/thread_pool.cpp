/*
 * Runs queued work items on a fixed set of threads started by the constructor. QueueUserWorkItem
 * adds an item and wakes a worker; WorkerLoop takes items from the front, runs them outside the
 * lock and signals once nothing is queued or running, which is what WaitIdle waits for. Shutdown
 * refuses new items, lets the workers empty the queue and then joins them.
 */
#include "engine/platform/thread_pool.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/main_thread_inbox.h"

namespace eng {

// At least one worker, because a pool with none would accept items and never run them.
ThreadPool::ThreadPool(std::size_t workers) : workerCount_(std::max<std::size_t>(1, workers)) {
  workers_.reserve(workerCount_);
  for (std::size_t i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() { Shutdown(); }

bool ThreadPool::QueueUserWorkItem(std::function<void()> item) {
  if (!item) {
    LogWarning("ThreadPool: empty work item ignored");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      LogWarning("ThreadPool: work item refused, the pool is shut down");
      return false;
    }
    queue_.push(std::move(item));
  }
  workAvailable_.notify_one();
  return true;
}

void ThreadPool::WaitIdle() {
  if (IsWorkerThread()) {
    LogError("ThreadPool::WaitIdle called from one of its own workers; it would never return");
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void ThreadPool::Shutdown() {
  if (IsWorkerThread()) {
    LogError("ThreadPool::Shutdown called from one of its own workers; refused");
    return;
  }
  // A second caller waits here until the first has joined the workers, then finds joined_ set and
  // returns, so no thread is joined twice.
  std::lock_guard shutdownLock(shutdownMutex_);
  {
    std::lock_guard lock(mutex_);
    if (joined_) return;
    stopping_ = true;
  }
  // Wakes every sleeping worker, since each must see stopping_ for itself before it can exit.
  workAvailable_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  std::lock_guard lock(mutex_);
  joined_ = true;
}

bool ThreadPool::IsShutDown() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

bool ThreadPool::IsWorkerThread() const {
  // workers_ is only written by the constructor, so reading it here needs no lock.
  const auto self = std::this_thread::get_id();
  return std::any_of(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void ThreadPool::WorkerLoop() {
  for (;;) {
    std::function<void()> item;
    {
      std::unique_lock lock(mutex_);
      workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping and nothing left
      item = std::move(queue_.front());
      queue_.pop();
      // Counted under the same lock as the pop; otherwise WaitIdle could see an empty queue and no
      // running item while this one is about to start.
      ++running_;
    }
    try {
      item();
    } catch (const std::exception& e) {
      LogError("ThreadPool: work item threw: {}", e.what());
    } catch (...) {
      LogError("ThreadPool: work item threw a non-standard exception");
    }
    item = nullptr;  // release captures before reporting idle
    bool nowIdle;
    {
      std::lock_guard lock(mutex_);
      --running_;
      nowIdle = running_ == 0 && queue_.empty();
    }
    if (nowIdle) idle_.notify_all();
  }
}

ThreadPool& ThreadPool::Shared() {
  // Statics die in reverse order of construction: touching the inbox first makes it outlive us.
  MainThreadInbox::Main();
  // hardware_concurrency may return 0 when the count is unknown; the floor gives 8 workers then,
  // while 16 hardware threads give 16.
  static ThreadPool pool(std::max(8u, std::thread::hardware_concurrency()));
  return pool;
}

}  // namespace eng
