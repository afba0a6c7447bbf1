/*
 * Checks the line and text components and the registry that creates components by name. The
 * geometry tests attach the component to a GameObject, because world positions and bounds depend
 * on its transform. The ReadFields tests use a bare component on the stack: JSON text is parsed,
 * wrapped in a FieldReader, read into the component and compared through its getters.
 */
#include "engine/core/field_reader.h"

#include <nlohmann/json.hpp>
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_components.h"
#include "engine/core/component_registry.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/render/render_fixture.h"

using rendertest::ExpectNear;
using rendertest::RenderFixture;

namespace {

// ---- lines ---------------------------------------------------------------------------------

eng::LineRenderer* MakeLine(eng::Vector3 at = {}) {
  auto* go = eng::GameObject::Create("Beam");
  go->transform()->set_position(at);
  return go->AddComponent<eng::LineRenderer>();
}

TEST_F(RenderFixture, LinePositionsGrowShrinkAndRefuseBadIndices) {
  enginetest::LogCapture log;
  eng::LineRenderer* line = MakeLine();
  EXPECT_EQ(line->positionCount(), 0);
  line->set_positionCount(3);
  line->SetPosition(0, {1, 2, 0});
  line->SetPosition(2, {5, 6, 0});
  // Index 1 was never set: growing the line fills new slots with zero vectors.
  EXPECT_EQ(line->GetPosition(1), (eng::Vector3{}));
  EXPECT_EQ(line->GetPosition(2), (eng::Vector3{5, 6, 0}));
  line->SetPosition(3, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  // Counts both refused writes, the one at 3, which equals the count and so is just past the end,
  // and the one at -1. Reading out of range, as at 7 below, gives a zero vector.
  EXPECT_EQ(log.Count("outside [0, 3)"), 2);
  EXPECT_EQ(line->GetPosition(7), (eng::Vector3{}));
  // Shrinking keeps the leading points, and a negative count is taken as 0.
  line->set_positionCount(1);
  EXPECT_EQ(line->positions(), (std::vector<eng::Vector3>{{1, 2, 0}}));
  line->set_positionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

struct SpaceCase {
  const char* name;
  bool worldSpace;
  // Where the points (0, 0, 0) and (1, 1, 0) end up for an object at x 10 with scale 2: unchanged
  // in world space, but in local space the last one goes to 10 + 2 * 1 = 12 and 2 * 1 = 2.
  eng::Vector3 firstWorld, lastWorld;
};
class LineSpace : public RenderFixture, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(LineSpace, PointsAreWorldOrRelativeToTheObject) {
  eng::LineRenderer* line = MakeLine({10, 0, 0});
  line->transform()->set_localScale({2, 2, 1});
  line->set_useWorldSpace(GetParam().worldSpace);
  line->SetPositions({{0, 0, 0}, {1, 1, 0}});
  line->set_startWidth(0.2f);
  line->set_endWidth(0.6f);
  auto pts = line->WorldPositions();
  ExpectNear(pts.front(), GetParam().firstWorld);
  ExpectNear(pts.back(), GetParam().lastWorld);
  eng::Bounds b = line->bounds();
  // The box is padded in x and y by half the larger width, 0.6 / 2 = 0.3. The object's scale does
  // not widen it: the local case, at scale 2, ends at x 12.3 and not 12.6.
  ExpectNear(b.min(), GetParam().firstWorld - eng::Vector3{0.3f, 0.3f, 0});
  ExpectNear(b.max(), GetParam().lastWorld + eng::Vector3{0.3f, 0.3f, 0});
}

INSTANTIATE_TEST_SUITE_P(Spaces, LineSpace,
                         ::testing::Values(SpaceCase{"World", true, {0, 0, 0}, {1, 1, 0}},
                                           SpaceCase{"Local", false, {10, 0, 0}, {12, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, LineWidthAndColourBlendAlongIt) {
  eng::LineRenderer* line = MakeLine();
  line->set_startWidth(1);
  line->set_endWidth(0);
  line->set_widthMultiplier(0.5f);
  line->set_startColor({1, 0, 0, 1});
  line->set_endColor({0, 0, 1, 0});
  EXPECT_FLOAT_EQ(line->WidthAt(0), 0.5f);
  // The ends are blended linearly and the multiplier scales the result: (1 + 0) / 2 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.25f);
  EXPECT_FLOAT_EQ(line->WidthAt(1), 0);
  EXPECT_EQ(line->ColorAt(0.5f), (eng::Color{0.5f, 0, 0.5f, 0.5f}));
  // The start and end colours set above do not show in color(), which reports the material's
  // value.
  line->material().SetColor("_Color", {1, 1, 1, 0.25f});
  EXPECT_FLOAT_EQ(line->color().a, 0.25f) << "a line's tint is its material colour";
}

TEST_F(RenderFixture, LineReadsItsFields) {
  auto fields = nlohmann::json::parse(R"({"positions": [[0, 0], [1, 2, 3]], "useWorldSpace": false,
      "startWidth": 0.1, "endWidth": 0.3, "startColor": "#000000", "endColor": [1, 1, 1, 0], "sortingOrder": 2})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::LineRenderer line;
  line.ReadFields(r);
  // A position of two numbers gets z 0, so [0, 0] is accepted as a point.
  EXPECT_EQ(line.positions(), (std::vector<eng::Vector3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_FALSE(line.useWorldSpace());
  EXPECT_FLOAT_EQ(line.endWidth(), 0.3f);
  EXPECT_EQ(line.startColor(), eng::Color::black());
  EXPECT_EQ(line.sortingOrder(), 2);
  // This is valid JSON with a one-number position, so the error has to come from ReadFields and
  // not from the parser.
  auto bad = nlohmann::json::parse(R"({"positions": [[0]]})");
  eng::FieldReader badReader(bad, "test.json", "$", nullptr);
  EXPECT_THROW(line.ReadFields(badReader), eng::DataError);
}

// ---- text ----------------------------------------------------------------------------------

struct AnchorCase {
  eng::TextAnchor anchor;
  // The rect starts at its bottom left and y grows upwards. With an upper anchor the text hangs
  // below the position, y from -2 to 0; with a lower one it stands on it, y from 0 to 2.
  eng::Rect rect;  // for "abcd\nef" at line height 1 (characterSize 1, font size 10): 4 x 2 characters
};
class TextAnchors : public RenderFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, PlaceTheBoxAroundThePosition) {
  auto* text = eng::GameObject::Create("Tick")->AddComponent<eng::TextMesh>();
  text->set_text("abcd\nef");
  text->set_fontSize(10);
  text->set_anchor(GetParam().anchor);
  // The expected rects hold only for a line height of 1, here 1 * 10 * 0.1, so the test stops at
  // once if that no longer comes out.
  ASSERT_FLOAT_EQ(text->lineHeight(), 1);
  eng::Rect r = text->localRect();
  const eng::Rect& e = GetParam().rect;
  EXPECT_NEAR(r.x, e.x, 1e-5);
  EXPECT_NEAR(r.y, e.y, 1e-5);
  EXPECT_NEAR(r.width, e.width, 1e-5);
  EXPECT_NEAR(r.height, e.height, 1e-5);
}

// Width of the longest line, "abcd": four characters at 0.55 of the line height each, 2.2 in all.
// The shorter "ef" does not affect the box.
constexpr float kW = 4 * 0.55f;
// These cases have no name function, so googletest numbers them from 0 in the order given here.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchors,
                         ::testing::Values(AnchorCase{eng::TextAnchor::UpperLeft, {0, -2, kW, 2}},
                                           AnchorCase{eng::TextAnchor::UpperCenter, {-kW / 2, -2, kW, 2}},
                                           AnchorCase{eng::TextAnchor::MiddleCenter, {-kW / 2, -1, kW, 2}},
                                           AnchorCase{eng::TextAnchor::MiddleRight, {-kW, -1, kW, 2}},
                                           AnchorCase{eng::TextAnchor::LowerLeft, {0, 0, kW, 2}},
                                           AnchorCase{eng::TextAnchor::LowerRight, {-kW, 0, kW, 2}}));

TEST_F(RenderFixture, TextMeasuresCodePointsAndScalesWithCharacterSize) {
  auto* text = eng::GameObject::Create("Tick")->AddComponent<eng::TextMesh>();
  text->set_text("+25\n\xE2\x82\xAC" "1");  // the euro sign is three bytes, one character
  EXPECT_EQ(text->lineCount(), 2);
  EXPECT_EQ(text->longestLine(), 3);
  // Empty text has no lines at all, rather than one empty line, so its box has no height.
  text->set_text("");
  EXPECT_EQ(text->lineCount(), 0);
  EXPECT_FLOAT_EQ(text->localRect().height, 0);
  text->set_text("99");
  text->set_anchor(eng::TextAnchor::MiddleCenter);
  text->set_characterSize(0.1f);
  text->transform()->set_position({3, 4, -5});
  EXPECT_FLOAT_EQ(text->lineHeight(), 0.1f * eng::TextMesh::kDefaultFontSize * 0.1f);
  eng::Bounds b = text->bounds();
  // Holds because of the MiddleCenter anchor; an upper or lower one would move the centre off the
  // object's position by half the text height.
  ExpectNear(b.center, {3, 4, -5});
  EXPECT_NEAR(b.size().x, 2 * text->characterWidth(), 1e-5);
}

TEST_F(RenderFixture, TextReadsItsFields) {
  auto fields = nlohmann::json::parse(R"({"text": "-12", "color": "#ff0000", "characterSize": 0.2,
      "anchor": "LowerCenter", "alignment": "Center", "sortingLayerName": "Effects"})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::TextMesh t;
  t.ReadFields(r);
  EXPECT_EQ(t.text(), "-12");
  EXPECT_EQ(t.color(), (eng::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(t.characterSize(), 0.2f);
  EXPECT_EQ(t.anchor(), eng::TextAnchor::LowerCenter);
  EXPECT_EQ(t.alignment(), eng::TextAlignment::Center);
  EXPECT_EQ(t.sortingLayerName(), "Effects");
}

// ---- registration --------------------------------------------------------------------------

TEST_F(RenderFixture, EveryComponentIsRegisteredByTypeName) {
  eng::RegisterRenderComponents();
  // Components are looked up by these strings, so the name a type is registered under has to equal
  // what its TypeName() returns. A new render component belongs in this list too.
  for (const char* type : {"Camera", "SpriteRenderer", "LineRenderer", "TextMesh", "ParticleSystem", "Light"}) {
    auto c = eng::ComponentRegistry::Create(type);
    ASSERT_NE(c, nullptr) << type;
    EXPECT_STREQ(c->TypeName(), type);
  }
  // The key is lightType although the getter is type().
  auto fields = nlohmann::json::parse(R"({"intensity": 2.5, "range": 4, "color": "#ffcc00", "lightType": "Spot"})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::Light light;
  light.ReadFields(r);
  EXPECT_FLOAT_EQ(light.intensity(), 2.5f);
  EXPECT_FLOAT_EQ(light.range(), 4);
  EXPECT_EQ(light.type(), eng::LightType::Spot);
}

}  // namespace
