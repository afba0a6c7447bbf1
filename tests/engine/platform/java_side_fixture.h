#pragma once
// A fresh simulated Java side with one preinstalled library (kDeviceClass), a message
// receiver that records what reaches the main thread, and a frame step that ticks the Java
// side and drains the inbox like the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/main_thread_inbox.h"
#include "engine/platform/simulated_java_side.h"

namespace eng::testing {

struct DeliveredMessage {
  std::string object;
  std::string method;
  std::string arg;
  int frame;
  bool onMainThread;
};

// A class the simulated device comes with: isReady answers true.
inline constexpr const char* kDeviceClass = "com.example.Device";

class JavaSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JavaLibrary device;
    device.name = "test device";
    device.classes = [] {
      return JavaClasses{{kDeviceClass, {{"isReady", [](const JavaArgs&) -> JavaResult { return true; }}}}};
    };
    SimulatedJavaSide::Preinstall(std::move(device));
    Application::ResetForTest();
    SimulatedJavaSide::Reset();
    MainThreadInbox::Main().Clear();
    JavaBridge::SetMessageReceiver([this](const std::string& object, const std::string& method, const std::string& arg) {
      messages.push_back({object, method, arg, frame, std::this_thread::get_id() == mainThread});
    });
  }
  void TearDown() override {
    JavaBridge::SetMessageReceiver(nullptr);
    SimulatedJavaSide::Reset();
    MainThreadInbox::Main().Clear();
    Application::ResetForTest();
  }

  void Frame() {
    ++frame;
    JavaBridge::Tick();
    MainThreadInbox::Main().Drain();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<DeliveredMessage> messages;
  int frame = 0;
};

}  // namespace eng::testing
