// What the desktop draws of the interface: images with fills, shaped sprites, button looks,
// canvas groups, texts, world-space health bars and skeletons on a canvas.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/input/input_feed.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "tests/engine/desktop/desktop_fixture.h"

namespace {

using desktoptest::DrawTest;
using desktoptest::IsBlack;
using desktoptest::IsBlue;
using desktoptest::IsGreen;
using desktoptest::IsRed;
using desktoptest::Rgb;
using eng::Color;
using eng::Vector2;

// The raycaster lets pointer events find the graphics on this canvas; the pressed button look
// further down depends on it.
eng::Canvas* MakeCanvas(eng::RenderMode mode = eng::RenderMode::ScreenSpaceOverlay, int order = 0) {
  auto* go = eng::GameObject::Create("Canvas");
  auto* c = go->AddComponent<eng::Canvas>();
  c->set_renderMode(mode);
  c->set_sortingOrder(order);
  go->AddComponent<eng::GraphicRaycaster>();
  return c;
}

// A rectangle whose bottom-left corner sits at (x, y) of its parent's bottom-left.
eng::RectTransform* Place(eng::GameObject* go, float x, float y, float w, float h) {
  // An existing RectTransform is reused. With both anchors on the parent's corner, sizeDelta is
  // the plain width and height, and with the pivot at zero the anchored position is the
  // bottom-left corner itself.
  auto* rt = go->GetComponent<eng::RectTransform>();
  if (!rt) rt = go->AddComponent<eng::RectTransform>();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_sizeDelta({w, h});
  rt->set_anchoredPosition({x, y});
  return rt;
}

// The rectangle is placed before the Image is added, so the graphic joins an object that already
// has its final box.
eng::Image* MakeImage(eng::Canvas* canvas, float x, float y, float w, float h, Color color,
                      const std::string& sprite = {}) {
  auto* go = eng::GameObject::Create("Image", canvas->gameObject());
  Place(go, x, y, w, h);
  auto* img = go->AddComponent<eng::Image>();
  img->set_color(color);
  img->set_sprite(sprite);
  return img;
}

// Screen y runs up from the bottom; the picture's rows run down from the top.
Rgb AtScreen(const SDL_Surface& s, float x, float y) {
  // The extra 1 keeps the flip inside the picture: in one of 720 rows, y 0 reads row 719 and y 719
  // reads row 0.
  return desktoptest::ToRgb(eng::PixelAt(s, static_cast<int>(x), s.h - 1 - static_cast<int>(y)));
}

// The plain mean of the three channels, from 0 to 255.
float Brightness(Rgb c) { return static_cast<float>(c.r + c.g + c.b) / 3.f; }

TEST_F(DrawTest, OverlayImageCoversItsRectangleOnTopOfTheWorld) {
  MakeCamera({0, 0, 1, 1});
  auto* canvas = MakeCanvas();
  MakeImage(canvas, 100, 100, 200, 50, {1, 0, 0, 1});
  eng::SurfacePtr pic = Draw();
  // The box spans x 100 to 300 and y 100 to 150. The probes sit 5 pixels inside two opposite
  // corners, then 5 pixels beyond the right and top edges, so an error in position or size of more
  // than a few pixels is caught.
  EXPECT_TRUE(IsRed(AtScreen(*pic, 105, 105)));
  EXPECT_TRUE(IsRed(AtScreen(*pic, 295, 145)));
  EXPECT_TRUE(IsBlue(AtScreen(*pic, 305, 125))) << "the camera background beside it";
  EXPECT_TRUE(IsBlue(AtScreen(*pic, 200, 155)));
  EXPECT_EQ(renderer()->lastFrame().ui.images, 1);
}

// What origin means depends on the method. In the cases below 0 is the left edge for Horizontal
// and the bottom for Vertical, 1 is the right edge, and 2 starts the radial fill at the top.
struct FillPictureCase {
  const char* name;
  eng::Image::FillMethod method;
  float amount;
  int origin;
  Vector2 filled, empty;  // share of the box: a point inside the fill, one outside
};

// DrawTest is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class ImageFillPicture : public DrawTest, public ::testing::WithParamInterface<FillPictureCase> {};

TEST_P(ImageFillPicture, DrawsOnlyTheFilledShare) {
  const FillPictureCase& c = GetParam();
  MakeCamera();
  auto* img = MakeImage(MakeCanvas(), 400, 200, 400, 200, {0, 1, 0, 1});
  img->set_type(eng::Image::Type::Filled);
  img->set_fillMethod(c.method);
  img->set_fillAmount(c.amount);
  img->set_fillOrigin(c.origin);
  eng::SurfacePtr pic = Draw();
  // An amount of 0 has no filled point to look at; that case carries (-1, -1), which must not be
  // turned into a pixel.
  if (c.amount > 0) {
    EXPECT_TRUE(IsGreen(AtScreen(*pic, 400 + 400 * c.filled.x, 200 + 200 * c.filled.y)));
  }
  EXPECT_TRUE(IsBlack(AtScreen(*pic, 400 + 400 * c.empty.x, 200 + 200 * c.empty.y)));
  // Counting pixels catches a wrong share that two probes could miss. The box has 80000 pixels, so
  // 0.3 should give about 24000; the tolerance of 1600 leaves room for the edges.
  int green = CountAll(*pic, IsGreen);
  EXPECT_NEAR(green, 400 * 200 * c.amount, 400 * 200 * 0.02f) << "the filled share of the box";
}

using FM = eng::Image::FillMethod;
// The probes lie on either side of the fill's edge. HealthBar fills 120 of 400 pixels, up to x
// 520, and is probed at 480 and 560. FromTheRight begins at 680 and is probed at 720 and 640.
// CooldownDial runs clockwise from the top, so a quarter covers the upper right and leaves the
// upper left empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillPicture,
    ::testing::Values(FillPictureCase{"HealthBar", FM::Horizontal, 0.3f, 0, {0.2f, 0.5f}, {0.4f, 0.5f}},
                      FillPictureCase{"FromTheRight", FM::Horizontal, 0.3f, 1, {0.8f, 0.5f}, {0.6f, 0.5f}},
                      FillPictureCase{"Rising", FM::Vertical, 0.5f, 0, {0.5f, 0.2f}, {0.5f, 0.8f}},
                      FillPictureCase{"CooldownDial", FM::Radial360, 0.25f, 2, {0.7f, 0.8f}, {0.3f, 0.8f}},
                      FillPictureCase{"Empty", FM::Horizontal, 0, 0, {-1, -1}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, ShapedSpritesOnImagesAndPreservedAspect) {
  MakeCamera();
  auto* canvas = MakeCanvas();
  MakeImage(canvas, 100, 100, 200, 200, {1, 0, 0, 1}, "Circle");
  auto* diamond = MakeImage(canvas, 500, 100, 400, 200, {0, 0, 1, 1}, "Diamond");  // Diamond is 0.6 x 1
  diamond->set_preserveAspect(true);
  eng::SurfacePtr pic = Draw();
  EXPECT_TRUE(IsRed(AtScreen(*pic, 200, 200)));
  // This point is about 134 pixels from the circle's centre at (200, 200), well outside its radius
  // of 100.
  EXPECT_TRUE(IsBlack(AtScreen(*pic, 105, 105))) << "a circle leaves the box's corners";
  EXPECT_TRUE(IsBlue(AtScreen(*pic, 700, 200)));
  // Kept at 0.6 : 1 the diamond is 120 wide in the 400 x 200 box: its tips at 640 and 760.
  EXPECT_TRUE(IsBlue(AtScreen(*pic, 645, 200)));
  // A diamond stretched to the box would reach from 500 to 900 at this height and cover the point.
  EXPECT_TRUE(IsBlack(AtScreen(*pic, 630, 200))) << "not stretched to the box";
}

struct LookCase {
  const char* name;
  bool interactable;
  bool pressed;
  float brightness;  // share of the normal look's brightness
};

// As with the fill pictures, the drawing fixture is combined with a parameter.
class ButtonLook : public DrawTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLook, PressedAndDisabledLookDifferent) {
  const LookCase& c = GetParam();
  eng::InstallUi();
  MakeCamera();
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  // A white image makes the measured brightness equal to the share that the button's tint lets
  // through.
  auto* img = MakeImage(MakeCanvas(), 500, 300, 200, 80, {1, 1, 1, 1});
  auto* button = img->gameObject()->AddComponent<eng::Button>();
  button->set_interactable(c.interactable);
  // One frame runs before the press, so the canvas, button and event system are in place when the
  // pointer goes down.
  eng::Engine::Frame(desktoptest::kDt);
  if (c.pressed) {
    // (600, 340) is the centre of the 200 x 80 box and also the pixel read afterwards. The press
    // needs the following frame to reach the button.
    eng::InputFeed::MouseDown({600, 340});
    eng::Engine::Frame(desktoptest::kDt);
  }
  eng::SurfacePtr pic = Draw();
  // The tolerance of 0.03 is about 8 of 255 colour levels, enough for rounding but far less than
  // the gaps between the looks.
  EXPECT_NEAR(Brightness(AtScreen(*pic, 600, 340)) / 255.f, c.brightness, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonLook,
                         ::testing::Values(LookCase{"Normal", true, false, 1.f},
                                           // Pressed: 0.784 of the colour.
                                           LookCase{"Pressed", true, true, 0.784f},
                                           // Disabled: 0.784 at half alpha over black.
                                           LookCase{"Disabled", false, false, 0.392f},
                                           LookCase{"DisabledIgnoresPress", false, true, 0.392f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, CanvasGroupsFadeAndCanvasesStackBySortOrder) {
  MakeCamera();
  // The canvas made first has the higher sorting order, so creation order and sorting order
  // disagree and the picture shows which one counts.
  auto* low = MakeCanvas(eng::RenderMode::ScreenSpaceOverlay, 5);
  auto* high = MakeCanvas(eng::RenderMode::ScreenSpaceOverlay, 1);
  MakeImage(low, 100, 100, 100, 100, {1, 0, 0, 1});
  // The two images overlap from x 150 to 200; the probe at 175 lies in that strip.
  MakeImage(high, 150, 100, 100, 100, {0, 0, 1, 1});
  auto* faded = MakeImage(high, 400, 100, 100, 100, {1, 1, 1, 1});
  faded->gameObject()->AddComponent<eng::CanvasGroup>()->set_alpha(0.5f);
  auto* gone = MakeImage(high, 600, 100, 100, 100, {1, 1, 1, 1});
  gone->gameObject()->AddComponent<eng::CanvasGroup>()->set_alpha(0);
  eng::SurfacePtr pic = Draw();
  EXPECT_TRUE(IsRed(AtScreen(*pic, 175, 150))) << "sorting order 5 draws over 1, whatever came first";
  // White at half alpha over black comes to half of 255.
  EXPECT_NEAR(Brightness(AtScreen(*pic, 450, 150)), 127.5f, 3);
  EXPECT_TRUE(IsBlack(AtScreen(*pic, 650, 150)));
}

TEST_F(DrawTest, TextsAreDrawnInsideTheirRectangleByAlignment) {
  // Without a font the ink counts below would fail for a reason unrelated to alignment, so the
  // test stops here.
  ASSERT_TRUE(renderer()->text().available()) << "the DejaVu font is installed (fonts-dejavu-core)";
  MakeCamera();
  auto* canvas = MakeCanvas();
  struct Case {
    eng::TextAnchor alignment;
    float x;  // left edge of the box
  };
  // With the 20 pixel margin added, the boxes span x 20 to 420, 440 to 840 and 860 to 1260. They
  // share the same height, so ink found in one region belongs to one label.
  const Case cases[] = {{eng::TextAnchor::UpperLeft, 0}, {eng::TextAnchor::MiddleCenter, 420},
                        {eng::TextAnchor::LowerRight, 840}};
  for (const Case& c : cases) {
    auto* go = eng::GameObject::Create("Label", canvas->gameObject());
    Place(go, c.x + 20, 300, 400, 100);
    auto* t = go->AddComponent<eng::Text>();
    t->set_text("Gold 250");
    t->set_fontSize(32);
    t->set_alignment(c.alignment);
    t->set_color({1, 1, 0, 1});
  }
  eng::SurfacePtr pic = Draw();
  // The thresholds leave out faint, smoothed glyph edges, so the counts are of solid ink.
  auto yellow = [](Rgb c) { return c.r > 150 && c.g > 150 && c.b < 80; };
  // The boxes span screen y 300 to 400. Count works in picture rows, which run downwards, so the
  // upper edge is the smaller number.
  const int top = pic->h - 400, bottom = pic->h - 300;
  // Upper left: ink near the box's top-left corner, none at its bottom-right.
  EXPECT_GT(Count(*pic, 20, top, 120, top + 40, yellow), 30);
  // The text is short for a 400 x 100 box, so the corner opposite its alignment must stay empty.
  // The other two labels are checked in the same way.
  EXPECT_EQ(Count(*pic, 320, bottom - 30, 419, bottom, yellow), 0);
  // Middle centre: ink around the centre, none at the edges.
  EXPECT_GT(Count(*pic, 590, top + 30, 690, top + 70, yellow), 30);
  EXPECT_EQ(Count(*pic, 440, top, 480, top + 20, yellow), 0);
  // Lower right.
  EXPECT_GT(Count(*pic, 1160, bottom - 40, 1259, bottom, yellow), 30);
  EXPECT_EQ(Count(*pic, 860, top, 960, top + 40, yellow), 0);
  EXPECT_EQ(Count(*pic, 0, 0, pic->w - 1, top - 5, yellow), 0) << "nothing above the boxes";
}

TEST_F(DrawTest, WorldSpaceHealthBarFollowsItsUnitThroughTheCamera) {
  MakeCamera();
  auto* canvas = MakeCanvas(eng::RenderMode::WorldSpace);
  auto* rt = canvas->GetComponent<eng::RectTransform>();
  // On a world-space canvas sizes are in world units. Centred on (2, 2), the bar reaches from x
  // 1.5 to 2.5.
  rt->set_sizeDelta({1, 0.2f});
  canvas->transform()->set_position({2, 2, 0});
  auto* back = eng::GameObject::Create("Back", canvas->gameObject());
  auto* backRt = back->AddComponent<eng::RectTransform>();
  // Anchors at opposite corners with a zero sizeDelta stretch the child over the whole canvas, so
  // both images follow the bar's size.
  backRt->set_anchorMin({0, 0});
  backRt->set_anchorMax({1, 1});
  backRt->set_sizeDelta({0, 0});
  back->AddComponent<eng::Image>()->set_color({1, 0, 0, 1});
  // Created after the back, the fill is drawn over it; the other way round, red would hide the
  // green.
  auto* fill = eng::GameObject::Create("Fill", canvas->gameObject());
  auto* fillRt = fill->AddComponent<eng::RectTransform>();
  fillRt->set_anchorMin({0, 0});
  fillRt->set_anchorMax({1, 1});
  fillRt->set_sizeDelta({0, 0});
  auto* img = fill->AddComponent<eng::Image>();
  img->set_color({0, 1, 0, 1});
  img->set_type(eng::Image::Type::Filled);
  img->set_fillMethod(eng::Image::FillMethod::Horizontal);
  img->set_fillAmount(0.25f);

  eng::SurfacePtr pic = Draw();
  // Pixels per world unit, measured through the camera's own projection so that the test doesn't
  // depend on its zoom.
  const float ppu = PixelOf({1, 0, 0}).x - PixelOf({0, 0, 0}).x;
  // A quarter of the bar ends at x 1.75, so 1.6 is green and 2.2 shows the red behind it.
  EXPECT_TRUE(IsGreen(At(*pic, PixelOf({1.6f, 2, 0})))) << "the first quarter, from the left";
  EXPECT_TRUE(IsRed(At(*pic, PixelOf({2.2f, 2, 0})))) << "the rest shows the back";
  EXPECT_TRUE(IsBlack(At(*pic, PixelOf({2.6f, 2, 0})))) << "the bar is one unit wide";
  int green = CountAll(*pic, IsGreen);
  // The fill is 0.25 x 0.2 units, and the factor ppu squared turns that area into pixels. The bar
  // is thin, so rounding at its edges weighs more and the tolerance is 10 percent.
  EXPECT_NEAR(green, 0.25f * 0.2f * ppu * ppu, 0.25f * 0.2f * ppu * ppu * 0.1f);

  // Moving the canvas alone must carry both children along. The bar now starts at x -3.5 and its
  // fill ends at -3.25, which puts -3.4 inside the green part.
  canvas->transform()->set_position({-3, 0, 0});
  pic = Draw();
  EXPECT_TRUE(IsGreen(At(*pic, PixelOf({-3.4f, 0, 0})))) << "moved with its object";
}

TEST_F(DrawTest, SkeletonGraphicDrawsOnItsCanvas) {
  MakeCamera();
  auto* canvas = MakeCanvas();
  auto* go = eng::GameObject::Create("Preview", canvas->gameObject());
  Place(go, 640, 200, 100, 100);
  // Skeletons are measured in units and this canvas in pixels; a scale of 100 makes one unit 100
  // pixels, so 1.5 units become the 150 used below.
  go->transform()->set_localScale({100, 100, 1});
  auto* sg = go->AddComponent<eng::SkeletonGraphic>();
  sg->set_skeletonDataName("test_biped");
  sg->set_color({0.1f, 1, 0.1f, 1});
  eng::SurfacePtr pic = Draw();
  EXPECT_EQ(renderer()->lastFrame().ui.skeletons, 1);
  // Its root sits at the rectangle's pivot (the bottom-left corner): the torso 1.5 units up.
  EXPECT_TRUE(IsGreen(AtScreen(*pic, 640, 200 + 150)));
  // 300 pixels is 3 units above the root, past the top of the figure, so a skeleton drawn too
  // large would be noticed.
  EXPECT_TRUE(IsBlack(AtScreen(*pic, 640, 200 + 300)));
}

}  // namespace
