#pragma once
// Owns a run-time object that copies of the holder must not share: copying yields an empty
// holder. Components use it for things built in Awake/Init (an AI, a physics body, a team).
#include <memory>
#include <utility>

namespace eng {

template <class T>
class RuntimeOnly {
 public:
  RuntimeOnly() = default;
  RuntimeOnly(const RuntimeOnly&) {}
  RuntimeOnly& operator=(const RuntimeOnly&) {
    ptr_.reset();
    return *this;
  }
  RuntimeOnly(RuntimeOnly&&) noexcept = default;
  RuntimeOnly& operator=(RuntimeOnly&&) noexcept = default;

  void reset(T* p = nullptr) { ptr_.reset(p); }
  void reset(std::unique_ptr<T> p) { ptr_ = std::move(p); }
  T* get() const { return ptr_.get(); }
  T* operator->() const { return ptr_.get(); }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return static_cast<bool>(ptr_); }

 private:
  std::unique_ptr<T> ptr_;
};

}  // namespace eng
