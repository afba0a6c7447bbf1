/*
 * Holds the enumerations to literals written out here, so that a changed table in the game code
 * fails instead of agreeing with itself. Hand-picked cases fix single values, while loops over
 * kAllUnitTypes check that names and formation places lead back to the type they came from. The
 * group and damage kinds are short enough to be listed whole.
 */
#include "game/core/unit_type.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "game/core/damage_kind.h"
#include "game/core/group_kind.h"

namespace game {
namespace {

// Saved games and level files store these numbers, so a reordered enumeration breaks them.
struct ValueCase {
  UnitType type;
  int value;
  const char* name;
};

// A sample of the types is enough to notice a shift: a type inserted before MINER, say, would move
// MINER from 6 to 7.
TEST(UnitTypes, KeepTheirStoredNumbersAndNames) {
  const ValueCase cases[] = {
      {UnitType::MINION, 0, "MINION"},        {UnitType::SWORDSMAN, 1, "SWORDSMAN"},
      {UnitType::MINER, 6, "MINER"},          {UnitType::STATUE, 7, "STATUE"},
      {UnitType::BARRICADE, 14, "BARRICADE"}, {UnitType::ZOMBIE, 15, "ZOMBIE"},
      {UnitType::RURUZ, 22, "RURUZ"},         {UnitType::SPEARMAN_HERO, 25, "SPEARMAN_HERO"},
      {UnitType::KING, 29, "KING"},           {UnitType::ARCHER_GOLDEN, 30, "ARCHER_GOLDEN"},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(static_cast<int>(c.type), c.value) << c.name;
    EXPECT_EQ(UnitTypeName(c.type), c.name);
    EXPECT_EQ(ParseUnitType(c.name), c.type) << c.name;
  }
  // The highest number above is 30 and counting starts at 0, which makes 31. Adding a type means
  // changing this line and the 31 in ParsingIsExact.
  EXPECT_EQ(kUnitTypeCount, 31u);
}

TEST(UnitTypes, EveryNameRoundTripsThroughEachTable) {
  std::set<std::string> seen;
  for (UnitType t : kAllUnitTypes) {
    const std::string name(UnitTypeName(t));
    EXPECT_FALSE(name.empty());
    // The second member of insert's result is false when the name was already in the set, so two
    // types sharing a name fail here.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    EXPECT_EQ(ParseUnitType(name), t);
  }
  const auto& table = UnitTypeNames().entries;
  // The loop below only proves that the entries present are right; the size check is what catches
  // a type left out of the table.
  ASSERT_EQ(table.size(), kUnitTypeCount);
  for (const auto& [name, value] : table) EXPECT_EQ(name, UnitTypeName(value));
}

TEST(UnitTypes, ParsingIsExact) {
  // In turn: empty, wrong case, trailing space, a mere prefix, and a word that names no type.
  for (const char* bad : {"", "swordsman", "SWORDSMAN ", "SWORD", "UNKNOWN"})
    EXPECT_FALSE(ParseUnitType(bad).has_value()) << "'" << bad << "'";
  // 31 is the first number past ARCHER_GOLDEN and -1 the last before MINION, so both edges of the
  // range must give an empty name.
  EXPECT_EQ(UnitTypeName(static_cast<UnitType>(31)), "");
  EXPECT_EQ(UnitTypeName(static_cast<UnitType>(-1)), "");
}

// An enum field may hold a name or a stored number: "GIANT_BOSS" is looked up by name and 5
// becomes GIANT. A name the table lacks throws instead of leaving the default in place unnoticed.
TEST(UnitTypes, FieldReaderTakesTheTable) {
  const auto fields = nlohmann::json::parse(R"({"a": "GIANT_BOSS", "b": 5, "c": "GOBLIN"})");
  eng::FieldReader r(fields, "Units/Test.json", "components[0]", nullptr);
  UnitType a = UnitType::MINION, b = UnitType::MINION, c = UnitType::MINION;
  r.ReadEnum("a", a, UnitTypeNames());
  r.ReadEnum("b", b, UnitTypeNames());
  EXPECT_EQ(a, UnitType::GIANT_BOSS);
  EXPECT_EQ(b, UnitType::GIANT);
  EXPECT_THROW(r.ReadEnum("c", c, UnitTypeNames()), eng::DataError);
}

// Places in the formation are separate from stored numbers: SWORDSMAN is stored as 1 but stands at
// 5. A type with no place gives -1.
TEST(UnitTypes, FormationOrderIndex) {
  const std::pair<UnitType, int> cases[] = {
      {UnitType::SWORDSMAN_GENERAL, 0},
      {UnitType::GIANT, 1},
      {UnitType::MINION, 2},
      {UnitType::SPEARMAN, 4},
      {UnitType::SWORDSMAN, 5},
      {UnitType::ARCHER, 7},
      {UnitType::WIZARD, 8},
      {UnitType::MINER, 10},
      {UnitType::STATUE, 11},
      {UnitType::SPEARMAN_GOLD, 14},
      {UnitType::ZOMBIE, 15},
      {UnitType::ZOMBIE_REAPER, 21},
      {UnitType::KING, 26},
      {UnitType::ARCHER_GOLDEN, 27},
      {UnitType::SPEARMAN_ELITE, -1},
      {UnitType::ARCHER_ELITE, -1},
      {UnitType::BARRICADE, -1},
  };
  for (const auto& [type, index] : cases) EXPECT_EQ(FormationOrderIndex(type), index) << UnitTypeName(type);

  // Every other type has exactly one place.
  int placed = 0;
  for (UnitType t : kAllUnitTypes) {
    const int i = FormationOrderIndex(t);
    if (i < 0) continue;
    ++placed;
    // Checks the way back from index to type: ARCHER gives 7, so kFormationOrder[7] must be
    // ARCHER. Two types can't share an index, since one of them would fail here.
    EXPECT_EQ(kFormationOrder[static_cast<std::size_t>(i)], t);
  }
  // 31 types less the three listed with -1 leave 28, filling places 0 to 27.
  EXPECT_EQ(placed, 28);
}

TEST(UnitTypes, BuyOrderStartsWithTheGiantAndEndsWithTheMiner) {
  // The healer comes after the fighters it tends.
  const UnitType expected[] = {UnitType::GIANT,  UnitType::WIZARD, UnitType::SPEARMAN, UnitType::SWORDSMAN,
                               UnitType::ARCHER, UnitType::RURUZ,  UnitType::MINER};
  // The position in the array is the expected index, from GIANT at 0 to MINER at 6.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BuyOrderIndex(expected[i]), i);
  // Types outside the buying order give -1, as in the formation order.
  EXPECT_EQ(BuyOrderIndex(UnitType::MINION), -1);
  EXPECT_EQ(BuyOrderIndex(UnitType::STATUE), -1);
}

TEST(SmallEnums, GroupAndDamageKindsKeepNumbersAndNames) {
  const std::pair<GroupKind, const char*> groups[] = {
      {GroupKind::GIANTS, "GIANTS"},   {GroupKind::MEELEE, "MEELEE"}, {GroupKind::CASTERS, "CASTERS"},
      {GroupKind::ARCHERS, "ARCHERS"}, {GroupKind::MINERS, "MINERS"}, {GroupKind::GENERALS, "GENERALS"},
      {GroupKind::HEALERS, "HEALERS"}, {GroupKind::DEADS, "DEADS"},
  };
  // The array position doubles as the expected stored number, so the rows must stay in numeric
  // order: HEALERS is in row 6 and must equal 6.
  for (std::size_t i = 0; i < std::size(groups); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(groups[i].first), i);
    EXPECT_EQ(GroupKindName(groups[i].first), groups[i].second);
    EXPECT_EQ(ParseGroupKind(groups[i].second), groups[i].first);
  }
  // The loop can't see a kind missing from the list above; a ninth table entry would fail here.
  EXPECT_EQ(GroupKindNames().entries.size(), 8u);

  const std::pair<DamageKind, const char*> damage[] = {{DamageKind::NORMAL, "NORMAL"},
                                                       {DamageKind::FIRE, "FIRE"},
                                                       {DamageKind::CRIT, "CRIT"},
                                                       {DamageKind::POISON, "POISON"}};
  for (std::size_t i = 0; i < std::size(damage); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(damage[i].first), i);
    EXPECT_EQ(DamageKindName(damage[i].first), damage[i].second);
    EXPECT_EQ(ParseDamageKind(damage[i].second), damage[i].first);
  }
  EXPECT_FALSE(ParseGroupKind("MELEE"));  // the stored spelling is MEELEE
  EXPECT_FALSE(ParseDamageKind("ICE"));
}

}  // namespace
}  // namespace game
