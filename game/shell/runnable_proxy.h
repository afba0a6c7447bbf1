#pragma once
// One action wrapped as a runnable for the phone platform's user-interface thread.
#include <functional>
#include <utility>

namespace game {

class RunnableProxy {
 public:
  explicit RunnableProxy(std::function<void()> action) : action_(std::move(action)) {}
  void run() const {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

}  // namespace game
