// Formation groups (insertion in type order, closing a row) and the team's layout of them.
#include "game/core/formation_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/unit_fixture.h"

namespace game {
namespace {

using testing::UnitFixture;

// Fills formation groups with units and compares the order or the places they end up in. A group
// is a flat list read four to a column: index k is row k % 4 of column k / 4, so the unit behind k
// is k + 4, and adding, removing and sorting work along such a row. The first tests act on one
// group by itself; the layout tests put units into a team's groups, call ArrangeFormation or
// Garrison, and read the result from each unit's ai.
constexpr UnitType A = UnitType::SPEARMAN;  // ranks before SWORDSMAN in the formation order
constexpr UnitType B = UnitType::SWORDSMAN;

class FormationTest : public UnitFixture {
 protected:
  // A light unit: a named object with a Unit of the type, not initialised.
  Unit* Bare(const std::string& name, UnitType type = B) {
    eng::GameObject* go = eng::GameObject::Create(name);
    Unit* u = go->AddComponent<Unit>();
    u->type = u->prefabType = type;
    return u;
  }
  // An empty slot reads as a dash, so a hole in the list shows up as a mismatch rather than a null
  // dereference.
  static std::vector<std::string> Names(const FormationGroup& g) {
    std::vector<std::string> out;
    for (const auto& u : g.units) out.push_back(u ? u->gameObject()->name() : "-");
    return out;
  }
};

// The row of the insertion point is shifted back by steps of four. Adding A to B0 to B4 puts it at
// 0 and moves B0 to 4; B4 would go to 8, past the end of six units, so it takes the new slot 5
// instead.
TEST_F(FormationTest, AddKeepsTypeOrderAndPushesTheRowBack) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, UnitType>> added;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"A, B, A gives A, A, B", {{"A1", A}, {"B1", B}, {"A2", A}}, {"A1", "A2", "B1"}},
      {"a later type goes to the end", {{"A1", A}, {"B1", B}}, {"A1", "B1"}},
      {"the unit pushed off the row's end takes the new slot",
       {{"B0", B}, {"B1", B}, {"B2", B}, {"B3", B}, {"B4", B}, {"A", A}},
       {"A", "B1", "B2", "B3", "B0", "B4"}},
      {"a type outside the order ranks first", {{"B1", B}, {"X", UnitType::BARRICADE}}, {"X", "B1"}},
      {"equal types keep arrival order", {{"B1", B}, {"B2", B}, {"B3", B}}, {"B1", "B2", "B3"}},
  };
  for (const Case& c : cases) {
    FormationGroup g;
    for (auto& [name, type] : c.added) g.Add(Bare(name, type));
    EXPECT_EQ(Names(g), c.expected) << c.what;
  }
}

TEST_F(FormationTest, RemoveClosesTheRowFromBehind) {
  struct Case {
    int count;
    int removed;  // -1: a unit that is not in the group
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // The unit at 5 moves up to 1; slot 5 is deleted, so 6, 7, 8 shift to 5, 6, 7.
      {9, 1, {"u0", "u5", "u2", "u3", "u4", "u6", "u7", "u8"}},
      {9, 8, {"u0", "u1", "u2", "u3", "u4", "u5", "u6", "u7"}},
      {9, 0, {"u4", "u1", "u2", "u3", "u8", "u5", "u6", "u7"}},
      {5, 0, {"u4", "u1", "u2", "u3"}},
      {3, 2, {"u0", "u1"}},
      {3, -1, {"u0", "u1", "u2"}},
  };
  for (const Case& c : cases) {
    FormationGroup g;
    std::vector<Unit*> made;
    for (int i = 0; i < c.count; ++i) {
      made.push_back(Bare("u" + std::to_string(i)));
      g.units.emplace_back(made.back());
    }
    // A unit outside the group must leave the list as it was; the others are removed by their
    // starting index. With nine units and 0 removed, u4 moves to 0, u8 to 4, and slot 8 is
    // dropped.
    g.Remove(c.removed < 0 ? Bare("stranger") : made[static_cast<size_t>(c.removed)]);
    EXPECT_EQ(Names(g), c.expected) << c.count << " units, removing " << c.removed;
    EXPECT_EQ(g.ColumnCount(), (static_cast<int>(c.expected.size()) + 3) / 4);
  }
}

TEST_F(FormationTest, SortRowsBubblesTheFrontMostUnitForwardOncePerPass) {
  // Row 0 holds the units at 0, 4 and 8; the one furthest ahead starts at the back.
  FormationGroup g;
  const float xs[] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
  std::vector<Unit*> made;
  for (int i = 0; i < 9; ++i) {
    made.push_back(MakeUnit(Friendly(), xs[i]));
    g.units.emplace_back(made.back());
  }
  // A pass compares neighbours in the row from front to back. With 1, 2, 3 the first pair swaps to
  // 2, 1, 3, then the second to 2, 3, 1; the next pass reaches 3, 2, 1.
  g.SortRows();
  EXPECT_EQ(g.units[0].get(), made[4]);
  EXPECT_EQ(g.units[4].get(), made[8]);
  EXPECT_EQ(g.units[8].get(), made[0]);
  g.SortRows();
  EXPECT_EQ(g.units[0].get(), made[8]);
  EXPECT_EQ(g.units[4].get(), made[4]);
  EXPECT_EQ(g.units[8].get(), made[0]);
}

// ---- layout -----------------------------------------------------------------------------------

struct Slot {
  float x, y;
  int row, line, rowCount;
  int ahead;  // index in the group of the unit ahead, -1 none
  bool frontOfRow;
};

// How far a row of `rows` leans forward: 1 at the far edge, 0 at the near edge.
float Lean(int row, int rows) { return 1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(rows); }
// Centre of the row's share of the depth: row 0 of 4 lies an eighth of the way from the far edge
// to the near one.
float Depth(int row, int rows) {
  return GameController::BATTLEFIELD_TOP + (GameController::BATTLEFIELD_BOTTOM - GameController::BATTLEFIELD_TOP) *
                                               (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
}

class LayoutTest : public FormationTest {
 protected:
  // Appends straight to the group's list instead of going through Add, so index k in the returned
  // vector is also slot k in the group, which ExpectSlots relies on.
  std::vector<Unit*> Fill(Team* team, GroupKind kind, int n, UnitType type = B) {
    std::vector<Unit*> out;
    for (int i = 0; i < n; ++i) {
      Unit* u = MakeUnit(team, -5, testing::kMidY, type);
      team->formationGroups[kind].units.emplace_back(u);
      out.push_back(u);
    }
    return out;
  }
  static void ExpectSlots(const std::vector<Unit*>& units, const std::vector<Slot>& slots) {
    ASSERT_EQ(units.size(), slots.size());
    for (size_t k = 0; k < units.size(); ++k) {
      SCOPED_TRACE("unit " + std::to_string(k));
      UnitAi* ai = units[k]->ai.get();
      ASSERT_NE(ai, nullptr);
      const Slot& s = slots[k];
      EXPECT_NEAR(ai->formationPosition.x, s.x, 1e-4f);
      EXPECT_NEAR(ai->formationPosition.y, s.y, 1e-4f);
      EXPECT_NEAR(ai->rowY, s.y, 1e-4f);
      EXPECT_FALSE(ai->formationPositionReached);
      EXPECT_EQ(ai->row, s.row);
      EXPECT_EQ(ai->line, s.line);
      EXPECT_EQ(ai->rowCount, s.rowCount);
      EXPECT_EQ(ai->frontOfRow, s.frontOfRow);
      // Ahead is an index into the same vector, so a unit of another group in front counts as
      // none.
      EXPECT_EQ(ai->unitAhead.get(), s.ahead < 0 ? nullptr : units[static_cast<size_t>(s.ahead)]);
    }
  }
};

// The last column spreads its two units over the full depth as rows 0 and 1 of 2, not as rows of
// 4, yet each still follows the unit four places before it. Unit 4 ends at -1 + 0.75 = -0.25.
TEST_F(LayoutTest, SixUnitsStandInFourRowsThenTwo) {
  auto units = Fill(Friendly(), GroupKind::MEELEE, 6);
  Friendly()->ArrangeFormation(0, false);
  ExpectSlots(units, {
                         {Lean(0, 4), Depth(0, 4), 0, 0, 4, -1, true},
                         {Lean(1, 4), Depth(1, 4), 1, 0, 4, -1, true},
                         {Lean(2, 4), Depth(2, 4), 2, 0, 4, -1, true},
                         {Lean(3, 4), Depth(3, 4), 3, 0, 4, -1, true},
                         {-1 + Lean(0, 2), Depth(0, 2), 0, 1, 2, 0, false},
                         {-1 + Lean(1, 2), Depth(1, 2), 1, 1, 2, 1, false},
                     });
  for (Unit* u : units) EXPECT_FALSE(u->garrisoned);
}

TEST_F(LayoutTest, NineUnitsLeaveOneInTheLastColumn) {
  auto units = Fill(Enemy(), GroupKind::MEELEE, 9);
  Enemy()->ArrangeFormation(4, false);
  // The enemy faces left: columns step to the right and the far rows lean left.
  std::vector<Slot> slots;
  // Unit 6 is row 2 of column 1: x is 4 + 1 - 0.375 = 4.625 and the unit ahead is 2.
  for (int k = 0; k < 8; ++k)
    slots.push_back(
        {4 + static_cast<float>(k / 4) - Lean(k % 4, 4), Depth(k % 4, 4), k % 4, k / 4, 4, k < 4 ? -1 : k - 4, k < 4});
  slots.push_back({6 - Lean(0, 1), Depth(0, 1), 0, 2, 1, 4, false});
  ExpectSlots(units, slots);
}

TEST_F(LayoutTest, GroupsStandOneBehindTheOtherAndFollowTheLastStartedUnit) {
  auto melee = Fill(Friendly(), GroupKind::MEELEE, 6);
  auto casters = Fill(Friendly(), GroupKind::CASTERS, 3, UnitType::WIZARD);
  // Unit 2 is the last one of the melee group that has started, so the casters get it as their
  // preceding unit although others stand behind it.
  melee[2]->ai->started = true;
  melee[5]->ai->started = false;
  Friendly()->ArrangeFormation(10, false);
  // Two melee columns push the casters 0.9 per column back and two lines further.
  const float front = 10 - 0.9f * 2;
  ExpectSlots(casters, {
                           {front + Lean(0, 3), Depth(0, 3), 0, 2, 3, -1, false},
                           {front + Lean(1, 3), Depth(1, 3), 1, 2, 3, -1, false},
                           {front + Lean(2, 3), Depth(2, 3), 2, 2, 3, -1, false},
                       });
  for (Unit* a : casters) EXPECT_EQ(a->ai->precedingGroupUnit.get(), melee[2]);
  for (Unit* m : melee) EXPECT_EQ(m->ai->precedingGroupUnit.get(), nullptr);
}

TEST_F(LayoutTest, EveryoneBehindTheGeneralStandsTwoFurtherBack) {
  auto general = Fill(Friendly(), GroupKind::GENERALS, 1, UnitType::SWORDSMAN_GENERAL);
  auto melee = Fill(Friendly(), GroupKind::MEELEE, 2);
  Friendly()->ArrangeFormation(0, false);
  ExpectSlots(general, {{Lean(0, 1), Depth(0, 1), 0, 0, 1, -1, true}});
  // The general's one column costs 0.9 and the general himself another 2. He stands in row 0, so
  // the unit in row 1 has nobody in front and counts as front of its row.
  const float front = -0.9f - 2;
  ExpectSlots(melee, {{front + Lean(0, 2), Depth(0, 2), 0, 1, 2, -1, false},
                      {front + Lean(1, 2), Depth(1, 2), 1, 1, 2, -1, true}});
}

TEST_F(LayoutTest, GarrisonKeepsGiantsOutsideTheWallAndMarksTheRest) {
  auto giants = Fill(Friendly(), GroupKind::GIANTS, 2, UnitType::GIANT);
  auto melee = Fill(Friendly(), GroupKind::MEELEE, 3);
  auto miners = Fill(Friendly(), GroupKind::MINERS, 1, UnitType::MINER);
  // Set beforehand, so that the check below shows the team's order leaves the giants ungarrisoned
  // rather than that nobody touched them.
  for (Unit* g : giants) g->Garrison();
  Friendly()->Garrison();  // lays the formation out behind the home edge
  const float home = -testing::kEdgeX;
  ExpectSlots(giants, {{home + 15 + Lean(0, 2), Depth(0, 2), 0, 0, 2, -1, true},
                       {home + 15 + Lean(1, 2), Depth(1, 2), 1, 0, 2, -1, true}});
  for (Unit* g : giants) EXPECT_FALSE(g->garrisoned);
  for (Unit* u : melee) EXPECT_TRUE(u->garrisoned);
  for (Unit* u : miners) EXPECT_TRUE(u->garrisoned);
  // Everyone else forms up from one unit behind the home edge.
  const float front = home - 1 - 0.9f;
  EXPECT_NEAR(melee[0]->ai->formationPosition.x, front + Lean(0, 3), 1e-4f);
  // Back to defending: nobody stays garrisoned.
  Friendly()->Defend();
  for (Unit* u : melee) EXPECT_FALSE(u->garrisoned);
}

}  // namespace
}  // namespace game
