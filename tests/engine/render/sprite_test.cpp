/*
 * Follows sprites from their JSON entries to the area a SpriteRenderer covers in the world. The
 * first test reads the shipped list; the Catalog tests point SpriteCatalog at a scratch folder and
 * write files there before the first lookup. The remaining tests check outlines, world bounds and
 * the fields a renderer reads. Where messages matter, a LogCapture is created before the lookup
 * that may log them.
 */
#include "engine/core/field_reader.h"

#include <nlohmann/json.hpp>
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

using rendertest::ExpectNear;
using rendertest::RenderFixture;

namespace {

// ---- the shipped list ----------------------------------------------------------------------

TEST_F(RenderFixture, ShippedSpriteListLoadsCleanly) {
  enginetest::LogCapture log;
  std::vector<std::string> names = eng::SpriteCatalog::Names();
  EXPECT_EQ(log.Problems(), 0) << log.All();
  for (const char* n : {"Square", "Circle", "Triangle", "Line"}) {
    EXPECT_TRUE(std::find(names.begin(), names.end(), n) != names.end()) << n;
  }
  auto tri = eng::SpriteCatalog::Get("Triangle");
  EXPECT_EQ(tri->shape, eng::SpriteShape::Polygon);
  EXPECT_EQ(tri->points.size(), 3u);
}

// ---- lookups -------------------------------------------------------------------------------

class Catalog : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The folder is still empty at this point. The tests write their files later, so they rely on
    // the catalog reading the folder at a lookup and not in SetFolder.
    eng::SpriteCatalog::SetFolder(data_.path());
  }
  // As a member it exists before SetUp and is removed after TearDown, by which time the catalog
  // has been pointed elsewhere.
  enginetest::ScratchFolder data_;
};

TEST_F(Catalog, ReadsEveryLayoutWithDefaults) {
  // Three layouts are accepted: an object with a sprites array, a bare array and a single sprite
  // object. Files are taken in name order, so Wall from a.json leads the list although b.json was
  // written first.
  data_.Write("b.json", R"({"sprites": [
      {"name": "Blood_1", "shape": "circle", "size": [0.8, 0.3], "color": "#aa0000cc"},
      {"name": "Flag", "shape": "polygon", "pivot": [0, 0], "points": [[0, 0], [1, 0.5], [0, 1]]}]})");
  data_.Write("a.json", R"([{"name": "Wall", "size": [0.5, 3], "pivot": [0.5, 0]}])");
  data_.Write("c.json", R"({"name": "Crack", "shape": "line", "lineWidth": 0.02})");
  EXPECT_EQ(eng::SpriteCatalog::Names(), (std::vector<std::string>{"Wall", "Blood_1", "Flag", "Crack"}));
  auto wall = eng::SpriteCatalog::Get("Wall");
  EXPECT_EQ(wall->shape, eng::SpriteShape::Rect);
  EXPECT_EQ(wall->size, (eng::Vector2{0.5f, 3}));
  EXPECT_EQ(wall->color, eng::Color::white());
  auto blood = eng::SpriteCatalog::Get("Blood_1");
  EXPECT_EQ(blood->pivot, (eng::Vector2{0.5f, 0.5f}));
  // The colour is hex RGBA: aa is 170 and cc is 204, each divided by 255, which gives about 0.667
  // for red and 0.8 for alpha.
  EXPECT_NEAR(blood->color.r, 170.f / 255, 1e-6);
  EXPECT_NEAR(blood->color.a, 204.f / 255, 1e-6);
  auto crack = eng::SpriteCatalog::Get("Crack");
  EXPECT_EQ(crack->points.size(), 2u) << "a line without points runs across its box";
  EXPECT_FLOAT_EQ(crack->lineWidth, 0.02f);
  EXPECT_EQ(eng::SpriteCatalog::Get("flag"), eng::SpriteCatalog::Get("Flag")) << "names ignore case as a fallback";
}

TEST_F(Catalog, UnknownNameWarnsOnceAndGetsTheDefault) {
  enginetest::LogCapture log;
  auto a = eng::SpriteCatalog::Get("Ghost");
  auto b = eng::SpriteCatalog::Get("Ghost");
  auto c = eng::SpriteCatalog::Get("Phantom");
  // All unknown names share one default sprite, a 1 by 1 rect, so callers get something to draw
  // and no null. Find is the lookup that returns null.
  EXPECT_EQ(a, eng::SpriteCatalog::Default());
  EXPECT_EQ(b, a);
  EXPECT_EQ(c, a);
  EXPECT_EQ(a->size, (eng::Vector2{1, 1}));
  EXPECT_EQ(a->shape, eng::SpriteShape::Rect);
  EXPECT_EQ(log.Count("'Ghost'"), 1);
  EXPECT_EQ(log.Count("'Phantom'"), 1);
  EXPECT_EQ(eng::SpriteCatalog::Find("Ghost"), nullptr);
  // Ghost and Phantom account for one warning each; a third would mean that Find had logged as
  // well.
  EXPECT_EQ(log.Problems(), 2) << "Find is quiet";
}

TEST_F(Catalog, SpritesAddedInCodeReplaceByName) {
  data_.Write("a.json", R"([{"name": "Dot", "shape": "circle"}])");
  eng::Sprite big;
  big.name = "Dot";
  big.size = {4, 4};
  // No lookup comes before this call, so the added sprite has to win over the file entry whether
  // the list is read during Add or after it. It takes the place of the old Dot, which keeps the
  // name count at 1.
  eng::SpriteCatalog::Add(big);
  EXPECT_EQ(eng::SpriteCatalog::Get("Dot")->size, (eng::Vector2{4, 4}));
  EXPECT_EQ(eng::SpriteCatalog::Names().size(), 1u);
}

// Entry is one JSON object with a single fault; mustMention is the text its message has to
// contain.
struct BadSprite {
  const char* name;
  const char* entry;
  const char* mustMention;
};
class MalformedSprite : public Catalog, public ::testing::WithParamInterface<BadSprite> {};

TEST_P(MalformedSprite, IsSkippedWithAnErrorNamingTheField) {
  enginetest::LogCapture log;
  // Good takes index 0, so the entry under test is at $[1], the path that the expected messages
  // carry.
  data_.Write("list.json", std::string("[{\"name\": \"Good\"}, ") + GetParam().entry + "]");
  EXPECT_TRUE(eng::SpriteCatalog::Has("Good"));
  EXPECT_FALSE(eng::SpriteCatalog::Has("Bad"));
  // The count is exact: a case whose entry caused two messages with this path would fail.
  EXPECT_EQ(log.Count("list.json at $[1]"), 1) << log.All();
  EXPECT_EQ(log.Count(GetParam().mustMention), 1) << log.All();
}

// PointsOnARect names no shape, so it is a rect by default, and points are refused there even
// though three would do for a polygon. ZeroSize shows that one zero side is enough to reject a
// size, and Misspelt that an unknown key rejects the entry and is not ignored.
INSTANTIATE_TEST_SUITE_P(
    Entries, MalformedSprite,
    ::testing::Values(BadSprite{"NoName", R"({"shape": "rect"})", "needs a name"},
                      BadSprite{"UnknownShape", R"({"name": "Bad", "shape": "hexagon"})", "$[1].shape"},
                      BadSprite{"ZeroSize", R"({"name": "Bad", "size": [0, 1]})", "$[1].size"},
                      BadSprite{"SizeNotPair", R"({"name": "Bad", "size": 2})", "$[1].size"},
                      BadSprite{"TwoPointPolygon", R"({"name": "Bad", "shape": "polygon", "points": [[0,0],[1,1]]})",
                                "at least 3"},
                      BadSprite{"PointsOnARect", R"({"name": "Bad", "points": [[0,0],[1,1],[1,0]]})", "$[1].points"},
                      BadSprite{"BadPoint", R"({"name": "Bad", "shape": "line", "points": [[0,0],[1]]})", "$[1].points"},
                      BadSprite{"BadColour", R"({"name": "Bad", "color": "#12"})", "$[1].color"},
                      BadSprite{"Misspelt", R"({"name": "Bad", "colour": "#ffffff"})", "$[1].colour"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Catalog, BrokenFileLeavesTheOthers) {
  enginetest::LogCapture log;
  // A syntax error costs the whole file, so the message points at the root, $, and not at an
  // entry.
  data_.Write("a.json", "{ nope");
  data_.Write("b.json", R"([{"name": "Fine"}])");
  EXPECT_EQ(eng::SpriteCatalog::Names(), (std::vector<std::string>{"Fine"}));
  EXPECT_EQ(log.Count("a.json at $: malformed JSON"), 1);
}

// ---- outlines and bounds -------------------------------------------------------------------

TEST_F(RenderFixture, OutlinesAreRelativeToThePivot) {
  eng::Sprite s;
  s.size = {2, 1};
  s.pivot = {0.5f, 0};
  // The pivot is a fraction of the size and becomes the origin: x runs from -0.5 * 2 = -1 to 1 and
  // y from 0 to 1. Corners 0 and 2 are the lower left and the upper right.
  auto rect = s.Outline();
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_EQ(rect[0], (eng::Vector2{-1, 0}));
  EXPECT_EQ(rect[2], (eng::Vector2{1, 1}));
  s.shape = eng::SpriteShape::Circle;
  for (eng::Vector2 p : s.Outline(16)) {
    // The ellipse has half axes 1 and 0.5, and its centre lies 0.5 above the pivot.
    float nx = p.x / 1, ny = (p.y - 0.5f) / 0.5f;  // back onto the unit circle
    EXPECT_NEAR(nx * nx + ny * ny, 1, 1e-5);
  }
}

// Pivot is a fraction of size, rotation is in degrees about z, and min and max are the expected
// world corners.
struct BoundsCase {
  const char* name;
  eng::Vector2 size, pivot;
  bool flipX, flipY;
  eng::Vector3 position, scale;
  float rotation;
  eng::Vector3 min, max;
};
class SpriteBounds : public RenderFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBounds, CoverThePictureInTheWorld) {
  const BoundsCase& c = GetParam();
  eng::Sprite s;
  s.name = "Box";
  s.size = c.size;
  s.pivot = c.pivot;
  auto* go = eng::GameObject::Create("Pic");
  go->transform()->set_position(c.position);
  go->transform()->set_localScale(c.scale);
  go->transform()->set_localEulerAngles({0, 0, c.rotation});
  auto* r = go->AddComponent<eng::SpriteRenderer>();
  r->set_sprite(std::make_shared<const eng::Sprite>(s));
  r->set_flipX(c.flipX);
  r->set_flipY(c.flipY);
  eng::Bounds b = r->bounds();
  ExpectNear(b.min(), c.min);
  ExpectNear(b.max(), c.max);
}

// In QuarterTurn a point (x, y) moves to (-y, x), so the corner (2, 1) lands on (-1, 2) and the
// box spans -1 to 0 by 0 to 2. In Scaled the half width is 0.5 * 3 = 1.5 around x 1, hence -0.5 to
// 2.5. Flips mirror about the pivot, not the centre: with a corner pivot, 0 to 2 becomes -2 to 0.
INSTANTIATE_TEST_SUITE_P(
    Placements, SpriteBounds,
    ::testing::Values(
        BoundsCase{"Centred", {2, 1}, {0.5f, 0.5f}, false, false, {0, 0, 0}, {1, 1, 1}, 0, {-1, -0.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{"FeetPivot", {1, 2}, {0.5f, 0}, false, false, {3, 1, 1}, {1, 1, 1}, 0, {2.5f, 1, 1}, {3.5f, 3, 1}},
        BoundsCase{"CornerPivotFlippedX", {2, 1}, {0, 0}, true, false, {0, 0, 0}, {1, 1, 1}, 0, {-2, 0, 0}, {0, 1, 0}},
        BoundsCase{"CornerPivotFlippedY", {2, 1}, {0, 0}, false, true, {0, 0, 0}, {1, 1, 1}, 0, {0, -1, 0}, {2, 0, 0}},
        BoundsCase{"MirroredByScale", {2, 1}, {0, 0}, false, false, {0, 0, 0}, {-1, 1, 1}, 0, {-2, 0, 0}, {0, 1, 0}},
        BoundsCase{"Scaled", {1, 1}, {0.5f, 0.5f}, false, false, {1, 1, 0}, {3, 2, 1}, 0, {-0.5f, 0, 0}, {2.5f, 2, 0}},
        BoundsCase{"QuarterTurn", {2, 1}, {0, 0}, false, false, {0, 0, 0}, {1, 1, 1}, 90, {-1, 0, 0}, {0, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, SpriteRendererReadsItsFields) {
  auto fields = nlohmann::json::parse(R"({"sprite": "Circle", "flipX": true, "color": [1, 0, 0, 0.5],
      "sortingLayerName": "Stage", "sortingOrder": 4, "materialColor": "#808080"})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::SpriteRenderer s;
  s.ReadFields(r);
  EXPECT_EQ(s.spriteName(), "Circle");
  EXPECT_TRUE(s.flipX());
  EXPECT_EQ(s.color(), (eng::Color{1, 0, 0, 0.5f}));
  // Stage is not in the layer list of this fixture, yet the renderer keeps the name as written.
  EXPECT_EQ(s.sortingLayerName(), "Stage");
  EXPECT_EQ(s.sortingOrder(), 4);
  // Red is 1 from the tint times 128/255 from the material. Alpha stays at the tint's 0.5, as a
  // colour of six hex digits counts as opaque.
  EXPECT_NEAR(s.drawColor().r, 128.f / 255, 1e-5) << "sprite x tint x material";
  EXPECT_NEAR(s.drawColor().a, 0.5f, 1e-5);
  EXPECT_EQ(s.size(), (eng::Vector2{1, 1}));
}

}  // namespace
