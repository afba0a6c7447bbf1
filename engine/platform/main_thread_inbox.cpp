#include "engine/platform/main_thread_inbox.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace eng {

void MainThreadInbox::Post(std::function<void()> item) {
  if (!item) {
    LogWarning("MainThreadInbox: empty item ignored");
    return;
  }
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(item));
}

std::size_t MainThreadInbox::Drain() {
  if (draining_.exchange(true)) {
    // A nested drain would run items posted during this one ahead of their frame.
    LogWarning("MainThreadInbox::Drain called while already draining; ignored");
    return 0;
  }
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& item : batch) {
    try {
      item();
    } catch (const std::exception& e) {
      LogError("MainThreadInbox: item threw: {}", e.what());
    } catch (...) {
      LogError("MainThreadInbox: item threw a non-standard exception");
    }
  }
  draining_ = false;
  return batch.size();
}

std::size_t MainThreadInbox::Clear() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }
  // Destroyed here, outside the lock, in case a capture's destructor posts again.
  return dropped.size();
}

std::size_t MainThreadInbox::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

MainThreadInbox& MainThreadInbox::Main() {
  static MainThreadInbox inbox;
  return inbox;
}

}  // namespace eng
