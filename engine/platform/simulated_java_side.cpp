/*
 * Keeps a lock-guarded table of C++ handlers that stand in for Java methods. Invoke records a
 * call, looks its handler up and runs it on the calling thread; a handler can answer later through
 * AfterFrames, whose actions wait in a countdown list until Tick runs them. UI-thread work goes to
 * a one-worker ThreadPool created on first use. Handlers, due actions and library callbacks run
 * outside the main lock, since they may call back into this class.
 */
#include "engine/platform/simulated_java_side.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/main_thread_inbox.h"
#include "engine/platform/thread_pool.h"

namespace eng {

namespace {

struct Scheduled {
  // Ticks left before the action is due.
  int remaining;
  std::function<void()> action;
};

struct SideState {
  SideState() {
    // The UI thread may post to the inbox; the inbox must outlive it at exit.
    MainThreadInbox::Main();
  }

  std::mutex mutex;  // guards libraries, classes, calls, scheduled
  std::vector<JavaLibrary> libraries;
  JavaClasses classes;
  std::vector<JavaCall> calls;
  std::vector<Scheduled> scheduled;

  std::mutex uiMutex;  // guards ui, uiStopping
  // Shared, so a thread inside WaitUiThreadIdle keeps the pool alive while Shutdown takes it out
  // of here.
  std::shared_ptr<ThreadPool> ui;
  // True while Shutdown joins the pool, so that RunOnUiThread drops new work instead of starting a
  // second pool meanwhile.
  bool uiStopping = false;
};

SideState& Side() {
  static SideState state;
  return state;
}

}  // namespace

void SimulatedJavaSide::Script(const std::string& className, const std::string& method, JavaMethod handler) {
  if (!handler) {
    LogWarning("SimulatedJavaSide::Script({}, {}) given an empty handler; ignored", className, method);
    return;
  }
  std::lock_guard lock(Side().mutex);
  Side().classes[className][method] = std::move(handler);
}

void SimulatedJavaSide::Fail(const std::string& className, const std::string& method) {
  // A failure is an ordinary handler that throws, so a later Script of the same method ends it,
  // and a missing class is created.
  Script(className, method, [className, method](const JavaArgs&) -> JavaResult {
    throw JavaException("scripted failure of " + className + "." + method);
  });
}

void SimulatedJavaSide::RemoveClass(const std::string& className) {
  std::lock_guard lock(Side().mutex);
  Side().classes.erase(className);
}

bool SimulatedJavaSide::HasClass(const std::string& className) {
  std::lock_guard lock(Side().mutex);
  return Side().classes.contains(className);
}

void SimulatedJavaSide::SendMessageAfterFrames(int frames, const std::string& objectName, const std::string& method,
                                               const std::string& arg) {
  AfterFrames(frames, [objectName, method, arg] { JavaBridge::SendMessage(objectName, method, arg); });
}

void SimulatedJavaSide::AfterFrames(int frames, std::function<void()> action) {
  if (!action) return;
  if (frames <= 0) {
    // Runs before the lock is taken, because the action may schedule more work or script a method.
    action();
    return;
  }
  std::lock_guard lock(Side().mutex);
  Side().scheduled.push_back({frames, std::move(action)});
}

void SimulatedJavaSide::Tick() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(Side().mutex);
    auto& scheduled = Side().scheduled;
    for (Scheduled& s : scheduled) {
      // With frames = 2, the first Tick leaves 1 and the entry stays; the second reaches 0, moves
      // the action to due, and the erase below removes the emptied entry.
      if (--s.remaining <= 0) due.push_back(std::move(s.action));
    }
    std::erase_if(scheduled, [](const Scheduled& s) { return s.remaining <= 0; });
  }
  // The lock is released by now, so an action may call AfterFrames without deadlocking or
  // disturbing the list while it is being walked.
  for (auto& action : due) {
    try {
      action();
    } catch (const std::exception& e) {
      LogError("SimulatedJavaSide: a scheduled action threw: {}", e.what());
    }
  }
}

std::vector<JavaCall> SimulatedJavaSide::Calls() {
  std::lock_guard lock(Side().mutex);
  return Side().calls;
}

std::vector<JavaCall> SimulatedJavaSide::CallsTo(const std::string& className, const std::string& method) {
  std::vector<JavaCall> out;
  std::lock_guard lock(Side().mutex);
  for (const JavaCall& call : Side().calls) {
    if (call.className == className && call.method == method) out.push_back(call);
  }
  return out;
}

void SimulatedJavaSide::ClearCalls() {
  std::lock_guard lock(Side().mutex);
  Side().calls.clear();
}

void SimulatedJavaSide::RunOnUiThread(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(Side().uiMutex);
  if (Side().uiStopping) {
    LogWarning("SimulatedJavaSide: UI-thread action dropped, the UI thread is stopping");
    return;
  }
  if (!Side().ui) Side().ui = std::make_shared<ThreadPool>(1);
  // Queued while uiMutex is still held, so Shutdown can't take the pool away between the check
  // above and this call.
  Side().ui->QueueUserWorkItem(std::move(action));
}

void SimulatedJavaSide::WaitUiThreadIdle() {
  std::shared_ptr<ThreadPool> ui;
  {
    std::lock_guard lock(Side().uiMutex);
    ui = Side().ui;
  }
  // Waiting with uiMutex held would deadlock with a pending action that calls RunOnUiThread.
  if (ui) ui->WaitIdle();
}

void SimulatedJavaSide::Shutdown() {
  std::shared_ptr<ThreadPool> ui;
  {
    std::lock_guard lock(Side().uiMutex);
    // Emptying the slot is what lets the thread restart: a pool that was shut down refuses items,
    // so the next RunOnUiThread has to build a new one.
    ui = std::move(Side().ui);
    Side().uiStopping = true;
  }
  // Joined outside the lock: a pending action may still try to post another one.
  if (ui) ui->Shutdown();
  std::lock_guard lock(Side().uiMutex);
  Side().uiStopping = false;
}

void SimulatedJavaSide::Preinstall(JavaLibrary library) {
  if (!library.classes) {
    LogWarning("SimulatedJavaSide::Preinstall({}) given no classes; ignored", library.name);
    return;
  }
  JavaClasses classes = library.classes();
  std::lock_guard lock(Side().mutex);
  auto& libraries = Side().libraries;
  // A replaced library moves to the end of the list, which matters in Reset, where later libraries
  // win.
  std::erase_if(libraries, [&](const JavaLibrary& l) { return l.name == library.name; });
  libraries.push_back(std::move(library));
  // Each class is replaced whole, so methods scripted onto it earlier are lost. Classes that only
  // the replaced library listed stay until Reset.
  for (auto& [name, methods] : classes) Side().classes[name] = std::move(methods);
}

void SimulatedJavaSide::Reset() {
  std::vector<JavaLibrary> libraries;
  {
    std::lock_guard lock(Side().mutex);
    libraries = Side().libraries;
  }
  // Built outside the lock: a library may read its own settings while listing its classes.
  JavaClasses classes;
  // If two libraries list the same class, the later one's methods replace the earlier one's; they
  // aren't merged.
  for (const JavaLibrary& l : libraries)
    for (auto& [name, methods] : l.classes()) classes[name] = std::move(methods);
  {
    std::lock_guard lock(Side().mutex);
    Side().classes = std::move(classes);
    Side().calls.clear();
    Side().scheduled.clear();
  }
  // Runs after the schedule was cleared, so anything a library schedules from its reset is kept.
  for (const JavaLibrary& l : libraries)
    if (l.reset) l.reset();
  JavaBridge::ResetWarningsForTest();
}

JavaCallStatus SimulatedJavaSide::Invoke(const std::string& className, const std::string& method,
                                         const JavaArgs& args, JavaResult& result, std::string& error) {
  // Cleared first, so each failing status leaves the caller an empty result.
  result = {};
  JavaMethod handler;
  {
    std::lock_guard lock(Side().mutex);
    // Recorded before the lookup, so that calls to unknown classes and methods appear in Calls
    // too.
    Side().calls.push_back({className, method, args});
    const auto cls = Side().classes.find(className);
    if (cls == Side().classes.end()) return JavaCallStatus::UnknownClass;
    const auto m = cls->second.find(method);
    if (m == cls->second.end()) return JavaCallStatus::UnknownMethod;
    handler = m->second;  // copied: the handler may re-script its own method
  }
  try {
    result = handler(args);
  } catch (const JavaException& e) {
    error = e.what();
    return JavaCallStatus::Threw;
  } catch (const std::exception& e) {
    // The prefix tells other C++ exceptions in the log from a scripted JavaException, whose text
    // is passed on as it is.
    error = std::string("handler threw: ") + e.what();
    return JavaCallStatus::Threw;
  }
  return JavaCallStatus::Ok;
}

}  // namespace eng
