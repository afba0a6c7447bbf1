#pragma once
// The Java side as simulated on a desktop: named classes whose static methods are C++
// handlers. It holds the libraries preinstalled on the simulated device (the app installs
// its SDKs at start-up); tests script further methods, replace or fail them, remove whole
// classes, and read back every call made.
//
// Delays are counted in frames (Tick calls), never in wall-clock time.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/java_value.h"

namespace eng {

using JavaMethod = std::function<JavaResult(const JavaArgs& args)>;
using JavaClasses = std::map<std::string, std::map<std::string, JavaMethod>>;

// A library that comes with the simulated device: its classes, and how to put its own state
// back to the start.
struct JavaLibrary {
  std::string name;
  std::function<JavaClasses()> classes;
  std::function<void()> reset;
};

struct JavaCall {
  std::string className;
  std::string method;
  JavaArgs args;
};

enum class JavaCallStatus { Ok, UnknownClass, UnknownMethod, Threw };

class SimulatedJavaSide {
 public:
  // Defines (or replaces) a static method, creating the class when needed. A handler may
  // call JavaBridge::SendMessage or SendMessageAfterFrames, and throw JavaException.
  static void Script(const std::string& className, const std::string& method, JavaMethod handler);
  // Calls of this method throw a Java exception from now on.
  static void Fail(const std::string& className, const std::string& method);
  // The class disappears, like an SDK library missing from the device.
  static void RemoveClass(const std::string& className);
  static bool HasClass(const std::string& className);

  // Adds (or, by name, replaces) a preinstalled library: its classes are defined at once and
  // again by every Reset.
  static void Preinstall(JavaLibrary library);

  // Posts the message on the n-th Tick from now; n <= 0 posts it at once. The frame loop
  // ticks right before draining the inbox, so n frames of delay arrive in the n-th frame.
  static void SendMessageAfterFrames(int frames, const std::string& objectName, const std::string& method,
                                     const std::string& arg);
  // Runs the action on the n-th Tick from now (on the ticking thread); n <= 0 runs it at once.
  static void AfterFrames(int frames, std::function<void()> action);
  // One frame passes: due actions run in the order they were scheduled. Actions scheduled
  // while ticking count from the next Tick.
  static void Tick();

  // Every call that reached the Java side, in order, including failed ones.
  static std::vector<JavaCall> Calls();
  static std::vector<JavaCall> CallsTo(const std::string& className, const std::string& method);
  static void ClearCalls();

  // The simulated user-interface thread, one thread running actions in order.
  static void RunOnUiThread(std::function<void()> action);
  static void WaitUiThreadIdle();
  // Finishes pending UI-thread actions and stops that thread (it restarts on next use).
  static void Shutdown();

  // Back to the start: only the preinstalled libraries' classes, each library's own state
  // reset, no calls, nothing scheduled, and the bridge's warn-once memory cleared.
  static void Reset();

  // Used by JavaBridge. On Threw, error holds the exception text.
  static JavaCallStatus Invoke(const std::string& className, const std::string& method, const JavaArgs& args,
                               JavaResult& result, std::string& error);
};

}  // namespace eng
