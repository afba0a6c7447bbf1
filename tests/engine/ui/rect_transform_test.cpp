/*
 * Checks how RectTransform turns anchors, pivot, anchored position and size into local, screen and
 * world rectangles, and how these stay in step with the plain Transform. Most tests place a parent
 * under the fixture's overlay canvas, configure a child and compare the result with ExpectRect;
 * many read back right after a setter, with no frame in between. The sync test counts how many
 * rectangles a layout pass visits. The later tests change the canvas itself: its scale, its render
 * mode and the camera it is seen through.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

// Compares the four components separately, so a failure shows which one is off; the label tells
// apart several rectangles checked in one test.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
  // Parent: 400x200 with its bottom-left corner at screen (100, 100).
  GameObject* parent = GameObject::Create("Parent", canvas_->gameObject());
  Place(parent, 100, 100, 400, 200);
  // The local rectangle is measured from the child's own pivot, the screen one in pixels from the
  // screen's bottom-left corner.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect local, screen;
  };
  // Size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
  // anchors. "Stretched with insets": 400-20 by 200-40 gives 380x160, and the central pivot at
  // screen (300, 200) puts the corner at (110, 120). "Top-right corner": the anchor is at (500,
  // 300), the pivot at (490, 290), and taking off 50x30 leaves (440, 260).
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {250, 175, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {100, 100, 400, 200}},
      {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160},
       {110, 120, 380, 160}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {-50, -30, 50, 30}, {440, 260, 50, 30}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 7}, {20, 20}, {0, 0, 20, 20}, {105, 107, 20, 20}},
      {"horizontal band", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 10}, {-100, 40}, {-150, 0, 300, 40}, {150, 210, 300, 40}},
      {"middle half, pivot top-left", {.25f, .25f}, {.75f, .75f}, {0, 1}, {0, 0}, {0, 0}, {0, -100, 200, 100},
       {200, 150, 200, 100}},
      {"offset centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {10, 10}, {-5, -5, 10, 10}, {325, 175, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.sizeDelta);
    rt->set_anchoredPosition(c.anchoredPosition);
    ExpectRect(rt->rect(), c.local, "local rect");
    ExpectRect(rt->screenRect(), c.screen, "screen rect");
    // Under an overlay canvas world positions are screen pixels: the pivot is on the screen.
    Vector3 pivotOnScreen = go->transform()->position();
    // For "top-right corner" this is 440 + 1 * 50 = 490 and 260 + 1 * 30 = 290.
    EXPECT_NEAR(pivotOnScreen.x, c.screen.x + c.pivot.x * c.screen.width, 1e-3);
    EXPECT_NEAR(pivotOnScreen.y, c.screen.y + c.pivot.y * c.screen.height, 1e-3);
  }
}

TEST_F(RectTransformTest, OffsetsDescribeTheCornersFromTheAnchors) {
  GameObject* parent = GameObject::Create("Parent", canvas_->gameObject());
  Place(parent, 0, 0, 400, 200);
  auto* rt = GameObject::Create("Child", parent)->AddComponent<RectTransform>();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  // Offsets run from an anchor to the matching corner. With the anchors on the parent's corners,
  // the lower-left corner lands at (10, 20) and the upper-right at (400-30, 200-40) = (370, 160),
  // hence the 360x140 rectangle below.
  rt->set_offsetMin({10, 20});
  rt->set_offsetMax({-30, -40});
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
  ExpectRect(rt->screenRect(), {10, 20, 360, 140}, "inset rect");
  // The argument is the final width, not a sizeDelta: across anchors that span 400, a width of 100
  // means a sizeDelta.x of -300.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rt->rect().width, 100, 1e-4);
  // The inset is taken down from the parent's top edge: 200 - 5 - 50 puts the bottom at 145.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
  // Just y and height are compared here; x and width are filled in from the rectangle itself.
  ExpectRect(rt->screenRect(), {rt->screenRect().x, 145, rt->screenRect().width, 50}, "top edge");
}

TEST_F(RectTransformTest, TransformAndAnchoredPositionStayInStep) {
  GameObject* parent = GameObject::Create("Parent", canvas_->gameObject());
  RectTransform* prt = Place(parent, 100, 100, 400, 200);
  GameObject* child = GameObject::Create("Child", parent);
  auto* rt = child->AddComponent<RectTransform>();
  rt->set_anchorMin({1, 1});
  rt->set_anchorMax({1, 1});
  rt->set_pivot({1, 1});
  rt->set_sizeDelta({50, 50});
  rt->set_anchoredPosition({-10, -10});
  // Local position counts from the parent's pivot, here its bottom-left corner: 400-10 and 200-10.
  EXPECT_EQ(Vector2(child->transform()->localPosition()), (Vector2{390, 190}));

  // Moving the Transform moves the anchored position with it.
  child->transform()->set_localPosition({300, 100, 0});
  // The anchor stays at (400, 200) in the parent, so a local position of (300, 100) reads as
  // (-100, -100) from it. On screen the pivot is at (400, 200), and the 50x50 box extends left and
  // down from there to (350, 150).
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-100, -100}));
  ExpectRect(rt->screenRect(), {350, 150, 50, 50}, "after moving the transform");

  // A wider parent carries the child along with its top-right anchor.
  prt->set_sizeDelta({600, 200});
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-100, -100}));
  // The anchor moved from x 400 to 600 while the anchored position held, so the local x becomes
  // 600-100 = 500.
  EXPECT_EQ(Vector2(child->transform()->localPosition()), (Vector2{500, 100}));
  ExpectRect(rt->screenRect(), {550, 150, 50, 50}, "after resizing the parent");

  // World position set directly: the anchored position follows on the next frame too.
  child->transform()->set_position({700, 300, 0});
  Frames(1);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(child->transform()->position(), (Vector3{700, 300, 0}));
}

TEST_F(RectTransformTest, ASyncVisitsOnlyTheRectanglesThatChanged) {
  GameObject* panel = GameObject::Create("Panel", canvas_->gameObject());
  Place(panel, 0, 0, 600, 400);
  std::vector<RectTransform*> boxes;
  for (int i = 0; i < 20; ++i)
    boxes.push_back(Place(GameObject::Create("Box" + std::to_string(i), panel), 20.f * i, 10, 15, 15));
  // Creating the boxes leaves changes pending. This frame settles them, so the explicit sync after
  // it measures an idle pass, and its count is the baseline for the checks below.
  Frames(1);
  SyncUiLayout();
  const size_t roots = RectTransform::lastSyncVisits();
  EXPECT_LT(roots, boxes.size()) << "an unchanged frame walks only the canvas roots";

  // A Transform moved directly: that rectangle alone, and its anchored position follows.
  boxes[3]->transform()->set_localPosition({200, 50, 0});
  SyncUiLayout();
  EXPECT_EQ(RectTransform::lastSyncVisits(), roots + 1);
  // The anchor and the panel's pivot are both at the panel's bottom-left corner, so local and
  // anchored positions are the same numbers.
  EXPECT_EQ(boxes[3]->anchoredPosition(), (Vector2{200, 50}));

  // Moving the panel carries its boxes without visiting them.
  panel->transform()->set_localPosition({-250, -150, 0});
  SyncUiLayout();
  // The extra visit is the panel. The boxes keep their local positions, so they need no visit, yet
  // their screen rectangles must still come out right.
  EXPECT_EQ(RectTransform::lastSyncVisits(), roots + 1);
  // The canvas's origin is the screen's centre (640, 360).
  ExpectRect(boxes[0]->screenRect(), {640 - 250, 360 - 150 + 10, 15, 15}, "a box of the moved panel");

  // A size change can move others: everything is looked at once.
  boxes[5]->set_sizeDelta({30, 30});
  SyncUiLayout();
  // At least the panel and its 20 boxes.
  EXPECT_GE(RectTransform::lastSyncVisits(), boxes.size() + 1);
  SyncUiLayout();
  // The full pass has to clear its own trigger; otherwise each later frame would walk the whole
  // tree again.
  EXPECT_EQ(RectTransform::lastSyncVisits(), roots);
}

TEST_F(RectTransformTest, ATransformPlacedBeforeTheRectangleKeepsItsPlace) {
  GameObject* go = GameObject::Create("Placed", canvas_->gameObject());
  go->transform()->set_localPosition({40, -30, 0});
  // Adding the component adopts the Transform's place and does not reset it to zero. With the
  // default central anchors and the canvas origin at its centre, both positions have the same
  // numbers.
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{40, -30}));
  EXPECT_EQ(Vector2(go->transform()->localPosition()), (Vector2{40, -30}));
}

TEST_F(RectTransformTest, ScreenCanvasFollowsTheScreenAndScaleFactor) {
  struct Case {
    const char* name;
    int screenW, screenH;
    float scaleFactor;
    bool scaler;
    Vector2 reference;
    float match;
    Vector2 canvasSize;
  };
  // Canvas size is the screen size divided by the effective scale. By width, 1280/640 = 2 gives
  // 640x360; by height, 720/360 = 2 gives the same. Half way, the ratios are 1600/800 = 2 and
  // 400/800 = 0.5, which must blend to 1, as a geometric mean does; an arithmetic mean of 1.25
  // would give 1280x320.
  const Case cases[] = {
      {"default", 1280, 720, 1, false, {}, 0, {1280, 720}},
      {"scale 2", 1280, 720, 2, false, {}, 0, {640, 360}},
      {"other screen", 800, 600, 1, false, {}, 0, {800, 600}},
      {"scaler by width", 1280, 720, 1, true, {640, 480}, 0, {640, 360}},
      {"scaler by height", 1280, 720, 1, true, {640, 360}, 1, {640, 360}},
      {"scaler half way", 1600, 400, 1, true, {800, 800}, 0.5f, {1600 / 1.f, 400 / 1.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetResolution(c.screenW, c.screenH);
    Canvas* canvas = MakeCanvas(std::string("Canvas ") + c.name, 0);
    canvas->set_scaleFactor(c.scaleFactor);
    if (c.scaler) {
      auto* s = canvas->gameObject()->AddComponent<CanvasScaler>();
      s->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
      s->set_referenceResolution(c.reference);
      s->set_matchWidthOrHeight(c.match);
    }
    EXPECT_NEAR(canvas->canvasSize().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(canvas->canvasSize().y, c.canvasSize.y, 1e-2);
    // A stretched child covers the screen whatever the scale; a fixed one scales.
    auto* full = GameObject::Create("Full", canvas->gameObject())->AddComponent<RectTransform>();
    full->set_anchorMin({0, 0});
    full->set_anchorMax({1, 1});
    full->set_sizeDelta({0, 0});
    ExpectRect(full->screenRect(), {0, 0, float(c.screenW), float(c.screenH)}, "stretched");
    auto* fixed = GameObject::Create("Fixed", canvas->gameObject())->AddComponent<RectTransform>();
    fixed->set_sizeDelta({100, 100});
    // A canvas unit covers screenW / canvasSize.x pixels. At "scale 2" that is 1280/640 = 2, so
    // the 100-unit box is 200 pixels wide and, centred, starts at (540, 260).
    float px = 100 * c.screenW / c.canvasSize.x;
    ExpectRect(fixed->screenRect(), {c.screenW / 2.f - px / 2, c.screenH / 2.f - px / 2, px, px}, "fixed");
  }
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangle) {
  GameObject* parent = GameObject::Create("Parent", canvas_->gameObject());
  Place(parent, 200, 100, 400, 400);
  parent->transform()->set_localScale({2, 2, 1});
  GameObject* child = GameObject::Create("Child", parent);
  RectTransform* rt = Place(child, 50, 50, 100, 50);  // screen (300, 200) to (500, 300)
  struct Case {
    Vector2 screen;
    Vector2 local;
    bool inside;
  };
  // The parent's scale makes a local unit two pixels: (400, 250) becomes ((400-300)/2,
  // (250-200)/2) = (50, 25). The lower-left corner counts as inside and the right edge as outside,
  // so rectangles that share a vertical edge don't both claim a point on it.
  const Case cases[] = {
      {{300, 200}, {0, 0}, true},     {{400, 250}, {50, 25}, true},  {{499, 299}, {99.5f, 49.5f}, true},
      {{500, 250}, {100, 25}, false}, {{299, 250}, {-0.5f, 25}, false}, {{400, 320}, {50, 60}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
    Vector2 local;
    // The conversion succeeds for points outside the rectangle too; containment is a separate
    // question. An overlay canvas needs no camera, hence nullptr.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, c.screen, nullptr, &local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3);
    EXPECT_NEAR(local.y, c.local.y, 1e-3);
    EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(rt, c.screen), c.inside);
  }
}

TEST_F(RectTransformTest, WorldSpaceCanvasIsSeenThroughItsCamera) {
  // 100 pixels per unit, camera centred on (0, 0): world (1, 1) is screen (740, 460).
  auto cam = std::make_shared<FakeCamera>(Vector2{0, 0}, 100.f);
  GameObject* go = GameObject::Create("WorldCanvas");
  Canvas* c = go->AddComponent<Canvas>();
  c->set_renderMode(RenderMode::WorldSpace);
  c->set_uiCamera(cam);
  go->transform()->set_position({1, 1, 0});
  // Adding the Canvas has already given the object a RectTransform.
  auto* rt = go->GetComponent<RectTransform>();
  // Sizes on a world-space canvas are world units. Centred on (1, 1), 4x2 covers x -1..3 and y
  // 0..2, which the camera shows from (540, 360) with a size of 400x200.
  rt->set_sizeDelta({4, 2});
  EXPECT_EQ(c->eventCamera(), cam.get());
  ExpectRect(rt->screenRect(), {540, 360, 400, 200}, "world canvas on screen");
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {740, 460}));
  // Screen x 530 is world x -1.1, just left of the canvas edge at -1.
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {530, 460}));
  // The world-space canvas keeps its own Transform.
  EXPECT_EQ(go->transform()->position(), (Vector3{1, 1, 0}));
}

// Stands in for the render module's camera component.
class CameraComponent : public Component {
 public:
  ENG_COMPONENT(CameraComponent)
  FakeCamera view{{0, 0}, 100.f};
};

TEST_F(RectTransformTest, CameraComponentsReachCanvasesThroughTheResolver) {
  GameObject* camGo = GameObject::Create("Main Camera");
  auto* mainCam = camGo->AddComponent<CameraComponent>();
  auto* otherCam = GameObject::Create("Other")->AddComponent<CameraComponent>();
  // Lets a canvas find a camera without knowing the component class that holds it. A null
  // component asks for the main camera; one of another type gets nullptr from the cast and so no
  // view.
  Canvas::SetCameraResolver([mainCam](Component* c) -> const UiCamera* {
    if (!c) return &mainCam->view;  // the main camera
    auto* cc = dynamic_cast<CameraComponent*>(c);
    return cc ? &cc->view : nullptr;
  });
  GameObject* go = GameObject::Create("Bar");
  Canvas* c = go->AddComponent<Canvas>();
  c->set_renderMode(RenderMode::WorldSpace);
  // No world camera has been assigned yet, so the resolver is asked with null and answers with the
  // main one.
  EXPECT_EQ(c->eventCamera(), &mainCam->view);
  c->set_worldCamera(otherCam);
  EXPECT_EQ(c->eventCamera(), &otherCam->view);
  // Overlays never use a camera.
  c->set_renderMode(RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(c->eventCamera(), nullptr);
  // The resolver is static and captures a component of this test, so it must not outlive the test.
  Canvas::SetCameraResolver(nullptr);
}

TEST_F(RectTransformTest, ButtonsOnAWorldSpaceCanvasAreClickedThroughTheCamera) {
  GameObject* go = GameObject::Create("WorldCanvas");
  Canvas* c = go->AddComponent<Canvas>();
  c->set_renderMode(RenderMode::WorldSpace);
  c->set_uiCamera(std::make_shared<FakeCamera>(Vector2{0, 0}, 100.f));
  go->AddComponent<GraphicRaycaster>();
  go->GetComponent<RectTransform>()->set_sizeDelta({4, 2});
  // The 4x2 canvas is centred on x -2, so its lower-left corner is at world (-4, -1); the button's
  // offset of (1, 0.5) starts it at (-3, -0.5).
  go->transform()->set_position({-2, 0, 0});
  std::vector<std::string> clicks;
  GameObject* b = GameObject::Create("Sign", go);
  Place(b, 1, 0.5f, 1, 1);  // world x -3..-2, y -0.5..0.5: screen x 340..440, y 310..410
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick.AddListener([&clicks] { clicks.push_back("Sign"); });
  Click({390, 360});
  // Ten pixels past the button's right edge at 440, so this click must add nothing to the list.
  Click({450, 360});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Sign"}));
}

TEST_F(RectTransformTest, ScreenSpaceCameraCanvasIsPlacedInFrontOfItsCamera) {
  auto cam = std::make_shared<FakeCamera>(Vector2{10, 5}, 50.f);
  Canvas* c = MakeCanvas("CameraCanvas", 0);
  c->set_renderMode(RenderMode::ScreenSpaceCamera);
  c->set_uiCamera(cam);
  GameObject* b = GameObject::Create("Box", c->gameObject());
  RectTransform* rt = Place(b, 100, 100, 200, 100);
  // Pixels still: the canvas covers the screen through the camera.
  ExpectRect(rt->screenRect(), {100, 100, 200, 100}, "camera canvas");
  // In the world: 50 pixels per unit around (10, 5).
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // The first corner is the bottom-left one. Its pixel (100, 100) lies (-540, -260) from the
  // screen's centre, which at 50 pixels per unit is (-10.8, -5.2), so the world corner is at
  // (-0.8, -0.2).
  EXPECT_NEAR(corners[0].x, 10 + (100 - 640) / 50.f, 1e-3);
  EXPECT_NEAR(corners[0].y, 5 + (100 - 360) / 50.f, 1e-3);
}

TEST_F(RectTransformTest, FieldsComeFromData) {
  nlohmann::json j = nlohmann::json::parse(
      R"({"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"anchoredPosition":[3,4],"sizeDelta":[100,40]})");
  // This RectTransform belongs to no GameObject, so reading fields must not depend on one.
  RectTransform rt;
  FieldReader r(j, "test.json", "$", nullptr);
  rt.ReadFields(r);
  EXPECT_EQ(rt.anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(rt.anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(rt.sizeDelta(), (Vector2{100, 40}));
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{3, 4}));

  // A vector with one number is rejected with DataError; the missing component is not filled in
  // with a default.
  nlohmann::json bad = nlohmann::json::parse(R"({"sizeDelta":[1]})");
  FieldReader rb(bad, "bad.json", "$", nullptr);
  RectTransform other;
  EXPECT_THROW(other.ReadFields(rb), DataError);
}

}  // namespace
}  // namespace eng::test
