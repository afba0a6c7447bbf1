// Shape geometry of the desktop drawing: triangulation, clipping, image fills, letterboxing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/desktop/image_fill.h"
#include "engine/desktop/triangulate.h"
#include "engine/desktop/viewport.h"

namespace {

using eng::Vector2;

// Checks the drawing geometry by area and by sample points, so the tests do not depend on which
// triangles or corner order a function picks. Area halves what SignedArea2 returns and drops its
// sign, so it measures polygons of either winding. Triangulation is also tested with
// InsidePolygon. The image fill tests reuse ClipToConvex through Shown and ShownArea, so a
// clipping failure can show up there too. Letterboxing and window mapping compare plain numbers.
float Area(const std::vector<Vector2>& p) { return std::fabs(eng::SignedArea2(p)) / 2; }

// Even-odd test: casts a ray from q towards larger x and flips in at each edge it crosses, so an
// odd number of crossings means inside. Either winding works; a point exactly on an edge may fall
// on either side.
bool InsidePolygon(Vector2 q, const std::vector<Vector2>& poly) {
  bool in = false;
  // j trails i by one and starts at the last corner, so the closing edge is tested too.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2 &a = poly[i], &b = poly[j];
    // The first comparison holds only if the ends lie on different sides of q.y, which skips level
    // edges and keeps the division from being by zero.
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// ---- triangulation -------------------------------------------------------------------------

struct PolygonCase {
  const char* name;
  std::vector<Vector2> points;
};

class Triangulation : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(Triangulation, CoversThePolygonExactlyWithTrianglesInsideIt) {
  const auto& poly = GetParam().points;
  std::vector<int> indices, scratch;
  eng::Triangulate(poly, indices, scratch);
  ASSERT_EQ(indices.size(), 3 * (poly.size() - 2)) << "a simple polygon of n corners makes n - 2 triangles";
  // Triangles must wind as the polygon does, so multiplying by this sign makes their areas
  // positive for either winding.
  const float orientation = eng::SignedArea2(poly) > 0 ? 1.f : -1.f;
  float sum = 0;
  for (size_t t = 0; t < indices.size(); t += 3) {
    std::vector<Vector2> tri{poly[static_cast<size_t>(indices[t])], poly[static_cast<size_t>(indices[t + 1])],
                             poly[static_cast<size_t>(indices[t + 2])]};
    float a2 = eng::SignedArea2(tri);
    // Zero is allowed: a collinear corner can yield a flat triangle.
    EXPECT_GE(a2 * orientation, 0) << "triangle " << t / 3 << " is turned the wrong way";
    sum += std::fabs(a2) / 2;
    Vector2 centroid = (tri[0] + tri[1] + tri[2]) / 3;
    // A flat triangle has its centroid on its own edge, where the inside test may have no firm
    // answer.
    if (std::fabs(a2) > 1e-6f) {
      EXPECT_TRUE(InsidePolygon(centroid, poly)) << "triangle " << t / 3 << " lies outside";
    }
  }
  // A gap would lower the sum and an overlap would raise it. The tolerance grows with areas above
  // 1.
  EXPECT_NEAR(sum, Area(poly), 1e-4f * std::max(1.f, Area(poly)));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulation,
    ::testing::Values(
        PolygonCase{"SquareCounterClockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        PolygonCase{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        PolygonCase{"Triangle", {{0, 0}, {1, 0}, {0.5f, 1}}},
        PolygonCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        PolygonCase{"LShapeClockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}},
        // The statue and the crown of the sprite list: notches a fan would fill in.
        PolygonCase{"Statue",
                    {{0, 0}, {1, 0}, {0.85f, 0.12f}, {0.72f, 0.12f}, {0.62f, 0.9f}, {0.5f, 1}, {0.38f, 0.9f},
                     {0.28f, 0.12f}, {0.15f, 0.12f}}},
        PolygonCase{"Crown", {{0, 0}, {1, 0}, {1, 1}, {0.75f, 0.5f}, {0.5f, 1}, {0.25f, 0.5f}, {0, 1}}},
        PolygonCase{"Star",
                    {{0.5f, 1}, {0.618f, 0.654f}, {0.976f, 0.655f}, {0.691f, 0.436f}, {0.794f, 0.095f}, {0.5f, 0.3f},
                     {0.206f, 0.095f}, {0.309f, 0.436f}, {0.024f, 0.655f}, {0.382f, 0.654f}}},
        PolygonCase{"CollinearCorner", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulation, KnottedPolygonStillEndsWithTriangles) {
  // A bow tie is not simple; it must not hang and must still give something to draw.
  std::vector<Vector2> bow{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  std::vector<int> indices, scratch;
  eng::Triangulate(bow, indices, scratch);
  EXPECT_FALSE(indices.empty());
  EXPECT_EQ(indices.size() % 3, 0u);
  // Four corners, so 3 is the highest valid index.
  for (int i : indices) EXPECT_LT(i, 4);
}

TEST(Triangulation, FewerThanThreeCornersDrawNothing) {
  std::vector<int> indices, scratch;
  eng::Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}}, indices, scratch);
  EXPECT_TRUE(indices.empty());
}

// ---- clipping ------------------------------------------------------------------------------

struct ClipCase {
  const char* name;
  std::vector<Vector2> subject;
  std::vector<Vector2> clip;
  float area;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, KeepsOnlyTheOverlap) {
  const ClipCase& c = GetParam();
  std::vector<Vector2> out, scratch;
  eng::ClipToConvex(c.subject, c.clip, out, scratch);
  // No overlap must give an empty list, not a polygon of zero area.
  if (c.area == 0) {
    EXPECT_TRUE(out.empty());
  } else {
    EXPECT_NEAR(Area(out), c.area, 1e-4f);
  }
}

const std::vector<Vector2> kUnit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The inside triangle is 0.2 wide and 0.2 high: area 0.02. The corner triangle reaches x + y = 3
// while the square's far corner has x + y = 2, so the whole square remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clipping,
    ::testing::Values(ClipCase{"HalfOverlap", kUnit, {{0.5f, -1}, {2, -1}, {2, 2}, {0.5f, 2}}, 0.5f},
                      ClipCase{"ClipWoundClockwise", kUnit, {{0.5f, -1}, {0.5f, 2}, {2, 2}, {2, -1}}, 0.5f},
                      ClipCase{"Inside", {{0.2f, 0.2f}, {0.4f, 0.2f}, {0.3f, 0.4f}}, kUnit, 0.02f},
                      ClipCase{"Disjoint", kUnit, {{2, 2}, {3, 2}, {3, 3}}, 0},
                      ClipCase{"CornerTriangle", kUnit, {{0, 0}, {3, 0}, {0, 3}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- image fills ---------------------------------------------------------------------------

struct FillCase {
  const char* name;
  eng::Image::FillMethod method;
  float amount;
  int origin;
  bool clockwise;
  float area;              // share of the box shown
  Vector2 shown, hidden;   // a point that must be shown and one that must not
};

// Clips a tiny triangle around p against each shape, since ClipToConvex works on polygons, not
// points. Sample points should therefore lie more than about 0.001 away from a shape's edge.
bool Shown(const eng::ImageFillRegion& r, Vector2 p) {
  if (r.full) return true;
  for (size_t i = 0; i < r.count; ++i) {
    std::vector<Vector2> out, scratch;
    std::vector<Vector2> dot{p + Vector2{-1e-3f, -1e-3f}, p + Vector2{1e-3f, -1e-3f}, p + Vector2{0, 1e-3f}};
    eng::ClipToConvex(dot, r.shapes[i], out, scratch);
    if (!out.empty()) return true;
  }
  return false;
}

// Cuts each shape to the unit box, so parts reaching beyond it do not count, and adds up the
// pieces. Overlapping shapes would count twice, so the sum is the shown share only if they are
// disjoint.
float ShownArea(const eng::ImageFillRegion& r) {
  if (r.empty) return 0;
  if (r.full) return 1;
  float sum = 0;
  for (size_t i = 0; i < r.count; ++i) {
    std::vector<Vector2> out, scratch;
    eng::ClipToConvex(kUnit, r.shapes[i], out, scratch);
    sum += Area(out);
  }
  return sum;
}

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShowsTheFilledShareFromTheOrigin) {
  const FillCase& c = GetParam();
  eng::ImageFillRegion r;
  eng::ComputeImageFill(c.method, c.amount, c.origin, c.clockwise, r);
  EXPECT_NEAR(ShownArea(r), c.area, 1e-3f);
  EXPECT_TRUE(Shown(r, c.shown)) << "(" << c.shown.x << ", " << c.shown.y << ") should show";
  EXPECT_FALSE(Shown(r, c.hidden)) << "(" << c.hidden.x << ", " << c.hidden.y << ") should not show";
}

using FM = eng::Image::FillMethod;
// Coordinates run from the lower left. Clockwise from the bottom goes to the left first: the
// quarter shows (0.2, 0.2), and three quarters leave just the lower right hidden. The octant is
// the triangle between the centre, the bottom middle and the lower left corner: 0.5 * 0.5 / 2 =
// 0.125.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FM::Horizontal, 0.3f, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"HorizontalFromRight", FM::Horizontal, 0.3f, 1, true, 0.3f, {0.9f, 0.5f}, {0.1f, 0.5f}},
        FillCase{"VerticalFromBottom", FM::Vertical, 0.25f, 0, true, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        FillCase{"VerticalFromTop", FM::Vertical, 0.25f, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        FillCase{"Radial360QuarterClockwiseFromBottom", FM::Radial360, 0.25f, 0, true, 0.25f, {0.2f, 0.2f},
                 {0.8f, 0.2f}},
        FillCase{"Radial360QuarterCounterClockwise", FM::Radial360, 0.25f, 0, false, 0.25f, {0.8f, 0.2f},
                 {0.2f, 0.2f}},
        FillCase{"Radial360HalfFromTop", FM::Radial360, 0.5f, 2, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        FillCase{"Radial360Octant", FM::Radial360, 0.125f, 0, true, 0.125f, {0.4f, 0.05f}, {0.6f, 0.05f}},
        FillCase{"Radial360ThreeQuarters", FM::Radial360, 0.75f, 0, true, 0.75f, {0.8f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial90HalfFromBottomLeft", FM::Radial90, 0.5f, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        FillCase{"Radial180HalfFromBottom", FM::Radial180, 0.5f, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{"Radial180HalfCounterClockwise", FM::Radial180, 0.5f, 0, false, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFillEnds, NothingAndEverything) {
  // Reused for all the calls below, so a result must not depend on what the call before left in
  // it.
  eng::ImageFillRegion r;
  for (FM m : {FM::Horizontal, FM::Vertical, FM::Radial90, FM::Radial180, FM::Radial360}) {
    eng::ComputeImageFill(m, 0, 0, true, r);
    EXPECT_TRUE(r.empty);
    eng::ComputeImageFill(m, 1, 0, true, r);
    EXPECT_TRUE(r.full);
    eng::ComputeImageFill(m, 1.5f, 0, true, r);
    EXPECT_TRUE(r.full) << "amounts are clamped";
  }
}

// ---- letterbox -----------------------------------------------------------------------------

struct BoxCase {
  const char* name;
  int w, h;
  eng::Viewport expected;
};

class LetterboxSize : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxSize, KeepsSixteenByNineCentred) {
  const BoxCase& c = GetParam();
  eng::Viewport v = eng::Letterbox(c.w, c.h, 16.f / 9);
  EXPECT_EQ(v, c.expected) << v.x << "," << v.y << " " << v.w << "x" << v.h;
}

// Square: 1000 * 9 / 16 = 562.5 becomes 563, and the bar of (1000 - 563) / 2 = 218.5 becomes 218.
// Wide: 720 * 16 / 9 = 1280, leaving 360 on each side. A window of no size still gives a 1x1
// viewport, not an empty one.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxSize,
                         ::testing::Values(BoxCase{"Exact", 1280, 720, {0, 0, 1280, 720}},
                                           BoxCase{"ExactLarger", 1920, 1080, {0, 0, 1920, 1080}},
                                           BoxCase{"Square", 1000, 1000, {0, 218, 1000, 563}},
                                           BoxCase{"Wide", 2000, 720, {360, 0, 1280, 720}},
                                           BoxCase{"Tall", 720, 1280, {0, 437, 720, 405}},
                                           BoxCase{"Degenerate", 0, 0, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowMapping, BarsAreOutsideAndTheViewportFlipsToBottomLeft) {
  eng::Viewport v{360, 0, 1280, 720};
  Vector2 topLeft = eng::WindowToScreen({360, 0}, v);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 720);
  Vector2 bottomRight = eng::WindowToScreen({1640, 720}, v);
  EXPECT_FLOAT_EQ(bottomRight.x, 1280);
  EXPECT_FLOAT_EQ(bottomRight.y, 0);
  // 100 - 360 gives x = -260: the mapping does not clamp, so a caller can tell a point on a bar.
  EXPECT_LT(eng::WindowToScreen({100, 300}, v).x, 0) << "a point on the left bar is off the screen";
  // Round trip back to y down: x is 500 - 360 = 140, y becomes 720 - 200 = 520 and then 200 again.
  Vector2 back = eng::ScreenToPixels(eng::WindowToScreen({500, 200}, v), v.h);
  EXPECT_FLOAT_EQ(back.x, 140);
  EXPECT_FLOAT_EQ(back.y, 200);
}

}  // namespace
