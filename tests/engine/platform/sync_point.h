#pragma once
// A counter threads can wait on. The wait is bounded only so that a broken pool fails the
// test instead of hanging it; no test depends on the bound for its outcome.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace eng::testing {

class SyncPoint {
 public:
  void Arrive() {
    {
      std::lock_guard lock(mutex_);
      ++count_;
    }
    changed_.notify_all();
  }
  // True once at least n arrivals happened.
  bool WaitFor(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return count_ >= n; });
  }
  int count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

}  // namespace eng::testing
