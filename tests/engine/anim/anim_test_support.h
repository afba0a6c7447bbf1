#pragma once
// Shared by the animation tests: a log recorder, a small rig with known numbers, an
// allocation counter and a world fixture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace anim_test {

// Collects what reaches the default logger while alive.
class LogRecorder {
 public:
  LogRecorder() : sink_(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogRecorder() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // Messages at the level that contain every part.
  int Count(spdlog::level::level_enum level, std::initializer_list<std::string_view> parts = {}) const {
    std::lock_guard lock(sink_->m);
    int n = 0;
    for (const auto& [lvl, text] : sink_->lines) {
      bool all = lvl == level;
      for (std::string_view p : parts) all = all && text.find(p) != std::string::npos;
      n += all;
    }
    return n;
  }
  int Errors(std::initializer_list<std::string_view> parts = {}) const { return Count(spdlog::level::err, parts); }
  int Warnings(std::initializer_list<std::string_view> parts = {}) const { return Count(spdlog::level::warn, parts); }
  std::string All() const {
    std::lock_guard lock(sink_->m);
    std::string out;
    for (const auto& l : sink_->lines) out += l.second + "\n";
    return out;
  }

 private:
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    mutable std::mutex m;
    std::vector<std::pair<spdlog::level::level_enum, std::string>> lines;

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      std::lock_guard lock(m);
      lines.emplace_back(msg.level, std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

// Heap allocations made by this thread between Start and Stop.
struct AllocationCounter {
  static void Start();
  static long Stop();
};

// A rig with numbers that are easy to check:
//   root ─ a (x 1) ─ b (x 1);  root ─ c (y 2)
//   slots: sa on a ("box"), sb on b ("dot"), fx on c (empty)
//   SpinA: a turns 0 → 100° over 1 s.   SpinB: b turns 0 → -100° over 1 s.
//   MoveA: a moves 0 → 4 in x over 2 s. Both: a at 50°, b at 20°, 1 s.
//   Ticks: events "A" at 0.25 and "B" at 0.75, 1 s.  Flash: fx shows "flash" from 0.2 to 0.6.
//   Short: a at 10°, 0.5 s.  Mix: SpinA → SpinB 0.4 s, otherwise none.
inline nlohmann::json RigJson() {
  return nlohmann::json::parse(R"({
    "bones": [
      {"name": "root"},
      {"name": "a", "parent": "root", "x": 1},
      {"name": "b", "parent": "a", "x": 1},
      {"name": "c", "parent": "root", "y": 2}
    ],
    "attachments": [
      {"name": "box", "kind": "region", "width": 1, "height": 1},
      {"name": "alt", "kind": "region", "width": 2, "height": 2},
      {"name": "dot", "kind": "circle", "radius": 0.1},
      {"name": "flash", "kind": "region", "width": 0.2, "height": 0.2}
    ],
    "slots": [
      {"name": "sa", "bone": "a", "attachment": "box"},
      {"name": "sb", "bone": "b", "attachment": "dot"},
      {"name": "fx", "bone": "c"}
    ],
    "skins": [
      {"name": "default", "attachments": {"fx": ["flash"]}},
      {"name": "big", "attachments": {"sa": [{"name": "box", "attachment": "alt"}]}}
    ],
    "animations": [
      {"name": "SpinA", "duration": 1, "bones": [{"bone": "a", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 100}]}]},
      {"name": "SpinB", "duration": 1, "bones": [{"bone": "b", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": -100}]}]},
      {"name": "MoveA", "duration": 2, "bones": [{"bone": "a", "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 4, "y": 0}]}]},
      {"name": "Both", "duration": 1, "bones": [
        {"bone": "a", "rotate": [{"time": 0, "value": 50}]},
        {"bone": "b", "rotate": [{"time": 0, "value": 20}]}
      ]},
      {"name": "Ticks", "duration": 1, "events": [{"time": 0.25, "name": "A", "int": 1}, {"time": 0.75, "name": "B", "int": 2}]},
      {"name": "Flash", "duration": 1, "slots": [{"slot": "fx", "attachment": [{"time": 0.2, "name": "flash"}, {"time": 0.6, "name": null}]}]},
      {"name": "Short", "duration": 0.5, "bones": [{"bone": "a", "rotate": [{"time": 0, "value": 10}]}]}
    ],
    "mixes": [{"from": "SpinA", "to": "SpinB", "duration": 0.4}]
  })");
}

inline std::shared_ptr<const eng::SkeletonData> Rig() {
  static std::shared_ptr<const eng::SkeletonData> rig = eng::SkeletonData::LoadFromJson(RigJson(), "Rig");
  return rig;
}

// A skeleton and a state of the small rig, stepped by hand.
struct Posed {
  Posed() : skeleton(Rig()), state(Rig()) {}
  void Step(float dt) {
    state.Update(dt);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  }
  void Steps(float dt, int n) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  float Rot(const char* bone) { return skeleton.FindBone(bone)->rotation; }
  eng::Skeleton skeleton;
  eng::AnimationState state;
};

// A folder of its own for the running test (ctest runs test cases side by side).
inline std::filesystem::path ScratchFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         ("siegeline-anim-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
          std::to_string(static_cast<long>(::getpid())));
}

// A fresh world per test, clocks at 1000 s.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(12345, 1000.0);
    eng::World::Get().set_rethrowHookExceptions(true);
  }
  void TearDown() override {
    eng::World::Get().set_rethrowHookExceptions(false);
    eng::World::Get().Clear();
  }
  static void Frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) eng::Engine::Frame(dt);
  }
};

}  // namespace anim_test
