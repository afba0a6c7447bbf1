#pragma once
// Events of interface elements (a button's click, a toggle's change...).
//
// Two kinds of listeners: runtime ones added from code (AddListener; they stay with the
// object they were added to and are not copied by Instantiate, since they usually capture
// that object), and persistent calls declared in data, which are copied and re-pointed with
// the object tree. A persistent call sends HandleMessage(method, argument) to a component of
// its target object. In data:
//   "onClick": [{"method": "BuildMiner"}, {"method": "Play", "arg": "Click", "component": "Sfx"}],
//   "onClickTargets": ["/HUD", "Sound"]
// The targets list runs parallel to the calls (object paths as everywhere in the data). A call
// without a fixed "arg" passes the event's value as text ("true"/"false", numbers, "x,y").
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class FieldReader;

struct PersistentCall {
  std::string method;
  std::string argument;
  bool hasArgument = false;
  std::string component;  // type name; empty: the first component that takes the message
};

namespace detail {
// Shared part of every UiEvent: the persistent calls, which do not depend on the arguments.
class PersistentCalls {
 public:
  void Add(GameObject* target, PersistentCall call);
  void Clear();
  size_t size() const { return calls_.size(); }
  const PersistentCall& call(size_t i) const { return calls_[i]; }
  GameObject* target(size_t i) const { return targets_[i].get(); }
  void InvokeAll(const std::string& dynamicArgument) const;
  void InvokeOne(size_t index, const std::string& dynamicArgument) const;
  // Reads "<name>" (array of calls) and "<name>Targets" (array of object paths).
  void Read(const FieldReader& r, const char* name);

 private:
  std::vector<PersistentCall> calls_;
  std::vector<Ref<GameObject>> targets_;
};

std::string EventArgumentText(bool v);
std::string EventArgumentText(int v);
std::string EventArgumentText(float v);
std::string EventArgumentText(Vector2 v);
std::string EventArgumentText(const std::string& v);
template <class T>
std::string EventArgumentText(const T&) {
  return {};
}
}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& o) : persistent_(o.persistent_) {}
  UiEvent& operator=(const UiEvent& o) {
    persistent_ = o.persistent_;
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // Runtime listeners only; persistent calls from data stay, as usual.
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Persistent calls first, then runtime listeners in the order they were added. A listener
  // removed by an earlier one during the same Invoke is not called.
  void Invoke(Args... args) {
    if (persistent_.size()) {
      std::string text;
      if constexpr (sizeof...(Args) > 0) text = FirstText(args...);
      persistent_.InvokeAll(text);
    }
    if (listeners_.empty()) return;
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (auto& e : listeners_) ids.push_back(e.id);
    for (int id : ids) {
      Listener fn;
      for (auto& e : listeners_)
        if (e.id == id) fn = e.fn;
      if (fn) fn(args...);
    }
  }

  detail::PersistentCalls& persistentCalls() { return persistent_; }
  const detail::PersistentCalls& persistentCalls() const { return persistent_; }
  void AddPersistentCall(GameObject* target, std::string method) {
    persistent_.Add(target, PersistentCall{std::move(method), {}, false, {}});
  }
  void ReadFields(const FieldReader& r, const char* name) { persistent_.Read(r, name); }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  template <class First, class... Rest>
  static std::string FirstText(const First& f, const Rest&...) {
    return detail::EventArgumentText(f);
  }

  detail::PersistentCalls persistent_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
