#pragma once
// Base of everything that lives in the world, and the weak handle used for every
// reference between objects.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

class Object;
class World;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Liveness {
  Object* target = nullptr;
};
class RefBase;
// While an object tree is being copied, copied handles register here so they can be
// pointed at the copies of their targets once the whole tree exists.
void RegisterCopiedRef(RefBase* ref);
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  int GetInstanceID() const { return id_; }
  bool alive() const { return liveness_->target != nullptr; }

  const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

  friend class World;

 protected:
  // Called when the object is destroyed: every handle to it reads as empty from now on.
  void KillHandles() { liveness_->target = nullptr; }

 private:
  std::string name_;
  int id_;
  std::shared_ptr<detail::Liveness> liveness_;
};

namespace detail {
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* o) { Assign(o); }
  RefBase(const RefBase& o) : live_(o.live_) { RegisterCopiedRef(this); }
  RefBase& operator=(const RefBase& o) {
    live_ = o.live_;
    return *this;
  }
  RefBase(RefBase&&) noexcept = default;
  RefBase& operator=(RefBase&&) noexcept = default;

  Object* raw() const { return live_ ? live_->target : nullptr; }
  void Assign(Object* o) { live_ = o ? o->liveness() : nullptr; }

 private:
  std::shared_ptr<Liveness> live_;
};
}  // namespace detail

// Weak handle to an object. Reads as empty (and equal to nullptr) once the target is destroyed.
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : detail::RefBase(ToObject(p)) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : detail::RefBase(ToObject(static_cast<T*>(o.get()))) {}  // NOLINT

  T* get() const { return static_cast<T*>(raw()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }

 private:
  static Object* ToObject(T* p) { return p; }
};

}  // namespace eng
