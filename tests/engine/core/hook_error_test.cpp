// An exception inside a hook is logged with the component type and the object, counted, and
// the frame goes on.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

// Throws from one chosen hook at a time and checks that the rest of the world carries on. Thrower
// passes every hook through Hit, which counts the call and then throws if the hook is the one
// named at construction. The tests compare those counts, the world's error count and the captured
// log. A Recorder on a second object shows whether others still get their frames. The fixture
// turns rethrowing off; only the last test turns it on again.
class Thrower : public Component {
 public:
  ENG_COMPONENT(Thrower)
  Thrower() = default;
  explicit Thrower(std::string hook) : hook_(std::move(hook)) {}

  void Awake() override { Hit("Awake"); }
  void OnEnable() override { Hit("OnEnable"); }
  // The Invoke and the coroutine are set up before Hit, which may throw. The other way round, a
  // throwing Start would leave both unscheduled and the call counts would differ from the
  // baseline.
  void Start() override {
    Invoke([this] { Hit("Invoke"); }, 0);
    StartCoroutine(Body(this));
    Hit("Start");
  }
  void FixedUpdate() override { Hit("FixedUpdate"); }
  void Update() override { Hit("Update"); }
  void LateUpdate() override { Hit("LateUpdate"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }
  void OnApplicationQuit() override { Hit("OnApplicationQuit"); }
  bool HandleMessage(std::string_view method, const std::string&) override {
    Hit("message");
    return method == "Ping";
  }

  std::map<std::string, int> calls;

 private:
  static Coroutine Body(Thrower* self) {
    co_await NextFrame();
    self->Hit("coroutine");
  }
  // Counts before throwing, so a hook that throws is counted like one that returns.
  void Hit(const std::string& hook) {
    ++calls[hook];
    if (hook == hook_) throw std::runtime_error("boom in " + hook);
  }
  std::string hook_;
};

class HookErrorTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Tests that call Engine::Reset afterwards do not repeat this, so they rely on the setting
    // outliving the reset.
    World::Get().set_rethrowHookExceptions(false);
  }
};

TEST_F(HookErrorTest, EachHookIsGuarded) {
  struct Case {
    const char* hook;
    int throws;  // over the scripted run below
  };
  // Three frames give three updates. OnEnable runs at creation and when the object is switched
  // back on; OnDisable runs when it is switched off and again when it is destroyed.
  const Case cases[] = {
      {"Awake", 1},      {"OnEnable", 2},  {"Start", 1},     {"FixedUpdate", 3},       {"Update", 3},
      {"LateUpdate", 3}, {"OnDisable", 2}, {"OnDestroy", 1}, {"OnApplicationQuit", 1}, {"Invoke", 1},
      {"coroutine", 1},  {"message", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    // Starts each case from an error count of zero.
    Engine::Reset(1234, 1000.0);
    LogCapture logs;
    GameObject* boom = GameObject::Create("Boom");
    boom->AddComponent<Thrower>(c.hook);
    auto* calm = GameObject::Create("Calm")->AddComponent<Recorder>();

    Frames(2, 0.025f);  // a fixed step in each frame
    World::Get().SendMessageTo("Boom", "Ping", "");
    Engine::Quit();
    boom->SetActive(false);
    boom->SetActive(true);
    // Destroy takes effect at the end of the frame, so the frame below still gives Boom its third
    // update before the final OnDisable and OnDestroy.
    Destroy(boom);
    Frames(1, 0.025f);

    EXPECT_EQ(World::Get().errorCount(), c.throws);
    // One log entry for each throw, naming the component type, the hook and the object.
    EXPECT_EQ(logs.Errors({"Thrower", c.hook, "Boom", "boom in"}), c.throws);
    // The bystander's frames went on as usual.
    EXPECT_EQ(calm->updates, 3);
    EXPECT_EQ(calm->fixedUpdates, 3);
  }
}

TEST_F(HookErrorTest, ThrowingHooksDoNotChangeWhatRuns) {
  std::map<std::string, int> baseline;
  // The empty name matches no hook, so that run never throws. It has to come first because it sets
  // the baseline for the others.
  for (const char* hook : {"", "Update", "Start", "Awake", "coroutine"}) {
    SCOPED_TRACE(hook);
    Engine::Reset(1234, 1000.0);
    auto* t = GameObject::Create("Boom")->AddComponent<Thrower>(hook);
    Frames(3, 0.025f);
    if (*hook == 0) {
      baseline = t->calls;
    } else {
      EXPECT_EQ(t->calls, baseline);
    }
  }
  // Guards against a baseline that matches only because nothing ran.
  EXPECT_EQ(baseline["Update"], 3);
  EXPECT_EQ(baseline["coroutine"], 1);
}

Coroutine FailingChild(HookLog* log) {
  co_await NextFrame();
  log->push_back("child fails");
  throw std::runtime_error("child broke");
}

Coroutine ParentOfFailing(HookLog* log) {
  log->push_back("parent begins");
  co_await FailingChild(log);
  log->push_back("parent goes on");
}

// The child's exception passes through the waiting parent, so "parent goes on" is never logged.
// Two coroutines end but only one error is counted, and the host keeps updating.
TEST_F(HookErrorTest, AFailingNestedCoroutineEndsTheWholeChainOnce) {
  LogCapture logs;
  auto* r = GameObject::Create("Host")->AddComponent<Recorder>();
  r->StartCoroutine(ParentOfFailing(&log));
  Frames(5);
  EXPECT_THAT(log, ::testing::ElementsAre("parent begins", "child fails"));
  EXPECT_EQ(World::Get().errorCount(), 1);
  EXPECT_EQ(logs.Errors({"Recorder", "coroutine", "Host", "child broke"}), 1);
  EXPECT_EQ(r->updates, 5);
}

TEST_F(HookErrorTest, TheCountKeepsGrowingUntilReset) {
  GameObject::Create("Boom")->AddComponent<Thrower>("Update");
  Frames(5);
  EXPECT_EQ(World::Get().errorCount(), 5);
  World::Get().ResetErrorCount();
  Frames(2);
  EXPECT_EQ(World::Get().errorCount(), 2);
}

TEST_F(HookErrorTest, RethrowModeLetsTheExceptionOutAndTheWorldStaysUsable) {
  World::Get().set_rethrowHookExceptions(true);
  auto* t = GameObject::Create("Boom")->AddComponent<Thrower>("Update");
  auto* calm = GameObject::Create("Calm")->AddComponent<Recorder>();
  EXPECT_THROW(Engine::Frame(kFrame), std::runtime_error);
  EXPECT_EQ(World::Get().errorCount(), 0);
  // Without this the frames below would throw again.
  DestroyImmediate(t);
  Frames(2);
  // Only the two later frames count: the exception left the first one before Calm had its turn.
  EXPECT_EQ(calm->updates, 2);
  EXPECT_FALSE(World::Get().iterating());
}

}  // namespace
}  // namespace eng::testing
