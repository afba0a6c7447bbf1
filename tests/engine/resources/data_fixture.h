/*
 * Gives each test a data root of its own and a Probe component whose fields and hook counters show
 * what the loader did. SetUp points the engine at an empty folder before it resets the engine and
 * installs resources and scenes. Tests then add files through Write, and TearDown clears the world
 * before the folder goes.
 */
#pragma once
// A throw-away data folder with files written by the test, and a fresh world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_reader.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace testdata {

// A component with one field of each kind the loader handles, and a reference.
class Probe : public eng::Component {
 public:
  ENG_COMPONENT(Probe)
  float health = 1;
  int count = 0;
  std::string label;
  eng::Ref<eng::GameObject> target;
  eng::Ref<eng::GameObject> asset;
  // The counters are shared by all Probe objects, copies included, so SetUp has to zero them for
  // each test.
  static inline int awakes = 0;
  static inline int destroys = 0;
  // In the data, a reference is either a child path such as Body/Hit or, after an @, a resource
  // path such as @Prefab/Arrow.
  void ReadFields(eng::FieldReader& r) override {
    r.Read("health", health);
    r.Read("count", count);
    r.Read("label", label);
    r.ReadRef("target", target);
    r.ReadRef("asset", asset);
  }
  void Awake() override { ++awakes; }
  void OnDestroy() override { ++destroys; }
};

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("siegeline-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    eng::SetDataRoot(root_);
    eng::ComponentRegistry::Register<Probe>("Probe");
    eng::Engine::Reset(7, 1000.0);
    eng::SceneManager::Reset();
    eng::Resources::Install();
    eng::SceneManager::Install();
    Probe::awakes = Probe::destroys = 0;
  }
  void TearDown() override {
    eng::World::Get().Clear();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    // Follows each write, so a test can add or replace files between two loads.
    eng::Resources::Refresh();
  }
  std::filesystem::path root_;
};

}  // namespace testdata
