// Vertical and grid groups place their active children; texts ask for the height they wrap to.
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registry.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

// Compares side by side, so a failure shows which side is off, and within 1e-3, since the layout
// divides floats.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST(TextPreferredHeight, WrapsWordsAtTheWidth) {
  struct Case {
    const char* text;
    int fontSize;
    float width, lineSpacing;
    int lines;
    float height;
  };
  // A character advances 0.55 of the font size: 11 units at size 20, so 180 units hold 16.
  const Case cases[] = {
      {"", 20, 180, 1, 0, 0},
      {"Hello", 20, 180, 1, 1, 20},
      {"one two three four five six", 20, 180, 1, 2, 40},
      {"one two three four five six", 20, 180, 1.5f, 2, 50},
      {"one two three four five six", 20, 0, 1, 1, 20},  // no width yet: no wrapping
      {"sixteen chars ok", 20, 180, 1, 1, 20},            // exactly one full line
      {"a\nb\n\nc", 20, 180, 1, 4, 80},                   // every break counts, an empty line too
      {"abcdefghijklmnopqrstuvwxyzabcdefghij", 20, 180, 1, 3, 60},  // 36 letters: 16 + 16 + 4
      {"abcdefghijklmnopqrstuvwxyzabcdef xy", 20, 180, 1, 3, 60},   // two full lines, "xy" on a third
      {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 20, 55, 1, 2, 40},  // code points, not bytes: 5 a line
  };
  // Height is the font size for the first line plus font size times line spacing for each further
  // one: two lines at 20 and 1.5 give 20 + 30 = 50. "one two three four" has 18 characters and
  // does not fit in 16, so that text breaks before "four".
  for (const auto& c : cases) {
    // This Text belongs to no object, so measuring may use nothing but its own fields and the
    // width passed in.
    Text t;
    t.set_text(c.text);
    t.set_fontSize(c.fontSize);
    t.set_lineSpacing(c.lineSpacing);
    EXPECT_EQ(t.LineCount(c.width), c.lines) << '"' << c.text << "\" at " << c.width;
    EXPECT_FLOAT_EQ(t.PreferredHeight(c.width), c.height) << '"' << c.text << "\" at " << c.width;
  }
}

class LayoutGroupTest : public UiTest {
 protected:
  // A 200 x 300 group with its bottom-left corner at the screen's.
  template <class G>
  G* MakeGroup(GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("Group", parent ? parent : canvas_->gameObject());
    Place(go, 0, 0, 200, 300);
    return go->AddComponent<G>();
  }
  // Makes a child with nothing to measure, whose given size stands in for a preferred one.
  // Children stack in the order they are made, so the order of calls in a test fixes the layout it
  // expects.
  static RectTransform* Child(Component* group, const std::string& name, Vector2 size = {50, 30}) {
    auto* rt = GameObject::Create(name, group->gameObject())->AddComponent<RectTransform>();
    rt->set_sizeDelta(size);
    return rt;
  }
  // The box starts at Child's default 50 x 30, but a group that controls heights takes the height
  // from the wrapped text instead.
  static Text* TextChild(Component* group, const std::string& name, const std::string& text, int fontSize) {
    RectTransform* rt = Child(group, name);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->set_text(text);
    t->set_fontSize(fontSize);
    return t;
  }
  static Rect ScreenOf(Component* c) { return c->gameObject()->GetComponent<RectTransform>()->screenRect(); }
};

TEST_F(LayoutGroupTest, VerticalStacksChildrenAtTheirPreferredHeights) {
  auto* group = MakeGroup<VerticalLayoutGroup>();
  // Left, right, top, bottom: 200 - 10 - 10 leaves 180 for the children, the width at which the
  // texts wrap.
  group->set_padding({10, 10, 5, 5});
  group->set_spacing(4);
  group->set_childForceExpandHeight(false);
  Text* a = TextChild(group, "A", "Hello", 20);
  Text* b = TextChild(group, "B", "one two three four five six", 20);
  RectTransform* c = Child(group, "C");
  Child(group, "Hidden")->gameObject()->SetActive(false);
  SyncUiLayout();
  // From the top: 5 padding, A 20, 4, B 40 (two lines), 4, C 30; all 180 wide.
  ExpectRect(ScreenOf(a), {10, 275, 180, 20}, "A");
  ExpectRect(ScreenOf(b), {10, 231, 180, 40}, "B");
  ExpectRect(c->screenRect(), {10, 197, 180, 30}, "C keeps its height");
  // 5 + 5 of padding, 20 + 40 + 30 for the children and two gaps of 4.
  EXPECT_FLOAT_EQ(group->preferredHeight(), 108);
  EXPECT_EQ(group->rectChildren().size(), 3u) << "an inactive child takes no place";

  // Expanding, the 192 spare units go 64 to each slot: the texts grow with theirs, C keeps its
  // height at the top of its slot. Laying out again changes nothing.
  group->set_childForceExpandHeight(true);
  // The second pass starts from boxes that are already stretched. A is 84 high by then, but its
  // slot must still be worked out from the 20 its text needs, or the boxes would change from pass
  // to pass.
  for (int pass = 0; pass < 2; ++pass) {
    SyncUiLayout();
    ExpectRect(ScreenOf(a), {10, 211, 180, 84}, "A expanded");
    ExpectRect(ScreenOf(b), {10, 103, 180, 104}, "B expanded");
    ExpectRect(c->screenRect(), {10, 69, 180, 30}, "C in its slot");
  }
}

TEST_F(LayoutGroupTest, VerticalSharesSpareHeightOrAlignsTheStack) {
  struct Case {
    const char* name;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    TextAnchor alignment;
    Rect first, second;
  };
  // Children 50 x 30 and 100 x 20 with nothing to measure, so they keep their heights; inside
  // the padding 180 x 290, 54 of it used.
  const Case cases[] = {
      {"expanding slots", true, true, true, true, TextAnchor::UpperLeft, {10, 265, 180, 30}, {10, 123, 180, 20}},
      {"centred stack", false, false, false, false, TextAnchor::MiddleCenter, {75, 147, 50, 30}, {50, 123, 100, 20}},
      {"stack at the bottom right", false, false, false, false, TextAnchor::LowerRight, {140, 29, 50, 30},
       {90, 5, 100, 20}},
      {"slots that grow, children that keep their size", false, false, false, true, TextAnchor::MiddleLeft,
       {10, 206, 50, 30}, {10, 64, 100, 20}},
  };
  // Expanding, the 236 spare units give 118 to each slot. The first slot is 148 high and starts at
  // 295, so First sits at 265; the second starts at 295 - 148 - 4 = 143, so Second sits at 123.
  // Centred, the 54 unit stack spans 123 to 177. In the last case the child sits in the middle of
  // its slot: 147 to 295 has its middle at 221, hence 206.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* group = MakeGroup<VerticalLayoutGroup>();
    group->set_padding({10, 10, 5, 5});
    group->set_spacing(4);
    group->set_childControlWidth(c.controlWidth);
    group->set_childControlHeight(c.controlHeight);
    group->set_childForceExpandWidth(c.expandWidth);
    group->set_childForceExpandHeight(c.expandHeight);
    group->set_childAlignment(c.alignment);
    RectTransform* first = Child(group, "First", {50, 30});
    RectTransform* second = Child(group, "Second", {100, 20});
    SyncUiLayout();
    ExpectRect(first->screenRect(), c.first, "first");
    ExpectRect(second->screenRect(), c.second, "second");
    // Each case makes a new group in the same place; hiding the finished one keeps it out of the
    // next layout.
    group->gameObject()->SetActive(false);
  }
}

TEST_F(LayoutGroupTest, NestedGroupsAskTheirInnerGroupsAndTextChangesRestackAtOnce) {
  auto* outer = MakeGroup<VerticalLayoutGroup>();
  outer->set_childForceExpandHeight(false);
  GameObject* innerGo = GameObject::Create("Inner", outer->gameObject());
  innerGo->AddComponent<RectTransform>();
  auto* inner = innerGo->AddComponent<VerticalLayoutGroup>();
  // Two texts of 10 with a gap of 2 make the inner group 22 high. The outer group must ask it for
  // that height before it can place Below, at 300 - 22 - 30 = 248.
  inner->set_spacing(2);
  inner->set_childForceExpandHeight(false);
  Text* first = TextChild(inner, "First", "Hi", 10);
  Text* second = TextChild(inner, "Second", "Hi", 10);
  RectTransform* below = Child(outer, "Below");
  Frames(1);
  ExpectRect(innerGo->GetComponent<RectTransform>()->screenRect(), {0, 278, 200, 22}, "inner group");
  ExpectRect(ScreenOf(second), {0, 278, 200, 10}, "second text inside the inner group");
  ExpectRect(below->screenRect(), {0, 248, 200, 30}, "below the inner group");

  // Eight ten-letter words wrap to three lines of at most 36 characters at size 10 (a 5.5
  // advance): the boxes below move down on the same frame once the layout is rebuilt.
  first->set_text("aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa");
  // The call names the outer group, yet the inner one must be measured afresh too: it grows to 30
  // + 2 + 10 = 42, which moves Below from 248 to 228. No frame runs before the checks.
  LayoutGroup::RebuildImmediate(outer->gameObject()->GetComponent<RectTransform>());
  const float firstHeight = first->PreferredHeight(200);
  EXPECT_FLOAT_EQ(firstHeight, 30);
  ExpectRect(ScreenOf(first), {0, 270, 200, 30}, "first after the change");
  ExpectRect(ScreenOf(second), {0, 258, 200, 10}, "second after the change");
  ExpectRect(below->screenRect(), {0, 228, 200, 30}, "below after the change");
}

TEST_F(LayoutGroupTest, GridFillsRowsOfEqualCells) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count, children;
    TextAnchor alignment;
    int probe;  // which child to look at
    Rect probed;
    int columns, rows;
    float preferredHeight;
  };
  using C = GridLayoutGroup::Constraint;
  // Cells 50 x 40 with (10, 5) between them; three fit across 200.
  const Case cases[] = {
      {"as many columns as fit", C::Flexible, 0, 7, TextAnchor::UpperLeft, 4, {60, 215, 50, 40}, 3, 3, 130},
      {"two columns", C::FixedColumnCount, 2, 7, TextAnchor::UpperLeft, 3, {60, 215, 50, 40}, 2, 4, 175},
      {"two rows", C::FixedRowCount, 2, 7, TextAnchor::UpperLeft, 5, {60, 215, 50, 40}, 4, 2, 85},
      {"a short row, lower right", C::Flexible, 0, 2, TextAnchor::LowerRight, 0, {90, 0, 50, 40}, 2, 1, 40},
      {"centred", C::FixedColumnCount, 3, 3, TextAnchor::MiddleCenter, 1, {75, 130, 50, 40}, 3, 1, 40},
  };
  // Three cells take 3 x 50 + 2 x 10 = 170 of the 200, and a fourth would need 230. Fixed to two
  // rows, seven children need four columns, rounded up, even though those 230 units overflow the
  // group. With two children the flexible grid counts two columns, not three, so the block is 110
  // wide and starts at 200 - 110 = 90 when aligned right.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* grid = MakeGroup<GridLayoutGroup>();
    grid->set_cellSize({50, 40});
    grid->set_spacing({10, 5});
    grid->set_constraint(c.constraint);
    // A 0 in the table means that the case leaves the group's own count alone; it is not a usable
    // count.
    if (c.count) grid->set_constraintCount(c.count);
    grid->set_childAlignment(c.alignment);
    std::vector<RectTransform*> children;
    // The children's own 7 x 7 must give way to the cell size.
    for (int i = 0; i < c.children; ++i) children.push_back(Child(grid, "Cell" + std::to_string(i), {7, 7}));
    SyncUiLayout();
    ExpectRect(children[static_cast<size_t>(c.probe)]->screenRect(), c.probed, "probed cell");
    // Steps back from the probed cell at 60 a column and 45 a row. Child 4 of three columns is in
    // column 1, row 1, so 60, 215 leads back to 0, 260.
    ExpectRect(children[0]->screenRect(),
               {c.probed.x - static_cast<float>(c.probe % c.columns) * 60,
                c.probed.y + static_cast<float>(c.probe / c.columns) * 45, 50, 40},
               "first cell");
    EXPECT_EQ(grid->ColumnCount(c.children, 200), c.columns);
    EXPECT_EQ(grid->RowCount(c.children, 200), c.rows);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), c.preferredHeight);
    grid->gameObject()->SetActive(false);
  }
}

TEST_F(LayoutGroupTest, GridSkipsInactiveChildrenAndASettledLayoutLeavesRectanglesAlone) {
  auto* grid = MakeGroup<GridLayoutGroup>();
  grid->set_cellSize({50, 40});
  RectTransform* a = Child(grid, "A");
  Child(grid, "Off")->gameObject()->SetActive(false);
  RectTransform* b = Child(grid, "B");
  Frames(1);
  ExpectRect(a->screenRect(), {0, 260, 50, 40}, "A");
  ExpectRect(b->screenRect(), {50, 260, 50, 40}, "B takes the next cell");
  // Moving a child by hand is undone by the next layout, and nothing changes once settled.
  b->set_anchoredPosition({500, 500});
  Frames(1);
  ExpectRect(b->screenRect(), {50, 260, 50, 40}, "B back in its cell");
  // The counter moves when a layout changes a rectangle, so two quiet frames must leave it as it
  // was. Writing equal values back must not count as a change.
  const unsigned generation = detail::LayoutGeneration();
  Frames(2);
  EXPECT_EQ(detail::LayoutGeneration(), generation) << "a settled grid moves nothing";
}

TEST_F(LayoutGroupTest, GroupsReadTheirFieldsAndNameBadOnes) {
  const nlohmann::json grid = nlohmann::json::parse(R"({"padding": {"left": 4, "top": 6}, "childAlignment":
      "MiddleCenter", "cellSize": [32, 48], "spacing": [2, 3], "constraint": "FixedColumnCount", "constraintCount": 3})");
  auto* g = MakeGroup<GridLayoutGroup>();
  FieldReader gr(grid, "data/ui/shop.json", "Shop/Cards.GridLayoutGroup", nullptr);
  g->ReadFields(gr);
  // The sides are left, right, top and bottom; the two that the data leaves out stay 0.
  EXPECT_EQ(g->padding(), (RectOffset{4, 0, 6, 0}));
  EXPECT_EQ(g->childAlignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(g->cellSize(), (Vector2{32, 48}));
  EXPECT_EQ(g->spacing(), (Vector2{2, 3}));
  EXPECT_EQ(g->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(g->constraintCount(), 3);

  const nlohmann::json vertical =
      nlohmann::json::parse(R"({"spacing": 7, "childControlHeight": false, "childForceExpandWidth": false})");
  auto* v = MakeGroup<VerticalLayoutGroup>();
  FieldReader vr(vertical, "data/ui/shop.json", "Shop/List.VerticalLayoutGroup", nullptr);
  v->ReadFields(vr);
  EXPECT_FLOAT_EQ(v->spacing(), 7);
  EXPECT_FALSE(v->childControlHeight());
  // Not named in the data, so it keeps its default of true.
  EXPECT_TRUE(v->childControlWidth());
  EXPECT_FALSE(v->childForceExpandWidth());

  struct Bad {
    const char* fields;
    // Path of the offending field as the error reports it: the component's path, then the key, and
    // for a nested value the inner key as well, as in padding.left.
    const char* where;
  };
  const Bad bad[] = {{R"({"constraintCount": 0})", "Shop/Cards.GridLayoutGroup.constraintCount"},
                     {R"({"constraint": "Diagonal"})", "Shop/Cards.GridLayoutGroup.constraint"},
                     {R"({"cellSize": [-1, 5]})", "Shop/Cards.GridLayoutGroup.cellSize"},
                     {R"({"padding": 3})", "Shop/Cards.GridLayoutGroup.padding"},
                     {R"({"padding": {"left": "wide"}})", "Shop/Cards.GridLayoutGroup.padding.left"}};
  for (const auto& c : bad) {
    const nlohmann::json fields = nlohmann::json::parse(c.fields);
    FieldReader r(fields, "data/ui/shop.json", "Shop/Cards.GridLayoutGroup", nullptr);
    try {
      // Must throw for every entry; getting past this call is recorded as a failure, and the loop
      // goes on to the next entry.
      g->ReadFields(r);
      ADD_FAILURE() << "accepted " << c.fields;
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "data/ui/shop.json");
      EXPECT_EQ(e.where(), c.where) << e.what();
    }
  }
}

}  // namespace
}  // namespace eng::test
