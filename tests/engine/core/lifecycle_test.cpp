// Hook order across creation, activation changes, enabling and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAreArray;

// P with child C, each with a recorder; Q is an inactive root without one.
struct Tree {
  GameObject* p;
  GameObject* c;
  GameObject* q;
  Recorder* pr() const { return p->GetComponent<Recorder>(); }
  Recorder* cr() const { return c->GetComponent<Recorder>(); }
};

struct ActivationCase {
  const char* name;
  bool parentStartsActive;
  // The action gets the log as well, so a case can push "--" between two steps and pin down on
  // which side of it a hook ran.
  std::function<void(Tree&, HookLog&)> act;
  HookLog expected;
};

class ActivationOrderTest : public CoreTest {
 protected:
  // The order matters: P gets its active state before its recorder is added, so with false no hook
  // has run when Build returns, and C, created under P, sleeps with it. With true, the Awake and
  // OnEnable of both are in the log, so a caller that wants only later hooks must clear it.
  Tree Build(bool parentActive) {
    Tree t;
    t.q = GameObject::Create("Q");
    t.q->SetActive(false);
    t.p = GameObject::Create("P");
    t.p->SetActive(parentActive);
    t.p->AddComponent<Recorder>(&log, "P");
    t.c = Recorded("C", t.p);
    return t;
  }
};

TEST_F(ActivationOrderTest, CreationWakesActiveObjectsAtOnceAndInactiveOnesNotAtAll) {
  Build(true);
  EXPECT_THAT(log, ElementsAreArray(HookLog{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  log.clear();
  Build(false);
  // log.front() is evaluated only if the check fails, and then the log has an entry, so it is
  // never called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ActivationOrderTest, HooksFollowEveryEffectiveChange) {
  const std::vector<ActivationCase> cases = {
      {"deactivating the parent disables the whole tree", true,
       [](Tree& t, HookLog&) { t.p->SetActive(false); },
       {"P.OnDisable", "C.OnDisable"}},
      {"deactivating twice disables once", true,
       [](Tree& t, HookLog&) {
         t.p->SetActive(false);
         t.p->SetActive(false);
       },
       {"P.OnDisable", "C.OnDisable"}},
      {"reactivating enables again without a second Awake", true,
       [](Tree& t, HookLog&) {
         t.p->SetActive(false);
         t.p->SetActive(true);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
      {"an inactive child ignores its parent's toggles", true,
       [](Tree& t, HookLog&) {
         // C is off by its own flag, which is kept apart from the parent's state, so turning P
         // back on brings only P's hooks.
         t.c->SetActive(false);
         t.p->SetActive(false);
         t.p->SetActive(true);
       },
       {"C.OnDisable", "P.OnDisable", "P.OnEnable"}},
      {"a child toggled under an inactive parent waits for the parent", true,
       [](Tree& t, HookLog&) {
         t.p->SetActive(false);
         // With P off, C's own flag changes nothing in effect. It ends up on, so C is enabled
         // together with P and not at either of these two calls.
         t.c->SetActive(false);
         t.c->SetActive(true);
         t.p->SetActive(true);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
      {"disabling and enabling a component", true,
       [](Tree& t, HookLog&) {
         t.cr()->set_enabled(false);
         t.cr()->set_enabled(true);
       },
       {"C.OnDisable", "C.OnEnable"}},
      {"setting enabled to its current value calls nothing", true,
       [](Tree& t, HookLog&) { t.cr()->set_enabled(true); },
       {}},
      {"a disabled component stays quiet through object toggles", true,
       [](Tree& t, HookLog&) {
         t.cr()->set_enabled(false);
         t.p->SetActive(false);
         t.p->SetActive(true);
       },
       {"C.OnDisable", "P.OnDisable", "P.OnEnable"}},
      {"a component re-enabled while its object is inactive waits for activation", true,
       [](Tree& t, HookLog&) {
         t.p->SetActive(false);
         t.cr()->set_enabled(false);
         t.cr()->set_enabled(true);
         t.p->SetActive(true);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
      {"reparenting under an inactive object and back", true,
       [](Tree& t, HookLog&) {
         // Q is inactive, so moving C below it has the effect of switching C off, and moving it
         // back switches it on. P itself doesn't change, so it logs nothing.
         t.c->transform()->SetParent(t.q->transform());
         t.c->transform()->SetParent(t.p->transform());
       },
       {"C.OnDisable", "C.OnEnable"}},
      {"Destroy waits for the end of the frame", true,
       [](Tree& t, HookLog& log) {
         // Destroy only books the object, so the marker comes first. The tree has never run a
         // frame, so it still gets its Start in this one before it is torn down. In the teardown
         // both OnDisable hooks come before the first OnDestroy.
         Destroy(t.p);
         log.push_back("--");
         Frames(1);
       },
       {"--", "P.Start", "C.Start", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
      {"DestroyImmediate runs at once", true,
       [](Tree& t, HookLog& log) {
         DestroyImmediate(t.p);
         log.push_back("--");
       },
       {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy", "--"}},
      {"destroying a child leaves the parent alone", true,
       [](Tree& t, HookLog&) { DestroyImmediate(t.c); },
       {"C.OnDisable", "C.OnDestroy"}},
      {"destroying an object that was disabled before skips OnDisable", true,
       [](Tree& t, HookLog&) {
         t.p->SetActive(false);
         DestroyImmediate(t.p);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
      {"destroying a component alone", true,
       [](Tree& t, HookLog&) { DestroyImmediate(t.cr()); },
       {"C.OnDisable", "C.OnDestroy"}},
      {"destroying a disabled component", true,
       [](Tree& t, HookLog&) {
         t.cr()->set_enabled(false);
         DestroyImmediate(t.cr());
       },
       {"C.OnDisable", "C.OnDestroy"}},
      {"destroying a component twice", true,
       [](Tree& t, HookLog&) {
         // The pointer is kept so that the same component goes into all three calls. The first one
         // logs both hooks, and the other two must add nothing.
         Recorder* r = t.cr();
         DestroyImmediate(r);
         DestroyImmediate(r);
         Destroy(r);
       },
       {"C.OnDisable", "C.OnDestroy"}},
      {"first activation wakes the tree", false,
       [](Tree& t, HookLog&) { t.p->SetActive(true); },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
      {"a never active object is destroyed without hooks", false,
       [](Tree& t, HookLog&) { DestroyImmediate(t.p); },
       {}},
      {"a disabled component wakes without OnEnable", false,
       [](Tree& t, HookLog&) {
         // Awake depends on the object becoming active, OnEnable also on the component's own
         // switch, so P wakes but isn't enabled, while C gets both.
         t.pr()->set_enabled(false);
         t.p->SetActive(true);
       },
       {"P.Awake", "C.Awake", "C.OnEnable"}},
      {"a component enabled after waking disabled", false,
       [](Tree& t, HookLog&) {
         t.pr()->set_enabled(false);
         t.p->SetActive(true);
         t.pr()->set_enabled(true);
       },
       {"P.Awake", "C.Awake", "C.OnEnable", "P.OnEnable"}},
      {"an inactive child wakes on its own activation", false,
       [](Tree& t, HookLog& log) {
         t.c->SetActive(false);
         t.p->SetActive(true);
         log.push_back("--");
         t.c->SetActive(true);
       },
       {"P.Awake", "P.OnEnable", "--", "C.Awake", "C.OnEnable"}},
      {"moving a child out of the inactive parent wakes it", false,
       [](Tree& t, HookLog&) { t.c->transform()->SetParent(nullptr); },
       {"C.Awake", "C.OnEnable"}},
      {"a woken then deactivated object is destroyed with OnDestroy only", false,
       [](Tree& t, HookLog& log) {
         // Having been awake is what earns a component its OnDestroy: the never active tree above
         // gets none, while this one does although it is inactive when destroyed.
         t.p->SetActive(true);
         t.p->SetActive(false);
         log.push_back("--");
         DestroyImmediate(t.p);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable", "--", "P.OnDestroy",
        "C.OnDestroy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's tree goes first. The log is emptied only after Build, so hooks from
    // clearing the world and from creating the new tree stay out of the comparison.
    World::Get().Clear();
    Tree t = Build(c.parentStartsActive);
    log.clear();
    c.act(t, log);
    EXPECT_THAT(log, ElementsAreArray(c.expected));
  }
}

// ---- Start ---------------------------------------------------------------------------------

using StartTest = CoreTest;

TEST_F(StartTest, StartRunsOnceBeforeTheFirstUpdateOrFixedUpdate) {
  struct Case {
    const char* name;
    float firstDt;
    HookLog firstFrame;
  };
  const Case cases[] = {
      {"short first frame: no fixed step", kFrame, {"A.Start", "A.Update", "A.LateUpdate"}},
      {"long first frame: fixed steps come first", 0.05f,
       {"A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Clear();
    Recorded("A", nullptr, true);
    log.clear();
    // A frame of 0.05 s holds two fixed steps and one of 1/60 s holds none, which fits a step of
    // 0.02 s. Start must come before whichever hook is first.
    Engine::Frame(c.firstDt);
    EXPECT_THAT(log, ElementsAreArray(c.firstFrame));
    log.clear();
    Frames(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Update"), 10);
  }
}

TEST_F(StartTest, AllObjectsCreatedTogetherAwakeBeforeAnyStarts) {
  Recorded("A");
  Recorded("B");
  Frames(1);
  EXPECT_THAT(log, ElementsAreArray(HookLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start"}));
}

TEST_F(StartTest, ReactivationDoesNotStartAgain) {
  GameObject* a = Recorded("A");
  Frames(1);
  a->SetActive(false);
  Frames(3);
  a->SetActive(true);
  Frames(3);
  // The log is never cleared here, so it covers the whole life of A. The updates are one before
  // the pause, none during its three frames and three after it: 4.
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.Start"), 1);
  EXPECT_EQ(a->GetComponent<Recorder>()->updates, 4);
}

TEST_F(StartTest, StartWaitsWhileTheComponentIsDisabledOrTheObjectInactive) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> hold;
    std::function<void(GameObject*)> release;
  };
  const Case cases[] = {
      {"component disabled", [](GameObject* g) { g->GetComponent<Recorder>()->set_enabled(false); },
       [](GameObject* g) { g->GetComponent<Recorder>()->set_enabled(true); }},
      {"object inactive", [](GameObject* g) { g->SetActive(false); }, [](GameObject* g) { g->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Clear();
    log.clear();
    GameObject* a = Recorded("A", nullptr, true);
    c.hold(a);
    Frames(5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Update"), 0);
    c.release(a);
    // Cleared after the release, so its OnEnable is gone and Start must be the first entry. One
    // Start and two updates in two frames show that the held frames are neither caught up nor cost
    // an Update.
    log.clear();
    Frames(2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "A.Start");
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Start"), 1);
    EXPECT_EQ(a->GetComponent<Recorder>()->updates, 2);
  }
}

// Creates an object from one of its hooks.
class Spawner : public Component {
 public:
  ENG_COMPONENT(Spawner)
  Spawner() = default;
  Spawner(HookLog* log, bool inFixed) : log_(log), inFixed_(inFixed) {}
  void Update() override {
    if (!inFixed_) Spawn("Update");
  }
  void FixedUpdate() override {
    if (inFixed_) Spawn("FixedUpdate");
  }
  GameObject* spawned = nullptr;

 private:
  void Spawn(const char* where) {
    if (spawned) return;
    // The two markers enclose the creation, so the log proves that Awake and OnEnable run inside
    // AddComponent and not later.
    log_->push_back(std::string("spawn in ") + where);
    spawned = GameObject::Create("S");
    spawned->AddComponent<Recorder>(log_, "S", true);
    log_->push_back("spawned");
  }
  HookLog* log_ = nullptr;
  bool inFixed_ = false;
};

TEST_F(StartTest, ObjectsCreatedDuringAFrameWakeAtOnceAndStartBeforeTheirFirstUpdate) {
  struct Case {
    const char* name;
    bool inFixed;
    HookLog expected;  // the frame of the creation and the next one
  };
  const Case cases[] = {
      {"created in Update: updates from the next frame on", false,
       {"spawn in Update", "S.Awake", "S.OnEnable", "spawned", "S.Start", "S.LateUpdate", "|", "S.Update",
        "S.LateUpdate"}},
      {"created in FixedUpdate: starts and updates in the same frame", true,
       {"spawn in FixedUpdate", "S.Awake", "S.OnEnable", "spawned", "S.Start", "S.Update", "S.LateUpdate", "|",
        "S.Update", "S.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Clear();
    // Time starts afresh for each case. Fixed time left over from the case before could otherwise
    // add a step and change the expected order.
    Engine::Reset(1234, 1000.0);
    auto* sp = GameObject::Create("Spawner")->AddComponent<Spawner>(&log, c.inFixed);
    log.clear();
    // 0.025 s frames: a fixed step in the first frame, none in the second.
    Engine::Frame(0.025f);
    log.push_back("|");
    Engine::Frame(0.01f);
    ASSERT_NE(sp->spawned, nullptr);
    EXPECT_THAT(log, ElementsAreArray(c.expected));
  }
}

// Adds another component from Start.
class StartAdder : public Component {
 public:
  ENG_COMPONENT(StartAdder)
  StartAdder() = default;
  explicit StartAdder(HookLog* log) : log_(log) {}
  void Start() override { gameObject()->AddComponent<Recorder>(log_, "Added", true); }

 private:
  HookLog* log_ = nullptr;
};

// Runs a function in its Update.
class OnUpdate : public Component {
 public:
  ENG_COMPONENT(OnUpdate)
  OnUpdate() = default;
  explicit OnUpdate(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Update() override {
    // Calling an empty std::function throws, and the default constructor leaves fn_ empty.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

// No per-frame hook at all: only its Start is logged.
class StartOnly : public Component {
 public:
  ENG_COMPONENT(StartOnly)
  StartOnly() = default;
  StartOnly(HookLog* log, std::string label) : log_(log), label_(std::move(label)) {}
  void Start() override { log_->push_back(label_ + ".Start"); }

 private:
  HookLog* log_ = nullptr;
  std::string label_;
};

// The passes visit only components with work, yet in the order and at the moments a walk
// over every component would: what wakes ahead of the walk runs in the same pass, what wakes
// behind it waits, and a component without frame hooks still starts in the first pass.
TEST_F(StartTest, PassesVisitWhatHasWorkInCreationOrder) {
  GameObject* behind = GameObject::Create("B");
  behind->AddComponent<Recorder>(&log, "B", true);
  behind->SetActive(false);
  GameObject* ahead = nullptr;
  bool fired = false;
  // The lambda holds `ahead` by reference because A doesn't exist yet: T has to be created between
  // B and A, so that B lies behind the walk and A ahead of it. The flag limits the waking to one
  // frame.
  GameObject::Create("T")->AddComponent<OnUpdate>([&] {
    if (fired) return;
    fired = true;
    behind->SetActive(true);
    ahead->SetActive(true);
  });
  ahead = GameObject::Create("A");
  ahead->AddComponent<Recorder>(&log, "A", true);
  ahead->SetActive(false);
  GameObject* quiet = GameObject::Create("S");
  StartOnly* s = quiet->AddComponent<StartOnly>(&log, "S");
  s->set_enabled(false);
  log.clear();
  Frames(1);
  ASSERT_TRUE(fired);
  // Both get OnEnable at once. A is still to come in the Update walk, so it starts and updates
  // there. B has been passed, so it starts only in the LateUpdate walk and has no Update in this
  // frame. S is disabled and doesn't appear.
  EXPECT_THAT(log, ElementsAreArray(HookLog{"B.OnEnable", "A.OnEnable", "A.Start", "A.Update", "B.Start", "B.LateUpdate",
                                           "A.LateUpdate"}));

  // Enabled, it starts in the first pass of the next frame, where that pass reaches it.
  log.clear();
  s->set_enabled(true);
  Frames(1);
  // Two frames of 1/60 s make 0.033 s, enough for the first fixed step, so FixedUpdate is the
  // first pass here. Only three entries are compared, as the frame's other passes follow them.
  ASSERT_GE(log.size(), 3u);
  EXPECT_THAT(HookLog(log.begin(), log.begin() + 3), ElementsAreArray(HookLog{"B.FixedUpdate", "A.FixedUpdate", "S.Start"}));

  // Started, it has no place on any pass's list.
  const World& w = World::Get();
  // The sizes are read after S has started. Five more of its kind are created and given a frame to
  // start; if one stayed listed, a size would be larger than here.
  const size_t fixed = w.passListSize(kFixedUpdateHook), update = w.passListSize(kUpdateHook);
  for (int i = 0; i < 5; ++i) GameObject::Create("More")->AddComponent<StartOnly>(&log, "M");
  Frames(1);
  EXPECT_EQ(w.passListSize(kFixedUpdateHook), fixed);
  EXPECT_EQ(w.passListSize(kUpdateHook), update);
}

TEST_F(StartTest, AComponentAddedInStartStartsInTheSamePass) {
  GameObject::Create("A")->AddComponent<StartAdder>(&log);
  Frames(1);
  EXPECT_THAT(log, ElementsAreArray(HookLog{"Added.Awake", "Added.OnEnable", "Added.Start", "Added.Update",
                                            "Added.LateUpdate"}));
}

// ---- destruction ---------------------------------------------------------------------------

using DestroyTest = CoreTest;

TEST_F(DestroyTest, DelayedDestroyRunsInScaledTime) {
  struct Case {
    float timeScale;
    float delay;
    int diesInFrame;  // -1: still alive after the run
  };
  // The delay counts in scaled time: 0.5 s is 30 frames at full speed, 60 at half and 15 at
  // double. At scale 0 it doesn't run out, and with no delay the object goes in the first frame.
  const Case cases[] = {{1.f, 0.5f, 30}, {0.5f, 0.5f, 60}, {2.f, 0.5f, 15}, {0.f, 0.1f, -1}, {1.f, 0.f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " delay " << c.delay);
    Engine::Reset(1234, 1000.0);
    Time::set_timeScale(c.timeScale);
    Ref<GameObject> target = GameObject::Create("T");
    Destroy(target.get(), c.delay);
    int frames = 0;
    // The Ref turns false once the object is destroyed. The limit of 200 ends the paused case and
    // lies well above the longest expected life of 60 frames.
    while (target && frames < 200) {
      Engine::Frame(kFrame);
      ++frames;
    }
    EXPECT_EQ(target ? -1 : frames, c.diesInFrame);
  }
}

TEST_F(DestroyTest, ADestroyedObjectIsGoneFromFindersBeforeItsMemoryIs) {
  GameObject* a = GameObject::Create("Doomed");
  a->set_tag("Enemy");
  a->AddComponent<Recorder>();
  DestroyImmediate(a);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(World::Get().liveObjectCount(), 0u);
}

TEST_F(DestroyTest, DontDestroyOnLoadRootsSurviveASceneChange) {
  GameObject* keep = Recorded("Keep");
  GameObject* keepChild = Recorded("KeepChild", keep);
  GameObject* marksItsRoot = Recorded("Root");
  GameObject* inner = Recorded("Inner", marksItsRoot);
  GameObject* scene = Recorded("Scene");
  GameObject* sceneChild = Recorded("SceneChild", scene);
  DontDestroyOnLoad(keep);
  DontDestroyOnLoad(inner);  // the whole tree it sits in survives
  // Raw pointers couldn't show which objects are gone, while a Ref turns false, so all six are
  // wrapped before the scene change.
  Ref<GameObject> k = keep, kc = keepChild, r = marksItsRoot, in = inner, s = scene, sc = sceneChild;
  // This frame gets the Start hooks out of the way before the log is cleared and gives each
  // recorder its first update; the frame after the scene change makes it 2.
  Frames(1);
  log.clear();

  World::Get().DestroySceneObjects();
  EXPECT_TRUE(k && kc && r && in);
  EXPECT_FALSE(s);
  EXPECT_FALSE(sc);
  EXPECT_THAT(log, ElementsAreArray(HookLog{"Scene.OnDisable", "SceneChild.OnDisable", "Scene.OnDestroy",
                                            "SceneChild.OnDestroy"}));
  // The survivors keep running.
  Frames(1);
  EXPECT_EQ(keepChild->GetComponent<Recorder>()->updates, 2);
  EXPECT_EQ(inner->GetComponent<Recorder>()->updates, 2);
}

// Spawns an object from OnDestroy, as an explosion effect would.
class SpawnOnDestroy : public Component {
 public:
  ENG_COMPONENT(SpawnOnDestroy)
  void OnDestroy() override { GameObject::Create("Debris")->AddComponent<Recorder>(); }
};

TEST_F(DestroyTest, ObjectsSpawnedFromOnDestroyDuringASceneChangeOrClearAreHandled) {
  for (int i = 0; i < 40; ++i) GameObject::Create("Unit")->AddComponent<SpawnOnDestroy>();
  World::Get().DestroySceneObjects();
  EXPECT_EQ(World::Get().liveObjectCount(), 40u);  // the debris belongs to the next scene
  for (int i = 0; i < 40; ++i) GameObject::Create("Unit")->AddComponent<SpawnOnDestroy>();
  // At this point there are 40 pieces of debris and 40 new units, and the units' OnDestroy creates
  // 40 more objects while Clear is running. Clear has to go on until these are gone too,
  // components included.
  World::Get().Clear();
  EXPECT_EQ(World::Get().liveObjectCount(), 0u);
  EXPECT_EQ(World::Get().componentCount(), 0u);
}

TEST_F(DestroyTest, DestroyingDuringUpdateKeepsTheRestOfTheFrameGoing) {
  // Each killer destroys the object created after it at once; the victims never update.
  class Killer : public Component {
   public:
    ENG_COMPONENT(Killer)
    Ref<GameObject> victim;
    void Update() override {
      if (victim) DestroyImmediate(victim.get());
    }
  };
  for (int i = 0; i < 10; ++i) {
    auto* killer = GameObject::Create("K")->AddComponent<Killer>();
    // Created right after its killer, the victim lies ahead in the walk and is removed in the
    // first frame before its turn.
    killer->victim = Recorded("V", nullptr, true);
  }
  auto* lastRec = GameObject::Create("Last")->AddComponent<Recorder>();
  log.clear();
  Frames(3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "V.Update"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "V.OnDestroy"), 10);
  // Three updates in three frames show that the walk reached the last object each time, even in
  // the frame where ten victims before it went away.
  EXPECT_EQ(lastRec->updates, 3);
  // Ten killers and the last object are left, with one component each.
  EXPECT_EQ(World::Get().liveObjectCount(), 11u);
  EXPECT_EQ(World::Get().componentCount(), 11u);
}

}  // namespace
}  // namespace eng::testing
