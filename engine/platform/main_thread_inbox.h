#pragma once
// Work handed to the main thread: any thread posts, the frame loop drains once per frame.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadInbox {
 public:
  MainThreadInbox() = default;
  MainThreadInbox(const MainThreadInbox&) = delete;
  MainThreadInbox& operator=(const MainThreadInbox&) = delete;

  // Any thread. Items from one thread run in the order that thread posted them.
  void Post(std::function<void()> item);

  // Runs, on the calling thread and in post order, everything posted before the call.
  // Items posted while draining wait for the next Drain. An exception from an item is
  // logged and the next item runs. Returns how many items ran.
  std::size_t Drain();

  // Drops everything pending without running it; returns how many were dropped.
  std::size_t Clear();

  std::size_t Pending() const;

  // The process-wide inbox the frame loop drains.
  static MainThreadInbox& Main();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::atomic<bool> draining_{false};
};

}  // namespace eng
