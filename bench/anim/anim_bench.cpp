// Animation cost of a crowded battle: 500 skeletons of 20 bones, a body animation on track 0
// and an arms layer on track 1, advanced, posed and transformed every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace {

// The benchmark labels below repeat these counts as plain text, so a change here has to be carried
// into those strings.
constexpr int kSkeletons = 500;
constexpr int kBones = 20;
constexpr float kFrame = 1.f / 60;

// A chain-and-limbs rig of kBones bones with a slot each, a run (every bone rotates, the hip
// bobs, two step events), an attack and an arms-only layer.
std::shared_ptr<const eng::SkeletonData> BenchRig() {
  using nlohmann::json;
  // The root stands outside the loop: it gets no parent, slot or keys, so the rig has 20 bones but
  // 19 slots.
  json bones = json::array({json{{"name", "b0"}}});
  json slots = json::array();
  json runBones = json::array(), attackBones = json::array(), armBones = json::array();
  for (int i = 1; i < kBones; ++i) {
    std::string name = "b" + std::to_string(i);
    // b0 to b3 form a chain and the later bones hang from b1, b2 or b3: bone 4 gets 1 + 4 % 3 = 2,
    // bone 6 gets 1. A parent thus has a lower number than its child and is already in the list.
    int parent = i < 4 ? i - 1 : 1 + (i % 3);
    bones.push_back({{"name", name}, {"parent", "b" + std::to_string(parent)}, {"x", 0.1 * (i % 5)}, {"y", 0.2}, {"length", 0.3}});
    slots.push_back({{"name", "s" + std::to_string(i)}, {"bone", name}, {"attachment", "part"}});
    json rot = json::array();
    // Five keys from 0 to 0.8 s; for bone 3 they are -13, 13, -13, 13, -13. First and last match,
    // so the looped run does not jump at its seam.
    for (int k = 0; k <= 4; ++k) rot.push_back({{"time", 0.2 * k}, {"value", (k % 2 ? 1 : -1) * (10 + i)}});
    runBones.push_back({{"bone", name}, {"rotate", rot}});
    attackBones.push_back({{"bone", name}, {"rotate", json::array({{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 40}}, {{"time", 1.0}, {"value", 0}}})}});
    // Bones 4, 8, 12 and 16 reuse the run keys pushed in this same pass, so this has to stay after
    // that push.
    if (i % 4 == 0) armBones.push_back(runBones.back());
  }
  runBones.push_back({{"bone", "b1"}, {"translate", json::array({{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 0.4}, {"x", 0}, {"y", 0.05}}, {{"time", 0.8}, {"x", 0}, {"y", 0}}})}});
  json root = {
      {"bones", bones},
      {"attachments", json::array({{{"name", "part"}, {"kind", "region"}, {"width", 0.1}, {"height", 0.3}}})},
      {"slots", slots},
      {"animations", json::array({
          {{"name", "Run"}, {"duration", 0.8}, {"bones", runBones},
           {"events", json::array({{{"time", 0.2}, {"name", "Sound"}, {"string", "Step"}}, {{"time", 0.6}, {"name", "Sound"}, {"string", "Step"}}})}},
          {{"name", "Attack"}, {"duration", 1.0}, {"bones", attackBones}, {"events", json::array({{{"time", 0.6}, {"name", "Hit"}}})}},
          {{"name", "Arms"}, {"duration", 0.8}, {"bones", armBones}},
      })},
      {"defaultMix", 0.1},
  };
  return eng::SkeletonData::LoadFromJson(root, "BenchRig");
}

// The runtime alone: update, apply and world transforms of every skeleton.
void BM_AnimateSkeletons(benchmark::State& st) {
  auto data = BenchRig();
  std::vector<std::unique_ptr<eng::Skeleton>> skeletons;
  std::vector<std::unique_ptr<eng::AnimationState>> states;
  long events = 0;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.push_back(std::make_unique<eng::Skeleton>(data));
    states.push_back(std::make_unique<eng::AnimationState>(data));
    states.back()->AddEventListener([&events](eng::TrackEntry*, const eng::AnimationEvent&) { ++events; });
    // Every third skeleton attacks. Start offsets go from 0 to 0.79 s, within the 0.8 s run, so
    // the crowd does not pose and fire its events in step; skeleton 85 starts at 0.05 s.
    states.back()->SetAnimation(0, i % 3 ? "Run" : "Attack", true)->set_trackTime(0.01f * (i % 80));
    states.back()->SetAnimation(1, "Arms", true);
  }
  for (auto _ : st) {
    for (int i = 0; i < kSkeletons; ++i) {
      // The order matters: Update moves the track times on, Apply writes the pose for those times
      // into the skeleton, and the world transforms are computed from that pose.
      states[static_cast<size_t>(i)]->Update(kFrame);
      states[static_cast<size_t>(i)]->Apply(*skeletons[static_cast<size_t>(i)]);
      skeletons[static_cast<size_t>(i)]->UpdateWorldTransform();
    }
  }
  benchmark::DoNotOptimize(events);
  st.SetLabel("time = one frame of 500 skeletons x 20 bones, 2 tracks (goal < 2 ms)");
  st.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimateSkeletons)->Unit(benchmark::kMillisecond);

// The same crowd as SkeletonAnimation components, through the Animation phase of the frame.
void BM_AnimationPhase(benchmark::State& st) {
  eng::Engine::Reset(7, 1000.0);
  eng::InstallAnimation();
  eng::SkeletonData::Register(BenchRig());
  for (int i = 0; i < kSkeletons; ++i) {
    auto* go = eng::GameObject::Create("Unit");
    auto* sa = go->AddComponent<eng::SkeletonAnimation>();
    sa->set_initialAnimation(i % 3 ? "Run" : "Attack");
    sa->set_loop(true);
    // The rig was registered before this name refers to it, and the name is set before state() is
    // used for the arms layer.
    sa->set_skeletonDataName("BenchRig");
    sa->state()->SetAnimation(1, "Arms", true);
  }
  // One whole frame runs untimed, so first-frame work such as Start stays out of the measurement;
  // the loop then times the animation phase alone.
  eng::Engine::Frame(kFrame);
  for (auto _ : st) eng::AnimatedComponent::AdvanceAll();
  st.SetLabel("time = one Animation phase of 500 components (goal < 2 ms)");
  st.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
  eng::World::Get().Clear();
}
BENCHMARK(BM_AnimationPhase)->Unit(benchmark::kMillisecond);

}  // namespace
