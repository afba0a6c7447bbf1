/*
 * Forwards class-and-method calls to SimulatedJavaSide and turns each failure status into a log
 * line and an empty JavaResult, so callers don't have to handle a JavaException. The typed calls
 * go through CallStatic and then unbox its result, falling back to a zero value. In the other
 * direction, SendMessage queues a closure on MainThreadInbox::Main(), which hands the message to
 * the registered receiver when the inbox drains. One mutex-guarded state holds that receiver and
 * the warn-once keys.
 */
#include "engine/platform/java_bridge.h"

#include <mutex>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/main_thread_inbox.h"
#include "engine/platform/simulated_java_side.h"

namespace eng {

namespace {

struct BridgeState {
  std::mutex mutex;  // guards warned, receiver
  std::set<std::string> warned;
  JavaBridge::MessageReceiver receiver;
};

BridgeState& Bridge() {
  static BridgeState state;
  return state;
}

// Testing and recording the key are one insert under the lock, so two threads can't both get true
// for it. The prefixes "class:", "method:" and "type:" keep the kinds apart: a method first
// missing along with its class, and later missing from a class that exists, is warned about both
// times.
bool FirstWarning(const std::string& key) {
  std::lock_guard lock(Bridge().mutex);
  return Bridge().warned.insert(key).second;
}

template <class T>
T Unbox(const JavaResult& result, const std::string& className, const std::string& method, const char* typeName) {
  // The held type must match exactly: a result holding the int 1, read as a bool, isn't converted
  // but gives false and a warning.
  if (const T* value = std::get_if<T>(&result)) return *value;
  // An empty result was already reported by CallStatic.
  if (!std::holds_alternative<std::monostate>(result) && FirstWarning("type:" + className + "." + method)) {
    LogWarning("Java call {}.{} returned {} where {} was expected", className, method, DescribeJavaValue(result),
               typeName);
  }
  return T{};
}

}  // namespace

bool JavaBridge::HasClass(const std::string& className) { return SimulatedJavaSide::HasClass(className); }

JavaResult JavaBridge::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) {
  JavaResult result;
  std::string error;
  switch (SimulatedJavaSide::Invoke(className, method, args, result, error)) {
    case JavaCallStatus::Ok:
      return result;
    case JavaCallStatus::UnknownClass:
      if (FirstWarning("class:" + className + "." + method))
        LogWarning("Java class {} not found (calling {}{})", className, method, DescribeJavaArgs(args));
      return {};
    case JavaCallStatus::UnknownMethod:
      if (FirstWarning("method:" + className + "." + method))
        LogWarning("Java method {}.{}{} not found", className, method, DescribeJavaArgs(args));
      return {};
    case JavaCallStatus::Threw:
      LogError("Java call {}.{}{} threw: {}", className, method, DescribeJavaArgs(args), error);
      return {};
  }
  return {};
}

int JavaBridge::CallStaticInt(const std::string& className, const std::string& method, const JavaArgs& args) {
  return Unbox<int>(CallStatic(className, method, args), className, method, "an int");
}

bool JavaBridge::CallStaticBool(const std::string& className, const std::string& method, const JavaArgs& args) {
  return Unbox<bool>(CallStatic(className, method, args), className, method, "a bool");
}

std::string JavaBridge::CallStaticString(const std::string& className, const std::string& method,
                                         const JavaArgs& args) {
  return Unbox<std::string>(CallStatic(className, method, args), className, method, "a string");
}

void JavaBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& arg) {
  // Captures copies, because the caller's strings may be gone by the time the inbox runs this.
  MainThreadInbox::Main().Post([objectName, method, arg] {
    MessageReceiver receiver;
    {
      // Copied out so that the receiver runs without the lock: it may call SetMessageReceiver or
      // cause a first warning, and both take this non-recursive mutex.
      std::lock_guard lock(Bridge().mutex);
      receiver = Bridge().receiver;
    }
    if (!receiver) {
      LogWarning("Message {}.{}(\"{}\") dropped: no message receiver is registered", objectName, method, arg);
      return;
    }
    receiver(objectName, method, arg);
  });
}

void JavaBridge::SetMessageReceiver(MessageReceiver receiver) {
  std::lock_guard lock(Bridge().mutex);
  Bridge().receiver = std::move(receiver);
}

void JavaBridge::RunOnUiThread(std::function<void()> action) { SimulatedJavaSide::RunOnUiThread(std::move(action)); }

void JavaBridge::Tick() { SimulatedJavaSide::Tick(); }

void JavaBridge::ResetWarningsForTest() {
  std::lock_guard lock(Bridge().mutex);
  Bridge().warned.clear();
}

}  // namespace eng
