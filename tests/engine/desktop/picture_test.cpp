// What the desktop draws from the render, animation and interface models, checked on the
// picture read back from the offscreen software renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/desktop/desktop_fixture.h"

namespace {

using desktoptest::DrawTest;
using desktoptest::IsBlue;
using desktoptest::IsGreen;
using desktoptest::IsRed;
using desktoptest::Rgb;
using eng::Color;
using eng::Vector2;
using eng::Vector3;

// Builds small worlds, draws them offscreen and judges the picture by colour. MakeSprite and
// MakeUnit put tinted objects in the scene, Draw renders it and reads it back, and Find, Count or
// At looks for the tint. PixelOf turns world positions into the same pixel space through the main
// camera, so a camera has to exist first and expectations follow its view. Tints must be far
// enough apart for the colour tests. The queue test also compares the renderer's record of what it
// drew with the render queue and the interface draw list.
struct Centroid {
  int count = 0;
  float x = 0, y = 0, minY = 1e9f, maxY = -1e9f;
};

// Averages the positions of the matching pixels and tracks their top and bottom rows. y grows
// downwards, so maxY is the lowest point of the shape. With no match, count and centre stay 0
// while minY and maxY keep their far-off start values, so heights mean nothing unless count is
// above 0.
template <class Pred>
Centroid Find(const SDL_Surface& s, Pred pred) {
  Centroid c;
  double sx = 0, sy = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (pred(desktoptest::ToRgb(eng::PixelAt(s, x, y)))) {
        ++c.count;
        sx += x;
        sy += y;
        c.minY = std::min(c.minY, static_cast<float>(y));
        c.maxY = std::max(c.maxY, static_cast<float>(y));
      }
  if (c.count) {
    c.x = static_cast<float>(sx / c.count);
    c.y = static_cast<float>(sy / c.count);
  }
  return c;
}

eng::SpriteRenderer* MakeSprite(const char* sprite, Vector3 at, Color tint, const char* layer = "Default",
                                int order = 0) {
  auto* go = eng::GameObject::Create(sprite);
  go->transform()->set_position(at);
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  sr->set_sprite(sprite);
  sr->set_color(tint);
  sr->set_sortingLayerName(layer);
  sr->set_sortingOrder(order);
  return sr;
}

eng::SkeletonAnimation* MakeUnit(Vector3 at, Color tint = {1, 1, 1, 1}) {
  auto* go = eng::GameObject::Create("Unit");
  go->transform()->set_position(at);
  auto* s = go->AddComponent<eng::SkeletonAnimation>();
  s->set_skeletonDataName("test_biped");
  // Guarded because skeleton() may be null when the data did not load; the battle scene test
  // asserts that it did.
  if (s->skeleton()) s->skeleton()->color = tint;
  return s;
}

const Color kBlueSide{0.1f, 0.3f, 1, 1};
const Color kRedSide{1, 0.2f, 0.1f, 1};
const Color kGreen{0.1f, 1, 0.1f, 1};

// ---- a battle-like scene -------------------------------------------------------------------

TEST_F(DrawTest, BattleSceneShowsBothStatuesAndTheUnitWhereTheModelPutsThem) {
  MakeCamera();
  const Vector3 left{-6, -3, 0}, right{6, -3, 0};
  MakeSprite("Statue", left, kBlueSide);
  MakeSprite("Statue", right, kRedSide);
  auto* unit = MakeUnit({1.5f, -3, 0}, kGreen);
  ASSERT_NE(unit->skeleton(), nullptr) << "data/skeletons/test_biped.json loads";

  eng::SurfacePtr pic = Draw();
  ASSERT_TRUE(pic);
  EXPECT_GT(CountAll(*pic, desktoptest::NotBlack), pic->w * pic->h / 50) << "the picture is not blank";

  // Statues stand on their position (pivot at the bottom centre), 1.8 x 3.4 units.
  const float ppu = PixelOf({1, 0, 0}).x - PixelOf({0, 0, 0}).x;
  struct Side {
    Vector3 where;
    bool (*pred)(Rgb);
    const char* name;
  };
  for (const Side& side : {Side{left, IsBlue, "left"}, Side{right, IsRed, "right"}}) {
    const Vector3 where = side.where;
    const auto pred = side.pred;
    const char* name = side.name;
    Centroid c = Find(*pic, pred);
    Vector2 base = PixelOf(where);
    // At 72 pixels per unit the box is about 130 x 245 pixels; asking for 30 percent of it allows
    // for the notches in the outline.
    EXPECT_GT(c.count, static_cast<int>(1.8f * 3.4f * ppu * ppu * 0.3f)) << name << " statue drawn";
    EXPECT_NEAR(c.x, base.x, 0.2f * ppu) << name << " statue centred on its x";
    // The largest y is the lowest row, which is where a bottom pivot puts the statue's base.
    EXPECT_NEAR(c.maxY, base.y, 2) << name << " statue stands on its position";
    EXPECT_NEAR(c.maxY - c.minY, 3.4f * ppu, 3) << name << " statue is its height";
  }

  Centroid g = Find(*pic, IsGreen);
  Vector2 feet = PixelOf(unit->transform()->position());
  EXPECT_NEAR(g.x, feet.x, 0.2f * ppu) << "the unit is drawn at its x";
  EXPECT_NEAR(g.maxY, feet.y, 0.1f * ppu) << "its feet are on its position";
  Vector2 torso = PixelOf(unit->transform()->position() + Vector3{0, 1.5f, 0});
  EXPECT_TRUE(IsGreen(At(*pic, torso))) << "the torso is where the bones put it";

  unit->transform()->set_position({-2, -3, 0});
  pic = Draw();
  g = Find(*pic, IsGreen);
  EXPECT_NEAR(g.x, PixelOf({-2, -3, 0}).x, 0.2f * ppu) << "the drawing follows the model";
}

// ---- skeletons: mirroring and depth scale ---------------------------------------------------

struct PoseCase {
  const char* name;
  Vector3 transformScale;
  // Works together with the sign of transformScale.x: two mirrors cancel out.
  float skeletonScaleX;
  float swordSide;    // +1: right of the body's centre on the screen
  float heightShare;  // drawn height over the plain one
};

class SkeletonPose : public DrawTest, public ::testing::WithParamInterface<PoseCase> {};

// Accepts up to 5 off on each channel. The sword is found by its own grey, so the unit must keep
// its white tint in tests that use this.
bool IsSword(Rgb c) {
  // The test rig's sword is #c0c0c0.
  return std::abs(c.r - 192) < 6 && std::abs(c.g - 192) < 6 && std::abs(c.b - 192) < 6;
}

TEST_P(SkeletonPose, MirrorsAndScalesAsTheTransformAndSkeletonSay) {
  const PoseCase& c = GetParam();
  MakeCamera();
  auto* unit = MakeUnit({0, -3, 0});
  // Measured before any scaling, as the base for heightShare; the lambda lets the first picture go
  // before the second is drawn.
  const float plainHeight = [&] {
    eng::SurfacePtr pic = Draw();
    return Find(*pic, desktoptest::NotBlack).maxY - Find(*pic, desktoptest::NotBlack).minY;
  }();
  unit->transform()->set_localScale(c.transformScale);
  unit->skeleton()->scaleX = c.skeletonScaleX;
  // A step of zero time follows the change of scaleX, so the pose stays the one plainHeight was
  // measured in.
  unit->Advance(0);
  eng::SurfacePtr pic = Draw();
  Centroid body = Find(*pic, desktoptest::NotBlack);
  Centroid sword = Find(*pic, IsSword);
  ASSERT_GT(sword.count, 10) << "the sword is drawn";
  const float centre = PixelOf({0, -3, 0}).x;
  // Multiplying by swordSide folds both sides into one check: a sword 40 pixels to the left gives
  // -40 * -1 = 40. The margin of 3 also rejects a sword on the centre line.
  EXPECT_GT((sword.x - centre) * c.swordSide, 3) << "sword on the expected side";
  EXPECT_NEAR((body.maxY - body.minY) / plainHeight, c.heightShare, 0.04f);
}

// In the last case -0.6 mirrors and shrinks at once, so the sword changes side while the height is
// still 0.6 of the plain one.
INSTANTIATE_TEST_SUITE_P(Poses, SkeletonPose,
                         ::testing::Values(PoseCase{"Plain", {1, 1, 1}, 1, 1, 1},
                                           PoseCase{"MirroredByTransform", {-1, 1, 1}, 1, -1, 1},
                                           PoseCase{"MirroredBySkeleton", {1, 1, 1}, -1, -1, 1},
                                           PoseCase{"BothMirrorsCancel", {-1, 1, 1}, -1, 1, 1},
                                           PoseCase{"FartherAndSmaller", {0.6f, 0.6f, 1}, 1, 1, 0.6f},
                                           PoseCase{"FartherAndMirrored", {-0.6f, 0.6f, 1}, 1, -1, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, AnimatedSkeletonIsDrawnInItsCurrentPose) {
  // The one test here that runs engine frames, and so the one that installs the animation part
  // first.
  eng::InstallAnimation();
  MakeCamera();
  auto* unit = MakeUnit({0, -3, 0});
  unit->state()->SetAnimation(0, "Death", false);
  eng::SurfacePtr before = Draw();
  for (int i = 0; i < 90; ++i) eng::Engine::Frame(desktoptest::kDt);
  eng::SurfacePtr after = Draw();
  Centroid a = Find(*before, desktoptest::NotBlack), b = Find(*after, desktoptest::NotBlack);
  // After 90 frames, 1.5 s of the clip, the top row must have sunk by over half a unit, 36 pixels
  // at this scale.
  EXPECT_GT(b.minY - a.minY, 0.5f * (PixelOf({1, 0, 0}).x - PixelOf({0, 0, 0}).x))
      << "the fallen body reaches less high than the standing one";
}

// ---- draw order ----------------------------------------------------------------------------

struct OrderCase {
  const char* name;
  const char* layerA;
  int orderA;
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  bool aOnTop;
};

class DrawOrder : public DrawTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, LayerThenOrderThenNearerDepthDrawsOnTop) {
  const OrderCase& c = GetParam();
  // The list runs from back to front, so a later layer draws over an earlier one.
  eng::SortingLayers::Set({"Back", "Default", "Front"});
  MakeCamera();
  MakeSprite("Square", {0, 0, c.zA}, {1, 0, 0, 1}, c.layerA, c.orderA);  // A is red
  MakeSprite("Square", {0, 0, c.zB}, {0, 0, 1, 1}, c.layerB, c.orderB);  // B is blue
  eng::SurfacePtr pic = Draw();
  Rgb mid = At(*pic, PixelOf({0, 0, 0}));
  // Both colours are tested, so a blend or a missing square fails as well.
  EXPECT_EQ(IsRed(mid), c.aOnTop);
  EXPECT_EQ(IsBlue(mid), !c.aOnTop);
}

// Lower keys are set against the expected winner: in LaterLayer, B has the higher order 5 and the
// nearer depth -5, yet Front beats Back. The camera stands at z = -10, so z = -1 is nearer than 1.
// In the tie B, created last, ends on top.
INSTANTIATE_TEST_SUITE_P(Keys, DrawOrder,
                         ::testing::Values(OrderCase{"LaterLayer", "Front", 0, 0, "Back", 5, -5, true},
                                           OrderCase{"EarlierLayer", "Back", 9, -9, "Default", 0, 0, false},
                                           OrderCase{"HigherOrder", "Default", 2, 5, "Default", 1, -5, true},
                                           OrderCase{"NearerDepth", "Default", 0, -1, "Default", 0, 1, true},
                                           OrderCase{"FartherDepth", "Default", 0, 2, "Default", 0, 1, false},
                                           OrderCase{"TieKeepsCreationOrder", "Default", 0, 0, "Default", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes the expected order from RenderQueue::Collect and CollectUiDrawList, so the world part can
// be random. If the sort rules change, both sides move together; the rules themselves are pinned
// down by the DrawOrder cases.
TEST_F(DrawTest, TheBackendPaintsTheRenderQueueAndTheUiDrawListInTheirOrder) {
  eng::SortingLayers::Set({"Back", "Default", "Front"});
  eng::Camera* cam = MakeCamera();
  const char* layers[] = {"Back", "Default", "Front", "Nowhere"};
  auto randomPlace = [] {
    return Vector3{eng::Random::Range(-5.f, 5.f), eng::Random::Range(-3.f, 3.f),
                   static_cast<float>(eng::Random::Range(-2, 3))};
  };
  int skeletons = 0;
  for (int i = 0; i < 60; ++i) {
    eng::Renderer* r = nullptr;
    if (i % 3 == 0) {
      eng::SkeletonAnimation* unit = MakeUnit(randomPlace(), kGreen);
      // Of the 20 units, the 7 with i divisible by 9 are hidden, which leaves 13 skeletons to be
      // drawn.
      unit->set_meshRendererEnabled(i % 9 != 0);  // some animate unseen
      skeletons += unit->meshRendererEnabled() ? 1 : 0;
      r = unit;
    } else {
      r = MakeSprite("Square", randomPlace(), {1, 1, 1, 1});
    }
    // The integer Range must leave out its upper end: index 4 would be past the four names.
    // Nowhere is not a known sorting layer, so that case is covered too.
    r->set_sortingLayerName(layers[eng::Random::Range(0, 4)]);
    r->set_sortingOrder(eng::Random::Range(-1, 2));
  }
  // Not added to skeletons, since the mask set next drops layer 8 and the unit must not reach the
  // queue.
  MakeUnit(randomPlace())->gameObject()->set_layer(8);  // culled
  cam->set_cullingMask(~(1 << 8));

  // Screen canvases on two layers, created top first, with a text and images in each.
  auto canvas = [](const char* name, const char* layer, int order) {
    auto* go = eng::GameObject::Create(name);
    auto* c = go->AddComponent<eng::Canvas>();
    c->set_sortingLayerName(layer);
    c->set_sortingOrder(order);
    return go;
  };
  auto graphic = [](eng::GameObject* parent, const char* name, float x, bool text) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    // Anchors and pivot in the lower left make x a plain offset from the parent's left edge.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({200, 60});
    rt->set_anchoredPosition({x, 20});
    if (text) {
      go->AddComponent<eng::Text>()->set_text(name);
    } else {
      go->AddComponent<eng::Image>();
    }
    return go;
  };
  // Created first but on the later layer, so creation order would give the wrong result; its lower
  // sorting order, -3 against 7, must not matter either.
  eng::GameObject* top = canvas("Top", "Front", -3);
  graphic(graphic(top, "Banner", 100, false), "Caption", 110, true);
  auto* preview = eng::GameObject::Create("Preview", top)->AddComponent<eng::SkeletonGraphic>();
  preview->set_skeletonDataName("test_biped");
  eng::GameObject* bottom = canvas("Bottom", "Back", 7);
  graphic(bottom, "Panel", 0, false);
  graphic(bottom, "Label", 40, true);

  std::vector<eng::Renderer*> queue = eng::RenderQueue::Collect(cam);
  std::vector<eng::UiDrawItem> uiList = eng::CollectUiDrawList();
  Draw();
  const std::vector<const eng::Renderer*>& drawn = renderer()->world().lastDrawn();
  ASSERT_EQ(drawn.size(), queue.size());
  for (size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(drawn[i], queue[i]) << "world, position " << i;
  EXPECT_EQ(renderer()->lastFrame().world.skeletons, skeletons) << "skeletons are drawn as renderers";
  EXPECT_EQ(renderer()->lastFrame().world.sprites, static_cast<int>(queue.size()) - skeletons);

  const std::vector<const eng::Graphic*>& painted = renderer()->ui().lastDrawn();
  std::vector<std::string> names;
  for (const eng::Graphic* g : painted) names.push_back(g->gameObject()->name());
  // The layer decides between the canvases; within one, a parent comes before its child and
  // siblings keep their creation order.
  EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Label", "Banner", "Caption", "Preview"}));
  EXPECT_EQ(renderer()->lastFrame().ui.skeletons, 1);
  ASSERT_EQ(painted.size(), uiList.size());
  for (size_t i = 0; i < uiList.size(); ++i) EXPECT_EQ(painted[i], uiList[i].graphic) << "interface, position " << i;

  // A skeleton on a later sorting order covers a sprite in front of it in depth.
  eng::World::Get().Clear();
  MakeCamera();
  // z = -5 is nearer the camera than the unit's 0, so depth alone would put the square on top. It
  // is placed at the height of the torso, 1.5 above the feet at -3.
  MakeSprite("Square", {0, -1.5f, -5}, {1, 0, 0, 1}, "Default", 0)->transform()->set_localScale({3, 3, 1});
  auto* unit = MakeUnit({0, -3, 0}, kGreen);
  unit->set_sortingOrder(1);
  eng::SurfacePtr pic = Draw();
  EXPECT_TRUE(IsGreen(At(*pic, PixelOf({0, -1.5f, 0})))) << "the unit's torso is over the square";
  unit->set_sortingOrder(-1);
  pic = Draw();
  EXPECT_TRUE(IsRed(At(*pic, PixelOf({0, -1.5f, 0}))));
}

// Each object is hidden in a different way: by the camera's mask, by its enabled flag and by its
// mesh renderer flag. One lit pixel is enough to fail.
TEST_F(DrawTest, CameraCullingAndDisabledRenderersHideThings) {
  eng::Camera* cam = MakeCamera();
  auto* hidden = MakeSprite("Square", {-3, 0, 0}, {1, 0, 0, 1});
  hidden->gameObject()->set_layer(8);
  cam->set_cullingMask(~(1 << 8));
  auto* off = MakeSprite("Square", {3, 0, 0}, {1, 0, 0, 1});
  off->set_enabled(false);
  auto* unit = MakeUnit({0, -3, 0}, kGreen);
  unit->set_meshRendererEnabled(false);
  eng::SurfacePtr pic = Draw();
  EXPECT_EQ(CountAll(*pic, desktoptest::NotBlack), 0);
  EXPECT_EQ(renderer()->lastFrame().world.skeletons, 0);
}

// ---- sprites, lines, particles, world text ---------------------------------------------------

TEST_F(DrawTest, SpriteShapesFillTheirOutlineAndRespectPivotAndFlip) {
  MakeCamera();
  // Circle of radius 1: its centre is filled, the corner of its box is not.
  MakeSprite("Circle", {-4, 0, 0}, {1, 0, 0, 1})->transform()->set_localScale({2, 2, 1});
  // The triangle's pivot is its base centre; flipped on y it hangs down from the pivot.
  auto* tri = MakeSprite("Triangle", {3, 0, 0}, {0, 0, 1, 1});
  tri->transform()->set_localScale({2, 2, 1});
  tri->set_flipY(true);
  eng::SurfacePtr pic = Draw();
  EXPECT_TRUE(IsRed(At(*pic, PixelOf({-4, 0, 0}))));
  // 0.9 off in x and y is 1.27 from the centre, outside the radius of 1 but inside the 2 x 2 box.
  EXPECT_TRUE(desktoptest::IsBlack(At(*pic, PixelOf({-4.9f, 0.9f, 0})))) << "outside the circle";
  EXPECT_TRUE(IsBlue(At(*pic, PixelOf({3, -1, 0})))) << "flipped below the pivot";
  EXPECT_TRUE(desktoptest::IsBlack(At(*pic, PixelOf({3, 1, 0}))));
  // The flipped triangle narrows to its tip at y = -2; at -1.9 it reaches about 0.05 to each side,
  // so 0.9 off the middle is empty.
  EXPECT_TRUE(desktoptest::IsBlack(At(*pic, PixelOf({3.9f, -1.9f, 0})))) << "a triangle, not its box";
}

TEST_F(DrawTest, LinesParticlesAndWorldTextAreDrawn) {
  MakeCamera();
  auto* lineGo = eng::GameObject::Create("Rope");
  auto* line = lineGo->AddComponent<eng::LineRenderer>();
  line->SetPositions({{-6, 3, 0}, {-2, 3, 0}, {-2, 1, 0}});
  line->set_startWidth(0.2f);
  line->set_endWidth(0.2f);
  line->set_startColor({1, 0, 0, 1});
  line->set_endColor({1, 0, 0, 1});

  auto* sparksGo = eng::GameObject::Create("Sparks");
  sparksGo->transform()->set_position({4, 2, 0});
  auto* sparks = sparksGo->AddComponent<eng::ParticleSystem>();
  // With no automatic start the particles come from Emit, and zero speed with no shape keeps all
  // five on the emitter, where one pixel test finds them.
  sparks->main().playOnAwake = false;
  sparks->main().startSpeed = 0;
  sparks->main().startSize = 0.3f;
  sparks->main().startColor = {0, 1, 0, 1};
  sparks->shape().enabled = false;
  sparks->Emit(5);

  auto* label = eng::GameObject::Create("Damage");
  label->transform()->set_position({0, -2, 0});
  auto* tm = label->AddComponent<eng::TextMesh>();
  tm->set_text("123");
  tm->set_characterSize(0.5f);
  tm->set_anchor(eng::TextAnchor::MiddleCenter);
  tm->set_color({0, 0, 1, 1});

  eng::SurfacePtr pic = Draw();
  EXPECT_TRUE(IsRed(At(*pic, PixelOf({-4, 3, 0})))) << "first segment";
  EXPECT_TRUE(IsRed(At(*pic, PixelOf({-2, 2, 0})))) << "second segment";
  EXPECT_TRUE(desktoptest::IsBlack(At(*pic, PixelOf({-4, 2, 0}))));
  EXPECT_EQ(renderer()->lastFrame().world.particles, 5);
  EXPECT_TRUE(IsGreen(At(*pic, PixelOf({4, 2, 0})))) << "the sparks sit at their emitter";
  Vector2 c = PixelOf({0, -2, 0});
  // Counts in a 120 x 60 pixel box around the anchor, as glyph shapes depend on the font and no
  // single pixel can be relied on.
  int text = Count(*pic, static_cast<int>(c.x) - 60, static_cast<int>(c.y) - 30, static_cast<int>(c.x) + 60,
                   static_cast<int>(c.y) + 30, IsBlue);
  EXPECT_GT(text, 20) << "the world text is drawn around its anchor";
}

TEST_F(DrawTest, SeeThroughShapesBlendAndKeepTheirPlaceInTheOrder) {
  MakeCamera();
  MakeSprite("Square", {0, 0, 0}, {1, 0, 0, 1}, "Default", 0)->transform()->set_localScale({4, 4, 1});
  MakeSprite("Circle", {0, 0, 0}, {0, 0, 1, 0.5f}, "Default", 1)->transform()->set_localScale({3, 3, 1});
  MakeSprite("Diamond", {0, 0, 0}, {0, 1, 0, 1}, "Default", 2);
  eng::SurfacePtr pic = Draw();
  // x = 1 is inside the circle of radius 1.5 but clear of the diamond. Half blue over full red
  // gives 255 * 0.5 = 127.5 in both channels, hence 128 and 127 with a tolerance.
  Rgb mixed = At(*pic, PixelOf({1, 0, 0}));
  EXPECT_NEAR(mixed.r, 128, 4) << "half the blue circle over the red square";
  EXPECT_NEAR(mixed.b, 127, 4);
  EXPECT_TRUE(IsRed(At(*pic, PixelOf({1.8f, 1.8f, 0})))) << "outside the circle";
  EXPECT_TRUE(IsGreen(At(*pic, PixelOf({0, 0, 0})))) << "an opaque shape after a see-through one stays on top";
}

// ---- letterbox -----------------------------------------------------------------------------

TEST_F(DrawTest, ViewportLeavesBlackBarsAndDrawsInside) {
  MakeCamera({0, 0, 1, 1});
  MakeSprite("Square", {0, 0, 0}, {1, 0, 0, 1});
  eng::Viewport vp{160, 90, 960, 540};
  // The screen size has to match the 960x540 viewport, or the world would be laid out for a
  // different picture height.
  eng::Screen::SetResolution(vp.w, vp.h);
  renderer()->DrawFrame(vp);
  // Reads the whole window, not just the viewport as Draw does, because the bars lie outside it.
  eng::SurfacePtr pic = eng::CaptureViewport(window()->renderer(), {0, 0, 1280, 720});
  ASSERT_TRUE(pic);
  EXPECT_TRUE(desktoptest::IsBlack(desktoptest::ToRgb(eng::PixelAt(*pic, 80, 360)))) << "left bar";
  EXPECT_TRUE(desktoptest::IsBlack(desktoptest::ToRgb(eng::PixelAt(*pic, 640, 40)))) << "top bar";
  EXPECT_TRUE(IsBlue(desktoptest::ToRgb(eng::PixelAt(*pic, 200, 150)))) << "camera background inside";
  EXPECT_TRUE(IsRed(desktoptest::ToRgb(eng::PixelAt(*pic, 640, 360)))) << "the world centred in the viewport";
  // One world unit is 54 pixels in a 540 pixel high view of 10 units.
  EXPECT_TRUE(IsRed(desktoptest::ToRgb(eng::PixelAt(*pic, 640 + 25, 360))));
  // Half a unit is 27 pixels, so 25 is still on the square and 30 is past its edge.
  EXPECT_TRUE(IsBlue(desktoptest::ToRgb(eng::PixelAt(*pic, 640 + 30, 360))));
}

TEST_F(DrawTest, WithoutACameraOnlyTheInterfaceIsDrawn) {
  MakeSprite("Square", {0, 0, 0}, {1, 0, 0, 1});
  Draw();
  // Drawing has to run through without a main camera and skip the world rather than fail.
  EXPECT_FALSE(renderer()->lastFrame().camera);
  EXPECT_EQ(renderer()->lastFrame().world.sprites, 0);
}

}  // namespace
