#pragma once
// Calls into the phone's Java side by class and method name, and messages coming back from it.
//
// On this machine the Java side is SimulatedJavaSide: a registry of scripted classes that
// includes a working ad SDK. Its answers reach the game as messages posted to
// MainThreadInbox::Main(), so they are delivered on the main thread when the frame drains.
#include <functional>
#include <string>

#include "engine/platform/java_value.h"

namespace eng {

class JavaBridge {
 public:
  using MessageReceiver =
      std::function<void(const std::string& object, const std::string& method, const std::string& arg)>;

  // Whether the class can be found on the Java side (a missing SDK library answers false).
  static bool HasClass(const std::string& className);

  // A static method call with boxed arguments. An unknown class or method is warned about
  // once per class and method name and gives an empty result; so does (with an error logged
  // on every call) a method that throws.
  static JavaResult CallStatic(const std::string& className, const std::string& method,
                               const JavaArgs& args = {});
  // The same, unboxed; an empty or differently typed result gives 0 / false / "".
  static int CallStaticInt(const std::string& className, const std::string& method, const JavaArgs& args = {});
  static bool CallStaticBool(const std::string& className, const std::string& method, const JavaArgs& args = {});
  static std::string CallStaticString(const std::string& className, const std::string& method,
                                      const JavaArgs& args = {});

  // From the Java side (any thread): posts to the main-thread inbox a delivery of
  // method(arg) to the object with that name. The receiver is looked up at delivery.
  static void SendMessage(const std::string& objectName, const std::string& method, const std::string& arg);
  static void SetMessageReceiver(MessageReceiver receiver);

  // Runs the action on the phone's user-interface thread (never the engine's main thread).
  static void RunOnUiThread(std::function<void()> action);

  // Per-frame hook, called by the frame loop right before it drains the inbox: lets the
  // Java side deliver what it scheduled for this frame.
  static void Tick();

  // Forgets which unknown names were already warned about.
  static void ResetWarningsForTest();
};

}  // namespace eng
