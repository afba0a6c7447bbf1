// The paged scroll view, the guide scene that pages through its entries, and panels that hide
// themselves after their time on the driven game clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/core/timed_hide.h"
#include "game/shell/guide_menu.h"
#include "game/shell/scroll_page_tool.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::testing {
namespace {

// Builds small paged views in code, drives them by drags, button events and GoTo(), and steps
// frames to watch the content snap to a page. With the default spacing a page takes 100 + 20 = 120
// units, so page 2 lies at y = 240 in a vertical view and at x = -240 in a horizontal one. A view
// picks its target page at once but moves there over several frames, which is why targetIndex is
// checked before stepping and the position after. The guide tests further down load the real scene
// or build bare panels, and use the same frame stepping for time-based hiding.
class PagedViewTest : public ShellTest {
 protected:
  // A view of `pages` pages of 100 x 100 with the spacing, its content and the two buttons.
  ScrollPageTool* MakeView(int pages, ScrollPageTool::ScrollAxis axis, float spacing = 20, int frames = 10) {
    eng::GameObject* root = eng::GameObject::Create("View");
    auto* base = root->AddComponent<eng::RectTransform>();
    base->set_sizeDelta({100, 100});
    eng::GameObject* content = eng::GameObject::Create("Content", root);
    auto* contentRect = content->AddComponent<eng::RectTransform>();
    for (int i = 0; i < pages; ++i) eng::GameObject::Create("Page" + std::to_string(i), content)->AddComponent<eng::RectTransform>();
    // The pages are in place before the first frame, and the fields below are filled before it as
    // well, because the component reads them when it starts in the Step() at the end.
    auto* view = root->AddComponent<ScrollPageTool>();
    view->scrollTransformRect = contentRect;
    view->baseRect = base;
    view->spacing = spacing;
    view->durationFrame = frames;
    view->mAxis = axis;
    view->pageLastButton = eng::GameObject::Create("Last", root)->AddComponent<eng::Button>();
    view->pageNextButton = eng::GameObject::Create("Next", root)->AddComponent<eng::Button>();
    // The event fires when a snap finishes, not when a drag interrupts it. Views made in the same
    // test add to the same counter.
    view->scrollEvent.AddListener([this] { ++snapsEnded_; });
    Step();  // Start
    return view;
  }
  static float Axis(ScrollPageTool* v) {
    // Reads the coordinate the view scrolls along, so a test can compare it with PagePosition()
    // for either axis.
    const eng::Vector2 p = v->scrollTransformRect->anchoredPosition();
    return v->mAxis == ScrollPageTool::ScrollAxis::Horizontal ? p.x : p.y;
  }
  // The content dragged to an offset in pages (signed as the axis runs).
  static void DragTo(ScrollPageTool* v, float pages) {
    eng::PointerEventData e;
    // Beginning the drag first stops a running snap, which would otherwise move the content away
    // from the position set below.
    v->OnBeginDrag(e);
    // Paging forward moves vertical content up and horizontal content left, so 0.3 pages becomes y
    // = 36 or x = -36. The 120 is the default page pitch and stays fixed even for views built with
    // another spacing.
    const float at = pages * 120 * (v->mAxis == ScrollPageTool::ScrollAxis::Horizontal ? -1.f : 1.f);
    v->scrollTransformRect->set_anchoredPosition(v->mAxis == ScrollPageTool::ScrollAxis::Horizontal ? eng::Vector2{at, 0}
                                                                                                    : eng::Vector2{0, at});
  }
  int snapsEnded_ = 0;
};

TEST_F(PagedViewTest, ADragEndsOnTheNearestPage) {
  const struct {
    const char* what;
    int from;
    float offset;
    int page;
  } cases[] = {
      {"a fifth forward turns the page", 0, 0.3f, 1},
      {"less than a fifth forward stays", 0, 0.15f, 0},
      {"back from page 1 to 0.7 stays", 1, 0.7f, 1},
      {"back from page 1 to 0.5 turns back", 1, 0.5f, 0},
      {"pulled before the first page", 1, -0.4f, 0},
      {"past the last page", 1, 3.6f, 2},
      {"forward from page 1 by 0.25", 1, 1.25f, 2},
  };
  for (auto axis : {ScrollPageTool::ScrollAxis::Vertical, ScrollPageTool::ScrollAxis::Horizontal}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (axis == ScrollPageTool::ScrollAxis::Vertical ? " (vertical)" : " (horizontal)"));
      ScrollPageTool* view = MakeView(3, axis);
      // Placed without a snap, so no movement is under way when the drag begins.
      view->GoTo(c.from, false);
      DragTo(view, c.offset);
      eng::PointerEventData e;
      view->OnEndDrag(e);
      EXPECT_EQ(view->targetIndex, c.page);
      // The snap takes ten frames; two more leave room for the final placement.
      Step(12);
      EXPECT_FLOAT_EQ(Axis(view), view->PagePosition(c.page));
      eng::Destroy(view->gameObject());
      // Destruction takes effect in the frame, so the old view is gone before the next case builds
      // objects of the same names.
      Step();
    }
  }
}

TEST_F(PagedViewTest, ButtonsStepThroughThePagesAndStopAtTheEnds) {
  ScrollPageTool* view = MakeView(3, ScrollPageTool::ScrollAxis::Horizontal);
  EXPECT_FALSE(view->pageLastButton->interactable());
  EXPECT_TRUE(view->pageNextButton->interactable());
  // Both presses come within one frame. The second counts from the target page, not from where the
  // content is, so the target reaches 2 although nothing has moved yet.
  view->pageNextButton->onClick.Invoke();
  view->pageNextButton->onClick.Invoke();
  EXPECT_EQ(view->targetIndex, 2);
  EXPECT_FALSE(view->pageNextButton->interactable());
  view->pageNextButton->onClick.Invoke();  // enabled by other means: stays on the last page
  EXPECT_EQ(view->targetIndex, 2);
  Step(11);
  // Two pages of 120 to the left. The single finished snap shows that the replaced ones raised no
  // event.
  EXPECT_FLOAT_EQ(Axis(view), -240);
  EXPECT_EQ(snapsEnded_, 1) << "each new snap stopped the one before";
  view->pageLastButton->onClick.Invoke();
  EXPECT_EQ(view->targetIndex, 1);
  EXPECT_TRUE(view->pageLastButton->interactable());
  EXPECT_TRUE(view->pageNextButton->interactable());
}

// The only page is the first and the last at once, so the end rule applies to both buttons.
TEST_F(PagedViewTest, OnePageKeepsBothButtonsOff) {
  ScrollPageTool* view = MakeView(1, ScrollPageTool::ScrollAxis::Vertical);
  EXPECT_FALSE(view->pageLastButton->interactable());
  EXPECT_FALSE(view->pageNextButton->interactable());
}

TEST_F(PagedViewTest, ASnapTakesItsFramesAndADragStopsItWhereItIs) {
  ScrollPageTool* view = MakeView(3, ScrollPageTool::ScrollAxis::Vertical);
  view->GoTo(1, true);
  Step(4);
  const float midway = Axis(view);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 120);
  eng::PointerEventData e;
  view->OnBeginDrag(e);
  // Longer than a whole snap: if the drag had not stopped it, the content would be at 120 by now
  // and the event counted.
  Step(12);
  EXPECT_FLOAT_EQ(Axis(view), midway);
  EXPECT_EQ(snapsEnded_, 0);
  view->GoTo(1, true);  // the first of its ten frames is this one
  // GoTo() runs the first frame itself, so nine steps complete the ten along the curve. The next
  // step sets the exact page position and raises the event.
  Step(9);
  EXPECT_EQ(snapsEnded_, 0) << "ten frames along the curve, then the final placement";
  Step();
  EXPECT_FLOAT_EQ(Axis(view), 120);
  EXPECT_EQ(snapsEnded_, 1);
}

// Sizes that would lead to a division by zero or an index out of range: no children, a pitch of
// 100 - 100 = 0, and a snap without frames. Each view goes through a button press, a drag and its
// end, and must still finish its snap with a valid target.
TEST_F(PagedViewTest, DegenerateViewsAreGuarded) {
  const struct {
    const char* what;
    int pages;
    float spacing;
    int frames;
  } cases[] = {
      {"no pages", 0, 20, 10},
      {"page size plus spacing of 0", 3, -100, 10},
      {"a snap of 0 frames", 3, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter is shared by the views of all cases, so a snap from an earlier one would satisfy
    // the check below.
    snapsEnded_ = 0;
    ScrollPageTool* view = MakeView(c.pages, ScrollPageTool::ScrollAxis::Vertical, c.spacing, c.frames);
    EXPECT_EQ(view->targetIndex, 0);
    view->pageNextButton->onClick.Invoke();
    DragTo(view, 0.5f);
    eng::PointerEventData e;
    view->OnEndDrag(e);
    const float offset = view->PageOffset();
    // NaN is the one float value that is not equal to itself, so this comparison fails exactly
    // when the offset came from 0 / 0.
    EXPECT_EQ(offset, offset) << "no division by zero";
    Step(12);
    EXPECT_GE(snapsEnded_, 1) << "the snap ends";
    EXPECT_GE(view->targetIndex, 0);
    // With no pages the upper bound is 0 rather than -1, so the target has to stay at 0.
    EXPECT_LE(view->targetIndex, std::max(0, c.pages - 1));
    eng::Destroy(view->gameObject());
    Step();
  }
}

using GuideTest = ShellTest;

TEST_F(GuideTest, TheGuideShowsItsFirstEntryPagesOnAndGoesBack) {
  ASSERT_TRUE(eng::SceneManager::LoadScene("GuideScene"));
  Step();
  auto* view = eng::FindObjectOfType<ScrollPageTool>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->PageCount(), 3);
  EXPECT_EQ(view->targetIndex, 0);
  EXPECT_TRUE(eng::GameObject::Find("Canvas")->transform()->Find("GuidePanel")->gameObject()->activeInHierarchy());
  view->pageNextButton->onClick.Invoke();
  Step(20);
  EXPECT_EQ(view->targetIndex, 1);
  // Exact equality with the page position holds only once the snap has ended, which the 20 frames
  // above allow for.
  EXPECT_FLOAT_EQ(view->scrollTransformRect->anchoredPosition().x, view->PagePosition(1));
  EXPECT_LT(view->PagePosition(1), 0) << "a horizontal view moves its content left";
  eng::FindObjectOfType<GuideMenu>()->BackButton();
  Step(20);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "StartScene");
  EXPECT_TRUE(log_->Errors().empty()) << log_->Errors().front();
}

TEST_F(GuideTest, SelectPanelShowsOnlyThatPanel) {
  eng::GameObject* a = eng::GameObject::Create("A");
  eng::GameObject* b = eng::GameObject::Create("B");
  // Only tag and name connect panel A to the menu; B is also its default. Both have to be set
  // before the first frame, in which the menu hides the others.
  a->set_tag("Panel");
  b->set_tag("Panel");
  auto* menu = eng::GameObject::Create("Menu")->AddComponent<GuideMenu>();
  menu->defaultPanel = b;
  Step();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // The message carries the panel's object name, and a true result means the component knew the
  // message. The switch happens in the call, without a frame.
  EXPECT_TRUE(menu->HandleMessage("SelectPanel", "A"));
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(GuideTest, SelfHidingPanelsHideAfterTheirGameTime) {
  eng::GameObject* panel = eng::GameObject::Create("Hint");
  // Hidden before the timer component is added, so the wait starts with the SetActive(true) below
  // and not while the test is still setting up.
  panel->SetActive(false);
  panel->AddComponent<SetInActiveAfterTime>()->secondsToWait = 1;
  eng::GameObject* onDemand = eng::GameObject::Create("Banner");
  auto* timer = onDemand->AddComponent<SetInActiveAfterTimeOnDemand>();
  timer->secondsToWait = 0.5f;

  panel->SetActive(true);
  Step(30);  // 0.5 s
  // Hiding and showing again restarts the full wait.
  panel->SetActive(false);
  panel->SetActive(true);
  // These 50 frames make 80 since the first showing, 1.33 s, but only 0.83 s since the second. A
  // timer that had kept running through the hiding would have closed the panel by now.
  Step(50);
  EXPECT_TRUE(panel->activeSelf());
  // Paused time does not count.
  eng::Time::set_timeScale(0);
  Step(120);
  EXPECT_TRUE(panel->activeSelf());
  eng::Time::set_timeScale(1);
  // 50 + 12 frames are 1.03 s of unpaused time, just over the wait of 1 s; the 120 paused frames
  // in between add nothing.
  Step(12);
  EXPECT_FALSE(panel->activeSelf());

  Step(60);
  EXPECT_TRUE(onDemand->activeSelf()) << "being active starts nothing";
  timer->HandleMessage("StartTimer", "");
  // 29 frames are 0.48 s and 31 are 0.52 s, so the two checks enclose the wait of 0.5 s.
  Step(29);
  EXPECT_TRUE(onDemand->activeSelf());
  Step(2);
  EXPECT_FALSE(onDemand->activeSelf());
}

}  // namespace
}  // namespace game::testing
