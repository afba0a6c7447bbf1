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

// A plain value that copies of its holder do not take: a copy starts from T{} (playback or
// simulation state of a component copied by Instantiate).
template <class T>
struct FreshOnCopy {
  T value{};
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) {
    value = T{};
    return *this;
  }
};

}  // namespace eng
