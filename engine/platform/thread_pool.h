#pragma once
// A fixed set of worker threads taking work items from one queue, first come first served.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace eng {

class ThreadPool {
 public:
  explicit ThreadPool(std::size_t workers);
  ~ThreadPool();  // Shutdown()

  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Any thread. Returns false (and logs) when the pool is shutting down or shut down; the item
  // is then dropped. An exception escaping an item is logged and the worker carries on.
  bool QueueUserWorkItem(std::function<void()> item);

  // Blocks until the queue is empty and no item is running. Not from a worker of this pool.
  void WaitIdle();

  // Runs every item queued before the call, then joins the workers. Items queued after it
  // started are refused. Idempotent; safe from several threads; refused from a worker.
  void Shutdown();

  bool IsShutDown() const;
  std::size_t WorkerCount() const { return workerCount_; }
  bool IsWorkerThread() const;  // the calling thread is one of this pool's workers

  // The process-wide pool (at least 8 workers). It is created after MainThreadInbox::Main()
  // so that, at exit, it is joined before the inbox is destroyed.
  static ThreadPool& Shared();

 private:
  void WorkerLoop();

  const std::size_t workerCount_;
  mutable std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable idle_;
  std::queue<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  bool joined_ = false;
  std::mutex shutdownMutex_;  // serialises Shutdown callers; held while joining
  std::vector<std::thread> workers_;
};

}  // namespace eng
