/*
 * Checks how a ScrollRect moves its content within the view, whether the push comes from a
 * normalized position, a drag, the wheel or velocity, and how it reports movement through
 * onValueChanged. The content is 400 wider and 200 taller than the view, so its position runs from
 * (0, 0) to (-400, -200) while the normalized position runs from (0, 0) to (1, 1). The fixture
 * records the reported positions in changes_, which tests clear before they count events. Input is
 * fed first and takes effect in the frame run after it.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

class ScrollRectTest : public UiTest {
 protected:
  // A 200x100 view at (100, 100) over 600x300 content whose bottom-left starts at the view's.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* view = MakeImage("View", nullptr, 100, 100, 200, 100);
    scroll_ = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    content_ = Place(content, 0, 0, 600, 300);
    scroll_->set_content(content_);
    // Clamped and without inertia, the content follows input exactly, so tests can expect exact
    // positions; those about springs or inertia switch them on themselves.
    scroll_->set_movementType(ScrollRect::MovementType::Clamped);
    scroll_->set_inertia(false);
    scroll_->onValueChanged.AddListener([this](Vector2 v) { changes_.push_back(v); });
  }

  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  std::vector<Vector2> changes_;
};

TEST_F(ScrollRectTest, NormalizedPositionsFollowTheContent) {
  struct Case {
    Vector2 contentPosition;
    Vector2 normalized;
  };
  // Normalized is the position divided by the negative travel: -100/-400 and -50/-200 both give
  // 0.25.
  const Case cases[] = {
      {{0, 0}, {0, 0}}, {{-400, -200}, {1, 1}}, {{-100, -50}, {0.25f, 0.25f}}, {{-200, 0}, {0.5f, 0}},
      {{50, 0}, {0, 0}},         // past the left edge reads as 0
      {{-500, -300}, {1, 1}},    // past the right edge reads as 1
  };
  for (const auto& c : cases) {
    content_->set_anchoredPosition(c.contentPosition);
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), c.normalized.x, 1e-5);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), c.normalized.y, 1e-5);
  }
}

// A view at rest skips its late updates, but every change that matters still reaches it.
TEST_F(ScrollRectTest, AViewAtRestWakesForEveryChangeThatMatters) {
  // Lets the setup settle and drops its events, so the three frames that follow show whether a
  // resting view stays silent.
  Frames(2);
  changes_.clear();
  Frames(3);
  EXPECT_TRUE(changes_.empty());

  // Content moved from outside: the new position is reported.
  content_->transform()->set_localPosition(content_->transform()->localPosition() + Vector3{-100, 0, 0});
  Frames(1);
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_NEAR(changes_.back().x, 0.25f, 1e-5);

  // Content shrunk so that it no longer covers the view: the clamp brings it back.
  content_->set_sizeDelta({250, 100});
  Frames(1);
  EXPECT_NEAR(content_->anchoredPosition().x, -50, 1e-3) << "the right edges meet";

  // A setting that changes the clamp: unrestricted content stays put, clamped comes back.
  scroll_->set_movementType(ScrollRect::MovementType::Unrestricted);
  content_->set_anchoredPosition({-300, 0});
  Frames(2);
  EXPECT_NEAR(content_->anchoredPosition().x, -300, 1e-3);
  // Nothing about the content changes here; the setting alone has to wake the view.
  scroll_->set_movementType(ScrollRect::MovementType::Clamped);
  Frames(1);
  EXPECT_NEAR(content_->anchoredPosition().x, -50, 1e-3);

  // A push of velocity with inertia moves it again.
  scroll_->set_inertia(true);
  // At 600 wide the allowed range is -400..0 again, so there is room to the right of -50 for the
  // push.
  content_->set_sizeDelta({600, 100});
  Frames(1);
  scroll_->set_velocity({500, 0});
  Frames(1);
  EXPECT_GT(content_->anchoredPosition().x, -50);
}

TEST_F(ScrollRectTest, SettingANormalizedPositionMovesTheContentAndNotifies) {
  struct Step {
    int axis;
    float value;
    Vector2 contentPosition;
    bool notifies;
  };
  // The position carries over from step to step, which is why x is still 0 in the vertical ones. A
  // value of 1.7 is held to 1 and gives -400; -3 is held to 0.
  const Step steps[] = {
      {0, 0.5f, {-200, 0}, true},  {0, 0.5f, {-200, 0}, false},  // same value: no event
      {0, 1.7f, {-400, 0}, true},  {0, -3.f, {0, 0}, true},       // clamped to [0, 1]
      {1, 0.25f, {0, -50}, true},  {1, 1.f, {0, -200}, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "axis " << s.axis << " value " << s.value);
    changes_.clear();
    if (s.axis == 0) scroll_->set_horizontalNormalizedPosition(s.value);
    else scroll_->set_verticalNormalizedPosition(s.value);
    EXPECT_NEAR(content_->anchoredPosition().x, s.contentPosition.x, 1e-3);
    EXPECT_NEAR(content_->anchoredPosition().y, s.contentPosition.y, 1e-3);
    // No frame has run since the setter, so the event must be sent from within it.
    ASSERT_EQ(changes_.size(), s.notifies ? 1u : 0u);
    if (s.notifies) {
      EXPECT_EQ(changes_.back(), scroll_->normalizedPosition());
    }
    EXPECT_GE(scroll_->horizontalNormalizedPosition(), 0.f);
    EXPECT_LE(scroll_->horizontalNormalizedPosition(), 1.f);
  }
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewDoesNotMove) {
  content_->set_sizeDelta({150, 80});
  // A view of 200x100 already shows all of 150x80, so there is no travel for 0.8 to be a fraction
  // of.
  scroll_->set_horizontalNormalizedPosition(0.8f);
  EXPECT_EQ(content_->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(ScrollRectTest, ContentMovedByCodeNotifiesAtTheEndOfTheFrame) {
  Frames(1);
  changes_.clear();
  content_->set_anchoredPosition({-100, 0});
  Frames(1);
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_NEAR(changes_[0].x, 0.25f, 1e-5);
  // A second frame without movement must not report the same position again.
  Frames(1);
  EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
  // With vertical scrolling off, the changes of pointer y in the steps below must leave the
  // content's y at 0.
  scroll_->set_vertical(false);
  struct Step {
    Vector2 to;
    float contentX;
  };
  // The drag starts once past the threshold, from where the pointer is then.
  InputFeed::MouseDown({250, 150});
  Frames(1);
  // The drag begins at x 230, so that step moves nothing and later ones are measured from there:
  // 180-230 = -50 and 30-230 = -200. Pointer x -500 would give -730 and is held at -400; 300 would
  // give 70 and is held at 0.
  const Step steps[] = {{{230, 150}, 0}, {{180, 160}, -50}, {{30, 170}, -200}, {{-500, 150}, -400}, {{300, 100}, 0}};
  for (const auto& s : steps) {
    InputFeed::MouseMove(s.to);
    Frames(1);
    EXPECT_NEAR(content_->anchoredPosition().x, s.contentX, 1e-3) << s.to.x;
    EXPECT_EQ(content_->anchoredPosition().y, 0.f);
  }
  EXPECT_TRUE(scroll_->dragging());
  InputFeed::MouseUp();
  Frames(1);
  EXPECT_FALSE(scroll_->dragging());
  EXPECT_FALSE(changes_.empty());
  EXPECT_EQ(changes_.back(), scroll_->normalizedPosition());
}

TEST_F(ScrollRectTest, AnElasticViewSpringsBackAfterADragPastItsEdge) {
  scroll_->set_movementType(ScrollRect::MovementType::Elastic);
  InputFeed::MouseDown({150, 150});
  Frames(1);
  InputFeed::MouseMove({170, 150});
  Frames(1);
  // The first move started the drag at 170, so this one asks for 100 pixels past the left edge.
  InputFeed::MouseMove({270, 150});
  Frames(1);
  float stretched = content_->anchoredPosition().x;
  EXPECT_GT(stretched, 0.f);
  EXPECT_LT(stretched, 100.f);  // resisted
  InputFeed::MouseUp();
  Frames(120);
  EXPECT_NEAR(content_->anchoredPosition().x, 0, 0.5);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterReleaseAndStops) {
  scroll_->set_inertia(true);
  scroll_->set_vertical(false);
  InputFeed::MouseDown({290, 150});
  Frames(1);
  // One move per frame gives the view a steady leftward speed to carry on with after the release.
  for (int i = 1; i <= 6; ++i) {
    InputFeed::MouseMove({290.f - 15 * i, 150});
    Frames(1);
  }
  InputFeed::MouseUp();
  Frames(1);
  float atRelease = content_->anchoredPosition().x;
  Frames(5);
  float after = content_->anchoredPosition().x;
  EXPECT_LT(after, atRelease);
  Frames(600);
  // The velocity must reach exactly zero, not just become small.
  EXPECT_EQ(scroll_->velocity(), (Vector2{0, 0}));
  EXPECT_GE(content_->anchoredPosition().x, -400.f);
}

TEST_F(ScrollRectTest, TheWheelScrollsAVerticalView) {
  scroll_->set_horizontal(false);
  content_->set_anchoredPosition({0, -100});
  // The pointer has to be over the view, which spans x 100..300 and y 100..200, for the wheel to
  // reach it.
  InputFeed::MouseMove({150, 150});
  Frames(1);
  scroll_->set_scrollSensitivity(10);
  InputFeed::Scroll({0, 3});  // wheel up: shows more of the top
  Frames(1);
  // Three notches at a sensitivity of 10 move the content by 30, from -100 to -130, and 130/200 is
  // the 0.65 below.
  EXPECT_NEAR(content_->anchoredPosition().y, -130, 1e-3);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.65f, 1e-5);
  InputFeed::Scroll({0, 30});  // no further than the top
  Frames(1);
  EXPECT_NEAR(content_->anchoredPosition().y, -200, 1e-3);
}

TEST_F(ScrollRectTest, DraggingAcrossAButtonInTheViewDoesNotClickIt) {
  std::vector<std::string> clicks;
  MakeButton("Page", content_->gameObject(), 20, 20, 150, 60, &clicks);
  // A plain tap clicks it...
  Click({150, 150});
  EXPECT_EQ(clicks.size(), 1u);
  // ...a drag that starts on it scrolls instead.
  InputFeed::MouseDown({150, 150});
  Frames(1);
  InputFeed::MouseMove({120, 150});
  Frames(1);
  // The drag began at 120, so the content moves by 100-120 = -20. The button moves with it and its
  // left edge is now at x 100, right under the pointer, so it is the drag that must suppress the
  // click on release.
  InputFeed::MouseMove({100, 150});
  Frames(1);
  InputFeed::MouseUp();
  Frames(1);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_NEAR(content_->anchoredPosition().x, -20, 1e-3);
}

}  // namespace
}  // namespace eng::test
