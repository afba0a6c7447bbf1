/*
 * Checks an orthographic camera: the size of its view, the mapping between screen pixels and world
 * units, the choice of the main camera, and layer culling. MakeCamera puts a camera on a new live
 * object; the tests then change that object or the global eng::Screen and read the camera again.
 * The parameterized suites run once per named row, so a new case is a new row. The main camera
 * depends on creation order, so the order of the MakeCamera calls in a test matters.
 */
#include "engine/render/camera.h"
#include "tests/engine/render/render_fixture.h"

using rendertest::ExpectNear;
using rendertest::RenderFixture;

namespace {

// The default position, 10 units back on z, puts world z = 0 at screen depth 10, which the mapping
// cases count on.
eng::Camera* MakeCamera(const char* tag = "MainCamera", eng::Vector3 at = {0, 0, -10}) {
  auto* go = eng::GameObject::Create("Camera");
  go->set_tag(tag);
  go->transform()->set_position(at);
  return go->AddComponent<eng::Camera>();
}

// ---- view size -----------------------------------------------------------------------------

struct ViewCase {
  const char* name;
  int screenW, screenH;
  float size;
  float aspectOverride;  // 0: from the screen
  float width, height, aspect;
};
class ViewSize : public RenderFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewSize, WidthIsTwiceSizeTimesAspect) {
  const ViewCase& c = GetParam();
  eng::Screen::SetResolution(c.screenW, c.screenH);
  eng::Camera* cam = MakeCamera();
  cam->set_orthographicSize(c.size);
  // Skipped for 0, so the camera works its aspect out from the screen: 1280 / 720 is 16 / 9, and 2
  // * 5 * 16 / 9 gives a width of 17.78.
  if (c.aspectOverride > 0) cam->set_aspect(c.aspectOverride);
  EXPECT_NEAR(cam->aspect(), c.aspect, 1e-5);
  EXPECT_NEAR(cam->viewWidth(), c.width, 1e-4);
  EXPECT_NEAR(cam->viewHeight(), c.height, 1e-4);
  // A hand-set aspect changes the view width but not the pixel size: AspectSetByHand is 20 units
  // wide and still 1280 pixels.
  EXPECT_EQ(cam->pixelWidth(), c.screenW);
  EXPECT_EQ(cam->pixelHeight(), c.screenH);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ViewSize,
    ::testing::Values(ViewCase{"Default720p", 1280, 720, 5, 0, 160.f / 9, 10, 16.f / 9},
                      ViewCase{"FourThree", 1024, 768, 5, 0, 40.f / 3, 10, 4.f / 3},
                      ViewCase{"Portrait", 720, 1280, 4, 0, 4.5f, 8, 0.5625f},
                      ViewCase{"WideAndSmall", 2400, 1080, 3.5f, 0, 7 * 2400.f / 1080, 7, 2400.f / 1080},
                      ViewCase{"AspectSetByHand", 1280, 720, 5, 2, 20, 10, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, DefaultScreenIs720pAndAspectFollowsItUntilSet) {
  EXPECT_EQ(eng::Screen::width(), 1280);
  EXPECT_EQ(eng::Screen::height(), 720);
  eng::Camera* cam = MakeCamera();
  eng::Screen::SetResolution(800, 800);
  EXPECT_FLOAT_EQ(cam->aspect(), 1) << "aspect is read from the screen each time";
  // From here the aspect is pinned at 3, so the change of resolution below must not show until
  // ResetAspect.
  cam->set_aspect(3);
  eng::Screen::SetResolution(1280, 720);
  EXPECT_FLOAT_EQ(cam->aspect(), 3);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 16.f / 9);
}

// ---- screen and world -------------------------------------------------------------------------

struct MappingCase {
  const char* name;
  eng::Vector3 cameraAt;
  float size;
  // x and y are pixels from the bottom left, z is the distance in front of the camera.
  // ScrolledCamera turns x 712 into 12 + (712 - 640) / 72 = 13, and DepthInFront turns depth 4
  // into z -10 + 4 = -6.
  eng::Vector3 screen;
  eng::Vector3 world;
};
class ScreenWorld : public RenderFixture, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(ScreenWorld, MapsBothWays) {
  const MappingCase& c = GetParam();
  eng::Camera* cam = MakeCamera("MainCamera", c.cameraAt);
  cam->set_orthographicSize(c.size);
  ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  // The tolerance is looser because these are pixels: at 72 pixels per unit, 0.01 pixel is about
  // 0.00014 world units.
  ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
  ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(c.world)), c.world);
}

// 1280 x 720, size 5: the view is 17.778 x 10 world units, 72 pixels per unit.
INSTANTIATE_TEST_SUITE_P(
    Points, ScreenWorld,
    ::testing::Values(MappingCase{"CentreIsTheCamera", {0, 0, -10}, 5, {640, 360, 10}, {0, 0, 0}},
                      MappingCase{"BottomLeftCorner", {0, 0, -10}, 5, {0, 0, 10}, {-80.f / 9, -5, 0}},
                      MappingCase{"TopRightCorner", {0, 0, -10}, 5, {1280, 720, 10}, {80.f / 9, 5, 0}},
                      MappingCase{"ScrolledCamera", {12, -1, -10}, 5, {712, 432, 10}, {13, 0, 0}},
                      MappingCase{"DepthInFront", {3, 2, -10}, 5, {640, 360, 4}, {3, 2, -6}},
                      MappingCase{"ZoomedIn", {0, 0, -10}, 2.5f, {784, 504, 10}, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, RoundTripsAcrossManyPoints) {
  eng::Screen::SetResolution(1334, 750);
  eng::Camera* cam = MakeCamera("MainCamera", {7.25f, 0.5f, -10});
  cam->set_orthographicSize(4.2f);
  // Many of these points lie outside the view, which spans x from about -0.22 to 14.72, so the
  // mapping must not clamp. The steps 2.5 and 1.5 are exact in binary, so both loops reach their
  // end value.
  for (float x = -20; x <= 20; x += 2.5f)
    for (float y = -6; y <= 6; y += 1.5f) {
      eng::Vector3 w{x, y, 1.5f};
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 2e-4f);
      eng::Vector3 s{x * 30 + 600, y * 40 + 300, 3};
      ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f);
    }
}

TEST_F(RenderFixture, ViewportRectOffsetsScreenPoints) {
  eng::Camera* cam = MakeCamera();
  cam->set_rect({0.5f, 0, 0.5f, 1});  // the right half of the screen
  EXPECT_EQ(cam->pixelWidth(), 640);
  EXPECT_FLOAT_EQ(cam->aspect(), 640.f / 720);
  // x 960 is the middle of the right half, 640 + 640 / 2, and so lands on the camera's own x of 0.
  ExpectNear(cam->ScreenToWorldPoint({960, 360, 10}), {0, 0, 0});
  // Pixel 640 is the left edge of the rect, so the viewport x is 0 and not 0.5, while z keeps the
  // depth of 10.
  ExpectNear(cam->WorldToViewportPoint(cam->ScreenToWorldPoint({640, 0, 10})), {0, 0, 10});
}

// ---- which camera is main -----------------------------------------------------------------------

TEST_F(RenderFixture, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Camera* untagged = MakeCamera("Untagged");
  EXPECT_EQ(eng::Camera::main(), nullptr) << "only a camera tagged MainCamera is main";
  eng::Camera* first = MakeCamera();
  eng::Camera* second = MakeCamera();
  EXPECT_EQ(eng::Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(eng::Camera::main(), second);
  first->set_enabled(true);
  EXPECT_EQ(eng::Camera::main(), first) << "creation order, not enabling order";
  first->gameObject()->SetActive(false);
  EXPECT_EQ(eng::Camera::main(), second);
  second->gameObject()->set_tag("Untagged");
  EXPECT_EQ(eng::Camera::main(), nullptr) << "the tag is read at the time of asking";
  // The tag plays no part in this list, but the state of the object does: untagged is in it, and
  // first is missing because its object is inactive.
  EXPECT_EQ(eng::Camera::allCameras(), (std::vector<eng::Camera*>{untagged, second}));
  eng::DestroyImmediate(second->gameObject());
  EXPECT_EQ(eng::Camera::allCameras(), (std::vector<eng::Camera*>{untagged}));
}

TEST_F(RenderFixture, CameraTemplateIsNeverMain) {
  eng::GameObject* tmpl = eng::GameObject::CreateAsset("CameraTemplate");
  tmpl->set_tag("MainCamera");
  tmpl->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), nullptr);
  // The copy carries the tag and the camera over and is live, so it becomes main although its
  // template never counts.
  eng::GameObject* live = eng::Instantiate(tmpl);
  EXPECT_EQ(eng::Camera::main(), live->GetComponent<eng::Camera>());
}

TEST_F(RenderFixture, CullingMaskFollowsObjectLayers) {
  eng::Camera* cam = MakeCamera();
  EXPECT_FALSE(cam->Culls(0));
  EXPECT_FALSE(cam->Culls(31));
  // A set bit means the layer is drawn, and Culls answers the reverse: with mask 32, layer 5 is
  // drawn and layer 0 is culled.
  cam->set_cullingMask(1 << 5);
  EXPECT_TRUE(cam->Culls(0));
  EXPECT_FALSE(cam->Culls(5));
  EXPECT_TRUE(cam->Culls(40)) << "no such layer";
}

}  // namespace
