// The skeleton components in the world: advancing in the frame, copies, events, bounds and
// editor fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animated_component.h"
#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_reader.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::LogRecorder;
using anim_test::Rig;

// Subscribes to its object's skeleton events when it wakes, like a unit does.
class EventOwner : public eng::Component {
 public:
  ENG_COMPONENT(EventOwner)
  std::vector<std::string> heard;
  // The lookup happens once, on waking, so the skeleton component has to be on the object before
  // this one is added; otherwise nothing is subscribed and heard stays empty.
  void Awake() override {
    if (auto* sa = GetComponent<eng::SkeletonAnimation>())
      sa->AddEventListener([this](eng::TrackEntry*, const eng::AnimationEvent& e) { heard.push_back(e.name); });
  }
};

class SkeletonComponentTest : public anim_test::WorldTest {
 protected:
  // Rig() is registered by name, so the components below can ask for "Rig" without a file on disk.
  void SetUp() override {
    WorldTest::SetUp();
    eng::InstallAnimation();
    eng::InstallAnimation();  // twice is harmless
    eng::SkeletonData::Register(Rig());
  }
  // Adds the component and fills in its fields. The data name goes last, so the animation name and
  // loop flag are already in place when the skeleton is built from that data.
  template <class T = eng::SkeletonAnimation>
  static T* Make(eng::GameObject* go, const char* animation, bool loop = true, const char* data = "Rig") {
    T* c = go->AddComponent<T>();
    c->set_initialAnimation(animation);
    c->set_loop(loop);
    c->set_skeletonDataName(data);
    return c;
  }
};

// The expected track time is 30/60 s times the world, own and state scales: own speed 1.5 gives
// 0.5 * 1.5 = 0.75. Unscaled time leaves out the world scale, which is why the last row still
// reaches 0.5 in a paused world.
TEST_F(SkeletonComponentTest, AdvancesEachFrameByScaledTimeAndItsOwnSpeeds) {
  const struct {
    const char* what;
    float worldScale, ownScale, stateScale;
    bool unscaled;
    float expected;  // track time after 30 frames of 1/60 s
  } cases[] = {
      {"plain", 1, 1, 1, false, 0.5f},
      {"own speed", 1, 1.5f, 1, false, 0.75f},
      {"state speed", 1, 1, 0.5f, false, 0.25f},
      {"both speeds multiply", 1, 2, 0.5f, false, 0.5f},
      {"slow world", 0.5f, 1, 1, false, 0.25f},
      {"paused world", 0, 1, 1, false, 0},
      {"paused world, unscaled time", 0, 1, 1, true, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine::Reset(1, 1000.0);
    eng::Time::set_timeScale(c.worldScale);
    auto* go = eng::GameObject::Create("Unit");
    auto* sa = Make(go, "SpinA");
    sa->set_timeScale(c.ownScale);
    sa->set_useUnscaledTime(c.unscaled);
    // The state exists as soon as Make has returned, so its speed can be set before the first
    // frame runs.
    sa->state()->set_timeScale(c.stateScale);
    Frames(30);
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime(), c.expected, 1e-4);
    // SpinA turns bone "a" by 100 degrees per second and starts over after one second, so the
    // fraction of the track time gives the angle: 0.75 s is 75 degrees.
    float rot = std::fmod(c.expected, 1.f) * 100;
    EXPECT_NEAR(sa->skeleton()->FindBone("a")->rotation, rot, 1e-2) << "applied to the skeleton";
    // Bone "b" sits one unit along the x axis of "a", and "a" itself lies at y 0, so the height of
    // "b" is the sine of the angle: 50 degrees gives about 0.766.
    EXPECT_NEAR(sa->skeleton()->FindBone("b")->worldY(), std::sin(rot * eng::Mathf::Deg2Rad), 1e-3)
        << "world transforms follow";
    // The time scale is global. Without this a row that slows or pauses the world would leave its
    // scale set for whatever runs next.
    eng::Time::set_timeScale(1);
  }
}

TEST_F(SkeletonComponentTest, OnlyEnabledComponentsOnActiveLiveObjectsAdvance) {
  auto* on = Make(eng::GameObject::Create("On"), "SpinA");
  auto* off = Make(eng::GameObject::Create("Off"), "SpinA");
  off->set_enabled(false);
  auto* hiddenParent = eng::GameObject::Create("Hidden");
  auto* hidden = Make(eng::GameObject::Create("Child", hiddenParent), "SpinA");
  // The child component stays enabled and its own object is not switched off; only the parent is
  // inactive, and that alone must stop it.
  hiddenParent->SetActive(false);
  auto* asset = eng::GameObject::CreateAsset("Template");
  auto* templ = Make(asset, "SpinA");
  // 12 frames of 1/60 s are 0.2 s, which only the first component may have gained.
  Frames(12);
  EXPECT_NEAR(on->state()->GetCurrent(0)->trackTime(), 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(off->state()->GetCurrent(0)->trackTime(), 0);
  EXPECT_FLOAT_EQ(hidden->state()->GetCurrent(0)->trackTime(), 0);
  EXPECT_FLOAT_EQ(templ->state()->GetCurrent(0)->trackTime(), 0) << "templates never play";
  EXPECT_EQ(eng::Animated::listedCount(), 1u) << "the phase visits only what can advance";
  off->set_enabled(true);
  // 6 more frames add 0.1 s. The re-enabled component counts from 0 rather than catching up on the
  // time it missed, while the one never switched off reaches 0.3 s.
  Frames(6);
  EXPECT_NEAR(off->state()->GetCurrent(0)->trackTime(), 0.1f, 1e-4);

  // Switched off for a while, then on again: back on the phase's list, advancing from where
  // it stopped.
  hiddenParent->SetActive(true);
  on->gameObject()->SetActive(false);
  Frames(6);
  EXPECT_NEAR(hidden->state()->GetCurrent(0)->trackTime(), 0.1f, 1e-4);
  // The two on the list are "off", enabled again above, and "hidden", whose parent is active
  // again. The object just deactivated has left it.
  EXPECT_EQ(eng::Animated::listedCount(), 2u);
  on->gameObject()->SetActive(true);
  // The component must end up on the list exactly once. A second entry would make the count below
  // 4 and advance it twice per frame.
  on->set_enabled(false);
  on->set_enabled(true);  // off and on within one frame
  // The track stood at 0.3 s while the object was inactive, so these 6 frames bring it to 0.4 s.
  Frames(6);
  EXPECT_NEAR(on->state()->GetCurrent(0)->trackTime(), 0.4f, 1e-4) << "0.3 before it was switched off";
  EXPECT_EQ(eng::Animated::listedCount(), 3u);
}

TEST_F(SkeletonComponentTest, EventsReachTheOwnerWhileTheOwnerIsDisabled) {
  auto* go = eng::GameObject::Create("Unit");
  Make(go, "Ticks");
  // Added after the skeleton component, because Awake looks that component up to subscribe.
  auto* owner = go->AddComponent<EventOwner>();
  owner->set_enabled(false);  // as a killed unit disables itself
  // 60 frames are one second, long enough for "A" at 0.25 s and the later "B". Comparing the whole
  // list also catches a wrong order or an event delivered twice.
  Frames(60);
  EXPECT_EQ(owner->heard, (std::vector<std::string>{"A", "B"}));
}

TEST_F(SkeletonComponentTest, CallsQueuedDuringThePassRunOnceEverySkeletonHasAdvanced) {
  auto* first = Make(eng::GameObject::Create("First"), "Ticks");
  auto* second = Make(eng::GameObject::Create("Second"), "Ticks");
  auto* gone = Make(eng::GameObject::Create("Gone"), "Ticks");
  std::vector<std::string> order;
  // Stays at -1 unless the deferred call runs, so a call that was dropped cannot pass for a
  // matching time.
  float secondTimeSeen = -1;
  first->AddEventListener([&](eng::TrackEntry*, const eng::AnimationEvent& e) {
    if (e.name != "A") return;
    order.push_back("heard");
    // The listener runs in the middle of the pass, so this call has to wait. "Second" was created
    // after "First"; run at once, the call could still see the time "Second" had in the previous
    // frame.
    eng::AnimatedComponent::AfterPass(first, [&] {
      order.push_back("ran");
      secondTimeSeen = second->state()->GetCurrent(0)->trackTime();
    });
    // This owner is destroyed before the pass ends, so its queued call must be dropped and never
    // add its entry to the list.
    eng::AnimatedComponent::AfterPass(gone, [&] { order.push_back("destroyed owner ran"); });
    // Destroys a component that is on the phase's list while the phase is walking that list, so
    // the pass has to cope with entries vanishing under it.
    eng::DestroyImmediate(gone->gameObject());
  });
  Frames(16);  // event "A" at 0.25 s falls in frame 15 or 16
  EXPECT_EQ(order, (std::vector<std::string>{"heard", "ran"}));
  EXPECT_FLOAT_EQ(secondTimeSeen, first->state()->GetCurrent(0)->trackTime())
      << "the skeleton after the listener's had advanced too";

  bool atOnce = false;
  // No pass is running here, so there is no end of pass to wait for and the flag is already set on
  // the next line.
  eng::AnimatedComponent::AfterPass(first, [&] { atOnce = true; });
  EXPECT_TRUE(atOnce) << "outside a pass the call runs at once";
}

TEST_F(SkeletonComponentTest, InstantiatedCopiesOwnTheirPoseAndStateAndNoListeners) {
  auto* go = eng::GameObject::Create("Unit");
  auto* original = Make(go, "Ticks");
  int originalHeard = 0;
  original->AddEventListener([&](eng::TrackEntry*, const eng::AnimationEvent&) { ++originalHeard; });
  // Changes the live skeleton, not an editor field, so the copy must not inherit it.
  original->skeleton()->scaleX = -1;
  // 30 frames are 0.5 s: past "A" at 0.25 s but before "B", hence exactly one event heard.
  Frames(30);
  ASSERT_EQ(originalHeard, 1);
  auto* copy = eng::Instantiate(original);
  ASSERT_NE(copy, original);
  ASSERT_NE(copy->skeleton(), nullptr);
  EXPECT_NE(copy->skeleton(), original->skeleton());
  EXPECT_NE(copy->state(), original->state());
  EXPECT_EQ(copy->skeletonDataName(), "Rig");
  EXPECT_FLOAT_EQ(copy->skeleton()->scaleX, 1) << "rebuilt from the editor fields";
  EXPECT_FLOAT_EQ(copy->state()->GetCurrent(0)->trackTime(), 0);
  // Switching the copy to another animation shows that the two states are separate: the original
  // must keep playing Ticks.
  copy->state()->SetAnimation(0, "SpinB", true);
  Frames(30);
  EXPECT_EQ(original->state()->GetCurrent(0)->animation().name(), "Ticks");
  EXPECT_NEAR(original->state()->GetCurrent(0)->trackTime(), 1.0f, 1e-4);
  EXPECT_EQ(originalHeard, 2) << "only the original's B; the copy's events go to nobody";
  // Half a second of SpinB leaves "b" at -50 degrees, counted from the moment the copy's track was
  // replaced.
  EXPECT_NEAR(copy->skeleton()->FindBone("b")->rotation, -50, 1e-2);
}

// The pose is computed when it is first read, and it is the pose of the frame it belongs to:
// what changes the tracks, the placement or the slots afterwards shows from the next frame on,
// exactly as if the skeleton had been posed at once.
TEST_F(SkeletonComponentTest, APoseReadLateIsThePoseOfItsFrame) {
  // Each change alters the track after the frame has run but before the late skeleton is read. The
  // last row changes nothing and serves as the control.
  const struct {
    const char* what;
    void (*change)(eng::SkeletonAnimation*);
  } cases[] = {
      {"track replaced", [](eng::SkeletonAnimation* sa) { sa->state()->SetAnimation(0, "SpinB", true); }},
      {"play head moved", [](eng::SkeletonAnimation* sa) { sa->state()->GetCurrent(0)->set_trackTime(0.9f); }},
      {"entry faded", [](eng::SkeletonAnimation* sa) { sa->state()->GetCurrent(0)->set_alpha(0.25f); }},
      {"nothing", [](eng::SkeletonAnimation*) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::World::Get().Clear();
    auto* eagerObject = eng::GameObject::Create("Eager");
    auto* lateObject = eng::GameObject::Create("Late");
    auto* eager = Make(eagerObject, "SpinA");
    auto* late = Make(lateObject, "SpinA");
    // 12 frames put SpinA at 0.2 s, a turn of 20 degrees, so a skeleton left in its setup pose
    // would be noticed.
    Frames(12);
    // The eager one is read at once; the late one only after the change.
    const eng::Bone* eb = eager->skeleton()->FindBone("b");
    // Reading the bones makes the eager pose be computed now. The numbers are copied because the
    // bone pointer refers to live data that later frames overwrite.
    const float eagerX = eb->worldX(), eagerY = eb->worldY(), eagerRotation = eager->skeleton()->FindBone("a")->rotation;
    // The late skeleton has not been read yet, so its pose is still to be computed. It must come
    // from the track as it stood in the frame, not as it is after this change.
    c.change(late);
    const eng::Bone* lb = late->skeleton()->FindBone("b");
    EXPECT_FLOAT_EQ(lb->worldX(), eagerX);
    EXPECT_FLOAT_EQ(lb->worldY(), eagerY);
    EXPECT_FLOAT_EQ(late->skeleton()->FindBone("a")->rotation, eagerRotation);
    EXPECT_NE(eagerRotation, 0) << "the rig really turned";
    // From the next frame on the change shows (or, for no change, both stay alike).
    c.change(eager);
    // Both tracks have now had the same change, one before its pose was read and one after. A
    // single frame must bring them to the same pose again.
    Frames(1);
    EXPECT_FLOAT_EQ(late->skeleton()->FindBone("a")->rotation, eager->skeleton()->FindBone("a")->rotation);
    EXPECT_FLOAT_EQ(late->skeleton()->FindBone("b")->worldX(), eager->skeleton()->FindBone("b")->worldX());
  }
}

TEST_F(SkeletonComponentTest, BoundsAreInWorldSpaceMirroredWithTheObject) {
  auto* go = eng::GameObject::Create("Unit");
  // With no animation named the rig stays in its setup pose, so the bounds below follow from the
  // rig's shapes alone.
  auto* sa = Make(go, "");
  go->transform()->set_position({10, 5, 2});
  go->transform()->set_localScale({-1, 1, 1});
  eng::Bounds b = sa->bounds();
  // Skeleton space x 0.5 .. 2.1, y -0.5 .. 0.5 (see the rig), mirrored about x = 10.
  EXPECT_NEAR(b.min().x, 7.9f, 1e-4);
  // Mirroring swaps the ends: the near edge 0.5 becomes the maximum, 10 - 0.5 = 9.5, and the far
  // edge 2.1 the minimum, 10 - 2.1 = 7.9.
  EXPECT_NEAR(b.max().x, 9.5f, 1e-4);
  EXPECT_NEAR(b.min().y, 4.5f, 1e-4);
  EXPECT_NEAR(b.max().y, 5.5f, 1e-4);
  EXPECT_FLOAT_EQ(b.center.z, 2);
  sa->skeleton()->scaleX = -1;  // flipping the skeleton mirrors it back
  // scaleX is a plain field, so the world transforms are brought up to date after writing it. The
  // two mirrorings cancel out and the minimum becomes 10 + 0.5 = 10.5.
  sa->skeleton()->UpdateWorldTransform();
  EXPECT_NEAR(sa->bounds().min().x, 10.5f, 1e-4);
}

TEST_F(SkeletonComponentTest, EditorFieldsBuildTheSkeletonAndBadFieldsNameTheirPath) {
  eng::RegisterAnimComponents();
  auto c = eng::ComponentRegistry::Create("SkeletonAnimation");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(eng::ComponentRegistry::Create("SkeletonGraphic"), nullptr);
  EXPECT_NE(eng::ComponentRegistry::Create("Animator"), nullptr);
  // The component is owned by c and belongs to no game object; sa only borrows it and is valid as
  // long as c lives.
  auto* sa = dynamic_cast<eng::SkeletonAnimation*>(c.get());
  ASSERT_NE(sa, nullptr);
  nlohmann::json fields = nlohmann::json::parse(R"({
    "skeletonDataName": "Rig", "initialSkinName": "big", "initialAnimation": "SpinA", "loop": true,
    "timeScale": 2, "sortingLayerName": "Stage", "sortingOrder": 3, "meshRendererEnabled": false})");
  eng::FieldReader reader(fields, "unit.json", "objects[0].components[0]", nullptr);
  sa->ReadFields(reader);
  EXPECT_EQ(sa->sortingLayerName(), "Stage");
  EXPECT_EQ(sa->sortingOrder(), 3);
  EXPECT_FALSE(sa->meshRendererEnabled());
  EXPECT_FLOAT_EQ(sa->timeScale(), 2);
  ASSERT_NE(sa->skeleton(), nullptr);
  EXPECT_EQ(sa->skeleton()->skin()->name(), "big");
  // Slot "sa" asks for the key "box", which the skin "big" answers with "alt", so this shows that
  // the skin was applied and not merely stored.
  EXPECT_EQ(sa->skeleton()->FindSlot("sa")->attachment()->name, "alt");
  EXPECT_EQ(sa->state()->GetCurrent(0)->animation().name(), "SpinA");
  EXPECT_TRUE(sa->state()->GetCurrent(0)->loop());

  nlohmann::json bad = nlohmann::json::parse(R"({"timeScale": "fast"})");
  eng::FieldReader badReader(bad, "unit.json", "objects[0].components[0]", nullptr);
  try {
    sa->ReadFields(badReader);
    // Reached only if ReadFields returned normally; without it a reader that accepted the text
    // would pass the test unnoticed.
    ADD_FAILURE() << "a text time scale was accepted";
  } catch (const eng::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("unit.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("objects[0].components[0].timeScale"), std::string::npos) << e.what();
  }
}

TEST_F(SkeletonComponentTest, MissingDataOrSkinIsLoggedAndTheGameGoesOn) {
  LogRecorder log;
  auto* go = eng::GameObject::Create("Ghost");
  auto* none = Make(go, "SpinA", true, "NoSuchRig");
  EXPECT_EQ(none->skeleton(), nullptr);
  EXPECT_EQ(none->state(), nullptr);
  // Exactly one report, although both skeleton() and state() were asked for: the failed build is
  // remembered, not tried again by each getter.
  EXPECT_EQ(log.Errors({"Ghost", "NoSuchRig"}), 1);
  auto* skinned = eng::GameObject::Create("Skinned")->AddComponent<eng::SkeletonAnimation>();
  skinned->set_initialSkinName("purple");
  skinned->set_skeletonDataName("Rig");
  // An unknown skin is milder than unknown data: the skeleton is still built and only the error
  // tells of the skin.
  EXPECT_NE(skinned->skeleton(), nullptr);
  EXPECT_EQ(log.Errors({"Skinned", "purple"}), 1);
  Frames(5);
  EXPECT_EQ(log.Errors({"Ghost"}), 1) << "not reported again every frame";
  EXPECT_EQ(none->bounds().size(), eng::Vector3{}) << "a point at the object";
}

TEST_F(SkeletonComponentTest, MissingDataOrSkinNamesTheFileTheComponentWasReadFrom) {
  LogRecorder log;
  const struct {
    const char* fields;
    const char* mustMention;
  } cases[] = {
      {R"({"skeletonDataName": "NoSuchRig"})", "NoSuchRig"},
      {R"({"skeletonDataName": "Rig", "initialSkinName": "purple"})", "purple"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    auto* template_ = eng::GameObject::Create("Archer");
    auto* sa = template_->AddComponent<eng::SkeletonAnimation>();
    const auto fields = nlohmann::json::parse(c.fields);
    eng::FieldReader reader(fields, "Units/Archer.json", "$.components[0]", nullptr);
    // Besides the values, the component has to remember the file behind the reader, since the
    // missing rig or skin can come to light later, in a copy.
    sa->ReadFields(reader);
    // A copy, as the pool makes them, still knows where it came from.
    auto* copy = eng::Instantiate(template_);
    // Asking for the skeleton makes sure a build has been attempted before the log is searched.
    copy->GetComponent<eng::SkeletonAnimation>()->skeleton();
    // At least one rather than exactly one, because the template and its copy may both report the
    // fault.
    EXPECT_GE(log.Errors({"Archer", "Units/Archer.json", c.mustMention}), 1) << log.All();
  }
}

TEST_F(SkeletonComponentTest, ListenerMaySwitchTheRigWhileAnEventIsDelivered) {
  auto* go = eng::GameObject::Create("Unit");
  auto* sa = Make(go, "Ticks");
  eng::SkeletonData::Register(eng::SkeletonData::Find("test_biped"));
  // Ticks goes on playing for now; the new name counts when the listener below switches the data
  // and the skeleton is rebuilt.
  sa->set_initialAnimation("Run");
  sa->AddEventListener([sa](eng::TrackEntry*, const eng::AnimationEvent& e) {
    // This replaces the skeleton and state while that same state is delivering an event, so the
    // delivery must not go on using objects the switch has discarded.
    if (e.name == "A") sa->set_skeletonDataName("test_biped");
  });
  // 20 frames are a third of a second, enough to pass "A" at 0.25 s and then run a few frames on
  // the new rig.
  Frames(20);
  ASSERT_NE(sa->skeleton(), nullptr);
  EXPECT_EQ(sa->skeleton()->data().name(), "test_biped");
  EXPECT_EQ(sa->state()->GetCurrent(0)->animation().name(), "Run");
}

TEST_F(SkeletonComponentTest, GraphicAdvancesLikeTheWorldSkeletonAndKeepsItsColour) {
  auto* go = eng::GameObject::Create("Preview");
  auto* g = Make<eng::SkeletonGraphic>(go, "SpinA");
  g->set_color(eng::Color(1, 0, 0, 1));
  Frames(15);
  EXPECT_NEAR(g->state()->GetCurrent(0)->trackTime(), 0.25f, 1e-4);
  auto* copy = eng::Instantiate(g);
  EXPECT_EQ(copy->color(), eng::Color(1, 0, 0, 1));
  // A step of zero goes through the same update but must leave the track at 0.25 s.
  g->Advance(0);  // refresh without moving on
  EXPECT_NEAR(g->state()->GetCurrent(0)->trackTime(), 0.25f, 1e-4);
}

TEST_F(SkeletonComponentTest, FramePassDoesNotAllocate) {
  // Sized before the counting starts, so the listeners only increment and add no allocations of
  // their own.
  std::vector<int> heard(50);
  for (int i = 0; i < 50; ++i) {
    auto* sa = Make(eng::GameObject::Create("Unit"), i % 2 ? "Ticks" : "SpinA");
    sa->state()->SetAnimation(1, "Flash", true);
    sa->AddEventListener([&heard, i](eng::TrackEntry*, const eng::AnimationEvent&) { ++heard[static_cast<size_t>(i)]; });
  }
  // Runs a few frames first, so that buffers which grow on first use have done so before
  // allocations are counted.
  Frames(10);
  eng::Time::set_timeScale(1);
  anim_test::AllocationCounter::Start();
  // Calls the pass directly instead of Frames, so nothing but the skeleton phase is measured.
  // Counting stops before the checks, which may allocate themselves.
  for (int i = 0; i < 120; ++i) eng::AnimatedComponent::AdvanceAll();
  long allocations = anim_test::AllocationCounter::Stop();
  EXPECT_EQ(allocations, 0);
  // Index 1 is odd and therefore plays Ticks. Without an event in the run, a zero count would say
  // nothing about event delivery.
  EXPECT_GT(heard[1], 0) << "events fired in the frames measured";
}

}  // namespace
