/*
 * Sends made-up mouse, touch and wheel input to small scenes and checks which objects get which
 * events, how often and in what order. Scenes are built from images and buttons at known places;
 * InputFeed supplies the input, and the frames that follow let the event system turn it into
 * calls. Buttons add their names to a list when clicked and EventLog components add lines such as
 * P:drag20, so results are compared as ordered lists. Hit order, hover and the effect of canvas
 * groups are also asked for directly.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

class EventSystemTest : public UiTest {};

// ---- which object takes a click -------------------------------------------------------------

struct ClickCase {
  const char* name;
  // Builds the scene under the fixture's canvas; buttons record their name when clicked.
  std::function<void(UiTest&, Names&)> build;
  // Screen point of the click. Places in build are relative to the parent, so Inner at 100, 100 in
  // an Outer at 100, 100 starts at 200, 200 on the screen.
  Vector2 at;
  Names expected;
};
// GoogleTest finds this by argument lookup and prints the name when a case fails, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Pairs a scene with a flag, true for touch and false for mouse, so both kinds of input must give
// the same result.
class ClickRouting : public EventSystemTest, public ::testing::WithParamInterface<std::tuple<ClickCase, bool>> {};

// Runs while tests are being registered, before any fixture exists, so a case holds a function
// that builds its scene later rather than the scene itself.
std::vector<ClickCase> ClickCases() {
  using T = UiTest;
  auto self = [](T& t) -> T& { return t; };
  return {
      {"an inner button takes the click over its parent",
       [self](T& t, Names& n) {
         // Inner covers 200 to 300 on both axes, so 250, 250 lies in both buttons. The child is
         // over its parent and wins, and Outer must not react as well.
         Button* outer = self(t).MakeButton("Outer", nullptr, 100, 100, 400, 400, &n);
         self(t).MakeButton("Inner", outer->gameObject(), 100, 100, 100, 100, &n);
       },
       {250, 250}, {"Inner"}},
      {"the parent takes a click beside its child",
       [self](T& t, Names& n) {
         Button* outer = self(t).MakeButton("Outer", nullptr, 100, 100, 400, 400, &n);
         self(t).MakeButton("Inner", outer->gameObject(), 100, 100, 100, 100, &n);
       },
       {120, 120}, {"Outer"}},
      {"a later sibling covers an earlier one",
       [self](T& t, Names& n) {
         self(t).MakeButton("Earlier", nullptr, 100, 100, 200, 200, &n);
         self(t).MakeButton("Later", nullptr, 150, 150, 200, 200, &n);
       },
       {200, 200}, {"Later"}},
      {"the earlier sibling still takes its uncovered part",
       [self](T& t, Names& n) {
         self(t).MakeButton("Earlier", nullptr, 100, 100, 200, 200, &n);
         self(t).MakeButton("Later", nullptr, 150, 150, 200, 200, &n);
       },
       {120, 120}, {"Earlier"}},
      {"a click on a label goes up to its button",
       [self](T& t, Names& n) {
         Button* b = self(t).MakeButton("Button", nullptr, 100, 100, 200, 100, &n);
         // The label covers 110 to 210 by 110 to 140, so it is what the point hits. It has no
         // click handler, and the search goes up to its parent, the button.
         GameObject* label = GameObject::Create("Label", b->gameObject());
         UiTest::Place(label, 10, 10, 100, 30);
         label->AddComponent<Text>()->set_text("Go");
       },
       {120, 120}, {"Button"}},
      {"no click with the raycaster off",
       [self](T& t, Names& n) {
         self(t).MakeButton("Button", nullptr, 100, 100, 200, 100, &n);
         self(t).canvas()->GetComponent<GraphicRaycaster>()->set_enabled(false);
       },
       {150, 150}, {}},
      {"no click on a button that is not interactable, nor on the one below it",
       [self](T& t, Names& n) {
         self(t).MakeButton("Below", nullptr, 100, 100, 200, 100, &n);
         // Off has the same rectangle and is made later, so it lies on top. Its image is still
         // hit, and the click ends there instead of passing down to Below.
         self(t).MakeButton("Off", nullptr, 100, 100, 200, 100, &n)->set_interactable(false);
       },
       {150, 150}, {}},
      {"no click under an inactive parent",
       [self](T& t, Names& n) {
         GameObject* panel = self(t).MakeImage("Panel", nullptr, 0, 0, 600, 600);
         self(t).MakeButton("Button", panel, 100, 100, 200, 100, &n);
         panel->SetActive(false);
       },
       {150, 150}, {}},
      {"a canvas group that does not block lets the click through to what is below",
       [self](T& t, Names& n) {
         self(t).MakeButton("Below", nullptr, 100, 100, 200, 100, &n);
         GameObject* overlay = self(t).MakeImage("Overlay", nullptr, 0, 0, 600, 600);
         self(t).MakeButton("Covered", overlay, 100, 100, 200, 100, &n);
         // The group sits on the overlay, so its flag must cover both the overlay's own image and
         // the Covered button inside it.
         overlay->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
       },
       {150, 150}, {"Below"}},
      {"a canvas group that is not interactable stops its buttons",
       [self](T& t, Names& n) {
         GameObject* panel = self(t).MakeImage("Panel", nullptr, 0, 0, 600, 600);
         self(t).MakeButton("Button", panel, 100, 100, 200, 100, &n);
         panel->AddComponent<CanvasGroup>()->set_interactable(false);
       },
       {150, 150}, {}},
      {"a graphic that is not a raycast target is passed over",
       [self](T& t, Names& n) {
         self(t).MakeButton("Below", nullptr, 100, 100, 200, 100, &n);
         self(t).MakeImage("Glass", nullptr, 0, 0, 600, 600)->GetComponent<Image>()->set_raycastTarget(false);
       },
       {150, 150}, {"Below"}},
      {"a disabled image is not hit",
       [self](T& t, Names& n) {
         Button* b = self(t).MakeButton("Button", nullptr, 100, 100, 200, 100, &n);
         b->GetComponent<Image>()->set_enabled(false);
       },
       {150, 150}, {}},
      {"a disabled button passes the click up to its parent",
       [self](T& t, Names& n) {
         Button* outer = self(t).MakeButton("Outer", nullptr, 0, 0, 600, 600, &n);
         // The Button component is off but its image is still hit. The search for a click handler
         // skips the disabled component and goes on to Outer, whereas a button that is merely not
         // interactable ends the search.
         self(t).MakeButton("Inner", outer->gameObject(), 100, 100, 200, 100, &n)->set_enabled(false);
       },
       {150, 150}, {"Outer"}},
      {"a canvas with a higher sorting order is on top",
       [self](T& t, Names& n) {
         self(t).MakeButton("Low", nullptr, 100, 100, 200, 100, &n);
         Canvas* top = UiTest::MakeCanvas("Top", 5);
         self(t).MakeButton("High", top->gameObject(), 100, 100, 200, 100, &n);
       },
       {150, 150}, {"High"}},
      {"a canvas with a lower sorting order is below even when made later",
       [self](T& t, Names& n) {
         // Being made later puts an object on top among siblings, but between canvases the sorting
         // order decides, so -1 keeps Behind below.
         self(t).MakeButton("Front", nullptr, 100, 100, 200, 100, &n);
         Canvas* back = UiTest::MakeCanvas("Back", -1);
         self(t).MakeButton("Behind", back->gameObject(), 100, 100, 200, 100, &n);
       },
       {150, 150}, {"Front"}},
      {"nothing outside every button",
       [self](T& t, Names& n) { self(t).MakeButton("Button", nullptr, 100, 100, 200, 100, &n); }, {50, 50}, {}},
  };
}

TEST_P(ClickRouting, ClickGoesToTheRightObject) {
  const auto& [c, touch] = GetParam();
  Names clicked;
  c.build(*this, clicked);
  if (touch) Tap(0, c.at);
  else Click(c.at);
  EXPECT_EQ(clicked, c.expected);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, ClickRouting, ::testing::Combine(::testing::ValuesIn(ClickCases()), ::testing::Bool()),
                         [](const auto& info) {
                           std::string n = std::get<0>(info.param).name;
                           // GoogleTest wants letters, digits and underscores here, so "nothing
                           // outside every button" becomes nothing_outside_every_button_mouse. The
                           // cast keeps a negative char from reaching isalnum, where the result
                           // would be undefined.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n + (std::get<1>(info.param) ? "_touch" : "_mouse");
                         });

TEST_F(EventSystemTest, PressAndReleaseMustBothBeOnTheButton) {
  Names clicked;
  MakeButton("Button", nullptr, 100, 100, 200, 100, &clicked);
  struct Case {
    const char* name;
    Vector2 press, release;
    bool clicks;
  };
  // The button covers 100 to 300 by 100 to 200. The first case travels 180 units sideways between
  // press and release and must still click, so distance alone does not cancel a click.
  const Case cases[] = {
      {"inside to inside", {110, 110}, {290, 190}, true},
      {"inside, released outside", {110, 110}, {500, 500}, false},
      {"outside, released inside", {500, 500}, {110, 110}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicked.clear();
    InputFeed::MouseDown(c.press);
    Frames(1);
    // Moving one frame ahead of the release lets the event system see the pointer at its new place
    // while the mouse button is still held.
    InputFeed::MouseMove(c.release);
    Frames(1);
    InputFeed::MouseUp(c.release);
    Frames(2);
    EXPECT_EQ(clicked.size(), c.clicks ? 1u : 0u);
  }
}

TEST_F(EventSystemTest, RightClickDoesNotPressAButton) {
  Names clicked;
  MakeButton("Button", nullptr, 100, 100, 200, 100, &clicked);
  InputFeed::MouseDown({150, 150}, 1);
  Frames(1);
  InputFeed::MouseUp({150, 150}, 1);
  Frames(1);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(EventSystemTest, NothingIsRoutedWithoutAnEnabledEventSystem) {
  Names clicked;
  MakeButton("Button", nullptr, 100, 100, 200, 100, &clicked);
  eventSystem_->set_enabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Click({150, 150});
  EXPECT_TRUE(clicked.empty());
  eventSystem_->set_enabled(true);
  EXPECT_EQ(EventSystem::current(), eventSystem_);
  Click({150, 150});
  EXPECT_EQ(clicked, Names{"Button"});
}

// ---- click counting -----------------------------------------------------------------------

TEST_F(EventSystemTest, QuickSecondPressOnTheSameObjectCountsAsADoubleClick) {
  struct Case {
    const char* name;
    std::vector<int> gaps;  // frames between a release and the next press (a click takes 2 frames)
    std::vector<Vector2> points;
    Names expected;
  };
  // The frame counts match 60 frames a second: 10 + 2 frames make 0.2 s and 20 + 2 make 0.37 s, so
  // the limit lies between the two. The count runs on past two while the pace holds and starts
  // again at 1 on another object.
  const Case cases[] = {
      {"0.2 s apart", {10}, {{150, 150}, {150, 150}}, {"A:click1", "A:click2"}},
      {"0.37 s apart", {20}, {{150, 150}, {150, 150}}, {"A:click1", "A:click1"}},
      {"three quick clicks", {4, 4}, {{150, 150}, {150, 150}, {150, 150}}, {"A:click1", "A:click2", "A:click3"}},
      {"quick clicks on two objects", {4}, {{150, 150}, {450, 150}}, {"A:click1", "B:click1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool touch : {false, true}) {
      SCOPED_TRACE(touch ? "touch" : "mouse");
      Names log;
      GameObject* a = MakeImage("A", nullptr, 100, 100, 100, 100);
      GameObject* b = MakeImage("B", nullptr, 400, 100, 100, 100);
      // The log is handed over by pointer, so both objects are destroyed before it goes out of
      // scope at the end of the pass.
      a->AddComponent<EventLog>(&log);
      b->AddComponent<EventLog>(&log);
      for (size_t i = 0; i < c.points.size(); ++i) {
        if (i > 0) Frames(c.gaps[i - 1]);
        if (touch) Tap(0, c.points[i]);
        else Click(c.points[i]);
      }
      Names clicks;
      for (auto& e : log)
        if (e.find(":click") != std::string::npos) clicks.push_back(e);
      EXPECT_EQ(clicks, c.expected);
      DestroyImmediate(a);
      DestroyImmediate(b);
      Frames(1);
    }
  }
}

TEST_F(EventSystemTest, DoubleClickTimeIsUnscaled) {
  Names log;
  MakeImage("A", nullptr, 100, 100, 100, 100)->AddComponent<EventLog>(&log);
  // At scale 0 the game clock stands still while frames go on. Clicks must still be routed, and
  // the second press comes 4 + 2 frames after the first, well within the limit.
  Time::set_timeScale(0);
  Click({150, 150});
  Frames(4);
  Click({150, 150});
  Time::set_timeScale(1);
  EXPECT_EQ(log.back(), "A:click2");
}

// ---- drag ---------------------------------------------------------------------------------

TEST_F(EventSystemTest, DragEventsComeInOrderAfterTheThreshold) {
  Names log;
  MakeImage("P", nullptr, 100, 100, 300, 300)->AddComponent<EventLog>(&log);
  InputFeed::MouseDown({200, 200});
  Frames(1);
  InputFeed::MouseMove({203, 200});  // under the 10 pixel threshold
  Frames(1);
  // Now 23 units from the press, so the drag begins. Its first event carries the step since the
  // last frame, 223 - 203 = 20, not the whole 23.
  InputFeed::MouseMove({223, 200});
  Frames(1);
  InputFeed::MouseMove({228, 200});
  Frames(1);
  Frames(1);  // no movement, no drag event
  InputFeed::MouseUp({228, 200});
  Frames(1);
  // The pointer is still over P at the release, so the drag does not cancel the click, and enddrag
  // comes after it.
  EXPECT_EQ(log, (Names{"P:enter", "P:down", "P:begindrag", "P:drag20", "P:drag5", "P:up", "P:click1", "P:enddrag"}));
}

TEST_F(EventSystemTest, DraggingOntoAnotherObjectDropsThere) {
  Names log;
  MakeImage("A", nullptr, 100, 100, 100, 100)->AddComponent<EventLog>(&log);
  MakeImage("B", nullptr, 400, 100, 100, 100)->AddComponent<EventLog>(&log);
  InputFeed::MouseDown({150, 150});
  Frames(1);
  InputFeed::MouseMove({450, 150});
  Frames(1);
  InputFeed::MouseUp({450, 150});
  Frames(1);
  // Hover moves to B before the drag begins, yet the drag events and the release stay with A,
  // which took the press. B gets the drop; there is no click, as press and release hit different
  // objects.
  EXPECT_EQ(log, (Names{"A:enter", "A:down", "A:exit", "B:enter", "A:begindrag", "A:drag300", "A:up", "B:drop",
                        "A:enddrag"}));
}

TEST_F(EventSystemTest, TouchDragEndsWithTheFingerAndLeavesNothingHovered) {
  Names log;
  MakeImage("P", nullptr, 100, 100, 300, 300)->AddComponent<EventLog>(&log);
  InputFeed::TouchBegin(2, {150, 150});
  Frames(1);
  InputFeed::TouchMove(2, {180, 150});
  Frames(1);
  // A lifted finger is nowhere, so unlike the mouse drag above the list ends with an exit, after
  // the click and enddrag.
  InputFeed::TouchEnd(2);
  Frames(1);
  EXPECT_EQ(log, (Names{"P:enter", "P:down", "P:begindrag", "P:drag30", "P:up", "P:click1", "P:enddrag", "P:exit"}));
}

TEST_F(EventSystemTest, WheelScrollGoesToTheObjectUnderTheMouse) {
  Names log;
  GameObject* p = MakeImage("P", nullptr, 100, 100, 300, 300);
  p->AddComponent<EventLog>(&log);
  InputFeed::MouseMove({150, 150});
  Frames(1);
  InputFeed::Scroll({0, 2});
  Frames(1);
  EXPECT_EQ(log, (Names{"P:enter", "P:scroll2"}));
}

// ---- pointer over interface ---------------------------------------------------------------

TEST_F(EventSystemTest, PointerOverInterfaceForMouseAndFingers) {
  MakeImage("Panel", nullptr, 100, 100, 200, 200);
  InputFeed::MouseMove({150, 150});
  Frames(1);
  EXPECT_TRUE(eventSystem_->IsPointerOverGameObject());
  EXPECT_TRUE(eventSystem_->IsPointerOverGameObject(-1));
  InputFeed::MouseMove({600, 600});
  Frames(1);
  EXPECT_FALSE(eventSystem_->IsPointerOverGameObject());

  // A finger counts from its first frame to the frame it lifts.
  InputFeed::TouchBegin(1, {150, 150});
  Frames(1);
  EXPECT_TRUE(eventSystem_->IsPointerOverGameObject(1));
  // The mouse rests at 600, 600, off the panel, so this answer comes from the finger: without an
  // argument, fingers count as well.
  EXPECT_TRUE(eventSystem_->IsPointerOverGameObject());
  EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(0));
  InputFeed::TouchEnd(1);
  Frames(1);
  EXPECT_TRUE(eventSystem_->IsPointerOverGameObject(1));
  Frames(1);
  EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(1));

  InputFeed::TouchBegin(1, {700, 500});
  Frames(1);
  EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, RaycastAllListsEveryGraphicTopFirst) {
  // These images have no handlers and are listed all the same. Popup's canvas has the higher
  // order, Front is a later sibling of Back, and Child lies over its parent Back but under Front.
  GameObject* back = MakeImage("Back", nullptr, 0, 0, 500, 500);
  MakeImage("Child", back, 50, 50, 100, 100);
  MakeImage("Front", nullptr, 0, 0, 300, 300);
  Canvas* top = MakeCanvas("Top", 1);
  MakeImage("Popup", top->gameObject(), 0, 0, 200, 200);
  Names names;
  for (auto& r : eventSystem_->RaycastAll({75, 75})) names.push_back(r.gameObject->name());
  EXPECT_EQ(names, (Names{"Popup", "Front", "Child", "Back"}));
  names.clear();
  for (auto& r : canvas_->GetComponent<GraphicRaycaster>()->RaycastAll({75, 75})) names.push_back(r.gameObject->name());
  EXPECT_EQ(names, (Names{"Front", "Child", "Back"}));
}

TEST_F(EventSystemTest, SortingLayersOrderCanvasesBeforeSortingOrder) {
  Canvas::SetSortingLayerRank([](const std::string& layer) { return layer == "Loading" ? 10 : 0; });
  Canvas* loading = MakeCanvas("LoadingCanvas", -5);
  loading->set_sortingLayerName("Loading");
  MakeImage("Cover", loading->gameObject(), 0, 0, 200, 200);
  Canvas* hud = MakeCanvas("Hud", 50);
  MakeImage("Hud", hud->gameObject(), 0, 0, 200, 200);
  auto hits = eventSystem_->RaycastAll({10, 10});
  // The ranking is static and would last into later tests. It is cleared ahead of the ASSERT,
  // which leaves the function at once when it fails.
  Canvas::SetSortingLayerRank(nullptr);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Cover");
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectEndsTheEventQuietly) {
  Names clicked;
  Button* b = MakeButton("Close", nullptr, 100, 100, 200, 100, &clicked);
  GameObject* go = b->gameObject();
  // Destroys the button's object from inside its own click, while the event system still has it as
  // the pressed and hovered object.
  b->onClick.AddListener([go] { Destroy(go); });
  Click({150, 150});
  Frames(2);
  EXPECT_EQ(clicked, Names{"Close"});
  EXPECT_FALSE(eventSystem_->IsPointerOverGameObject());
}

// What a button's canvas groups allow is kept between frames; every way the answer can change
// must reach it.
TEST_F(EventSystemTest, AButtonFollowsEveryChangeOfTheGroupsAboveIt) {
  GameObject* panel = MakeImage("Panel", nullptr, 0, 0, 600, 600);
  GameObject* inner = MakeImage("Inner", panel, 0, 0, 600, 600);
  Button* b = MakeButton("Button", inner, 100, 100, 200, 100, nullptr);
  // Asking before any group exists makes the button work out an answer, which the changes below
  // must then replace.
  EXPECT_TRUE(b->IsInteractable());
  auto* group = panel->AddComponent<CanvasGroup>();
  group->set_interactable(false);
  EXPECT_FALSE(b->IsInteractable()) << "a group's flag";
  group->set_enabled(false);
  EXPECT_TRUE(b->IsInteractable()) << "the group switched off";
  group->set_enabled(true);
  EXPECT_FALSE(b->IsInteractable()) << "and on again";
  // This group is interactable itself and ends the search there, so the false on the panel's group
  // is not reached.
  inner->AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);
  EXPECT_TRUE(b->IsInteractable()) << "a nearer group that ignores its parents";
  Destroy(inner->GetComponent<CanvasGroup>());
  Frames(1);
  EXPECT_FALSE(b->IsInteractable()) << "that group destroyed";
  b->transform()->SetParent(canvas_->transform());
  EXPECT_TRUE(b->IsInteractable()) << "the button moved out from under the group";
  // Back under inner, the button would be refused again by the panel's group. That group is then
  // switched off while the panel is inactive, and the change must show once it is active again.
  b->transform()->SetParent(inner->transform());
  panel->SetActive(false);
  group->set_enabled(false);  // while the panel is hidden
  panel->SetActive(true);
  EXPECT_TRUE(b->IsInteractable()) << "the group was switched off while the button was hidden";
}

}  // namespace
}  // namespace eng::test
