// Components run in creation order, and a seeded run replays exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAreArray;

// Writes its label in every per-frame hook.
class OrderProbe : public Component {
 public:
  ENG_COMPONENT(OrderProbe)
  OrderProbe() = default;
  // The output vector belongs to the fixture, and all probes share it, so its order is the order
  // in which the hooks ran.
  OrderProbe(std::vector<std::string>* out, std::string label) : out_(out), label_(std::move(label)) {}
  void FixedUpdate() override { out_->push_back("F" + label_); }
  void Update() override { out_->push_back("U" + label_); }
  void LateUpdate() override { out_->push_back("L" + label_); }

 private:
  std::vector<std::string>* out_ = nullptr;
  std::string label_;
};

class DeterminismTest : public CoreTest {
 protected:
  GameObject* Probe(const std::string& label, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(label, parent);
    go->AddComponent<OrderProbe>(&order, label);
    return go;
  }
  // One frame with a fixed step; the labels of each phase.
  std::vector<std::string> Frame() {
    order.clear();
    // A step of 0.02 s makes FixedUpdate run once, so each phase appears once per probe.
    Engine::Frame(0.02f);
    return order;
  }
  std::vector<std::string> order;
};

TEST_F(DeterminismTest, ComponentsRunInCreationOrderWhateverTheHierarchy) {
  GameObject* one = Probe("1");
  Probe("2");
  GameObject* three = Probe("3", one);
  GameObject* four = Probe("4");
  Probe("5", three);
  // Hierarchy and sibling order do not matter.
  four->transform()->SetParent(three->transform());
  four->transform()->SetAsFirstSibling();
  // Has to come before the next line: 3 was created under 1, so 1 can only go under 3 once 3 has
  // left it.
  three->transform()->SetParent(nullptr);
  one->transform()->SetParent(three->transform());
  EXPECT_THAT(Frame(), ElementsAreArray({"F1", "F2", "F3", "F4", "F5", "U1", "U2", "U3", "U4", "U5", "L1", "L2", "L3",
                                         "L4", "L5"}));
}

TEST_F(DeterminismTest, RemovingAndAddingKeepsTheOrderOfTheRest) {
  std::vector<GameObject*> objs;
  for (int i = 1; i <= 6; ++i) objs.push_back(Probe(std::to_string(i)));
  Frame();
  Destroy(objs[1]);
  DestroyImmediate(objs[3]);
  // Disabled, not removed: the probe falls silent but keeps its place in the order.
  objs[4]->GetComponent<OrderProbe>()->set_enabled(false);
  Instantiate(objs[0]);  // a copy runs after everything made before it
  Probe("7");
  std::vector<std::string> updates;
  for (auto& e : Frame())
    if (e[0] == 'U') updates.push_back(e);
  // 2 still runs because Destroy lets it finish this frame, while 4 is gone at once. The second
  // "U1" is the copy, which carries the label of its source.
  EXPECT_THAT(updates, ElementsAreArray({"U1", "U2", "U3", "U6", "U1", "U7"}));
  updates.clear();
  for (auto& e : Frame())
    if (e[0] == 'U') updates.push_back(e);
  EXPECT_THAT(updates, ElementsAreArray({"U1", "U3", "U6", "U1", "U7"}));
  objs[4]->GetComponent<OrderProbe>()->set_enabled(true);
  updates.clear();
  for (auto& e : Frame())
    if (e[0] == 'U') updates.push_back(e);
  // Enabled again, 5 returns to its old place between 3 and 6 instead of joining the end.
  EXPECT_THAT(updates, ElementsAreArray({"U1", "U3", "U5", "U6", "U1", "U7"}));
}

// A small battle of wanderers: random moves, random spawns and deaths, delayed turns and
// coroutines, all drawing from the one generator.
class Wanderer : public Component {
 public:
  ENG_COMPONENT(Wanderer)
  Ref<GameObject> prefab;
  Vector2 velocity;
  int turns = 0;
  // Copies made by Instantiate share this pointer, so all wanderers of a run write into one list
  // in the order things happen.
  std::vector<std::string>* events = nullptr;

  void Start() override {
    velocity = Random::insideUnitCircle() * 2.f;
    InvokeRepeating([this] { Turn(); }, Random::Range(0.05f, 0.5f), Random::Range(0.2f, 0.6f));
    StartCoroutine(Pause(this));
  }
  void FixedUpdate() override { transform()->Translate(Vector3(velocity * Time::deltaTime())); }
  void Update() override {
    // The random draw stands on the left of the &&, so it is made at every update, however many
    // objects are alive. The limit keeps the population from growing without end.
    if (Random::Value() < 0.02f && World::Get().liveObjectCount() < 40) {
      Vector3 at = transform()->position() + Vector3(Random::insideUnitCircle());
      GameObject* child = Instantiate(prefab.get(), at, Random::Range(0.f, 360.f));
      // Logs the distance between the two ids rather than the id itself, so two runs can be
      // compared even if their ids start at different numbers.
      events->push_back("spawn " + std::to_string(child->GetInstanceID() - gameObject()->GetInstanceID()));
    }
    if (Random::Value() < 0.004f) {
      events->push_back("die at " + std::to_string(Time::frameCount()));
      Destroy(gameObject());
    }
  }

 private:
  // A quarter turn with a random change of speed: (1, 0) becomes (0, 1) times 0.5 to 1.5.
  void Turn() {
    ++turns;
    velocity = Vector2(-velocity.y, velocity.x) * Random::Range(0.5f, 1.5f);
  }
  // Has no end of its own and reads self after every wait, so it relies on being stopped together
  // with its object.
  static Coroutine Pause(Wanderer* self) {
    for (;;) {
      co_await WaitForSeconds(Random::Range(0.1f, 1.f));
      Vector2 keep = self->velocity;
      self->velocity = {0, 0};
      // Draws a number at each check, so the length of the pause also changes what the other
      // wanderers draw next. Turns come at least 0.2 s apart, about 50 in a 10 s run, so the
      // second condition does not decide here.
      co_await WaitUntil([self] { return Random::Value() < 0.3f || self->turns > 1000; });
      // A Turn during the pause only rotates a zero vector, so the saved velocity brings the
      // movement back.
      self->velocity = keep;
    }
  }
};

struct RunResult {
  std::string state;
  std::vector<std::string> events;
  size_t alive = 0;
  int spawns = 0, deaths = 0;
};

// Plays 600 frames, 10 s of game time, from a reset engine and describes the outcome as text, so
// that two runs can be compared as strings.
RunResult Simulate(uint64_t seed) {
  Engine::Reset(seed, 1000.0);
  RunResult r;
  GameObject* prefab = GameObject::CreateAsset("W");
  auto* w = prefab->AddComponent<Wanderer>();
  w->prefab = prefab;
  w->events = &r.events;
  for (int i = 0; i < 6; ++i) Instantiate(prefab, Vector3(static_cast<float>(i), 0, 0));
  for (int f = 0; f < 600; ++f) Engine::Frame(1.f / 60.f);
  for (auto& go : World::Get().objects()) {
    // Objects marked as destroyed can still be in the list.
    if (go->destroyed()) continue;
    auto* c = go->GetComponent<Wanderer>();
    Vector3 p = go->transform()->position();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %.5f %.5f %.5f %.5f %d\n", go->name().c_str(), p.x, p.y, c->velocity.x,
                  c->velocity.y, c->turns);
    r.state += buf;
  }
  r.alive = World::Get().liveObjectCount();
  // Wanderers write two kinds of event, "spawn" and "die", so whatever does not start with "spawn"
  // counts as a death.
  for (auto& e : r.events) (e.rfind("spawn", 0) == 0 ? r.spawns : r.deaths)++;
  // The wanderers hold a pointer into r.events, so the world is emptied before r leaves this
  // function.
  World::Get().Clear();
  return r;
}

TEST_F(DeterminismTest, ASeededRunReplaysExactly) {
  for (uint64_t seed : {7ULL, 8ULL, 123456789ULL}) {
    SCOPED_TRACE(seed);
    RunResult a = Simulate(seed);
    RunResult b = Simulate(seed);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.events, b.events);
    // The run did something worth replaying.
    EXPECT_GT(a.spawns, 0);
    EXPECT_GT(a.deaths, 0);
    EXPECT_GT(a.alive, 0u);
  }
  // Guards against a simulation that ignores its seed, which would pass the comparisons above.
  EXPECT_NE(Simulate(7).state, Simulate(8).state);
}

}  // namespace
}  // namespace eng::testing
