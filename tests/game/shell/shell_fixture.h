#pragma once
// Shared set-up of the shell tests: a fresh world at 1000 s, the modules the shell needs,
// and a log sink that keeps error messages so a test can see that a failure was reported.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/anim/install_animation.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/render/render_components.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/core/register_components.h"
#include "game/shell/loading_screen.h"
#include "game/shell/loom.h"
#include "game/persistence/register_persistence_components.h"
#include "game/shell/register_shell_components.h"

namespace game::testing {

class ErrorLog : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  bool Contains(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level >= spdlog::level::err) errors_.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  std::vector<std::string> errors_;
};

class ShellTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60;

  void SetUp() override {
    eng::RegisterRenderComponents();
    eng::RegisterUiComponents();
    eng::RegisterAnimComponents();  // the main menu's start-up view animates
    RegisterCoreComponents();  // the main menu starts the sound manager from its template
    RegisterShellComponents();
    // The menu scenes carry the components of the libraries whose screens they are.
    RegisterPersistenceComponents();
    eng::Application::ResetForTest();
    eng::Engine::Reset(20240611, 1000.0);
    eng::Resources::Install();
    eng::SceneManager::Install();
    eng::SceneManager::Reset();
    Loom::ResetState();
    LoadingScreen::ResetState();
    log_ = std::make_shared<ErrorLog>();
    spdlog::default_logger()->sinks().push_back(log_);
  }

  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(log_));
    Loom::ResetState();
    LoadingScreen::ResetState();
    eng::SceneManager::Reset();
    eng::World::Get().Clear();
  }

  static void Step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(dt);
  }

  std::shared_ptr<ErrorLog> log_;
};

}  // namespace game::testing
