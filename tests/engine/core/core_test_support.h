#pragma once
// Shared pieces of the core tests: a fixture with a fresh world and clock, a component that
// writes its hook calls into a log, and a capture of what goes through the logger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng::testing {

using HookLog = std::vector<std::string>;

constexpr float kFrame = 1.f / 60.f;

inline void Frames(int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) Engine::Frame(dt);
}

// Writes "<label>.<Hook>" for every life-cycle hook; per-frame hooks only when asked.
class Recorder : public Component {
 public:
  ENG_COMPONENT(Recorder)
  Recorder() = default;
  Recorder(HookLog* log, std::string label, bool frameHooks = false)
      : log_(log), label_(std::move(label)), frameHooks_(frameHooks) {}

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void Update() override {
    ++updates;
    if (frameHooks_) Add("Update");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (frameHooks_) Add("FixedUpdate");
  }
  void LateUpdate() override {
    if (frameHooks_) Add("LateUpdate");
  }

  int updates = 0;
  int fixedUpdates = 0;

 private:
  void Add(const char* hook) {
    if (log_) log_->push_back(label_ + "." + hook);
  }
  HookLog* log_ = nullptr;
  std::string label_;
  bool frameHooks_ = false;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset(1234, 1000.0);
    World::Get().set_rethrowHookExceptions(true);
  }
  void TearDown() override {
    World::Get().Clear();
    World::Get().set_rethrowHookExceptions(false);
  }

  // A live object carrying a recorder labelled with the object's name.
  GameObject* Recorded(const std::string& name, GameObject* parent = nullptr, bool frameHooks = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Recorder>(&log, name, frameHooks);
    return go;
  }

  HookLog log;
};

// Records what goes through the default logger while in scope.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages at this level that contain every one of the parts.
  int Count(spdlog::level::level_enum level, std::initializer_list<std::string_view> parts = {}) const {
    std::lock_guard lock(sink_->mutex_);
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](const Line& l) {
      return l.level == level &&
             std::all_of(parts.begin(), parts.end(), [&](std::string_view p) { return l.text.find(p) != std::string::npos; });
    }));
  }
  int Errors(std::initializer_list<std::string_view> parts = {}) const { return Count(spdlog::level::err, parts); }
  int Warnings(std::initializer_list<std::string_view> parts = {}) const { return Count(spdlog::level::warn, parts); }

 private:
  struct Line {
    spdlog::level::level_enum level;
    std::string text;
  };
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<Line> lines;
    using spdlog::sinks::base_sink<std::mutex>::mutex_;

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

}  // namespace eng::testing
