/*
 * Checks how level JSON becomes a LevelData, in three layers. The Parse functions fill a record
 * and keep defaults for what is absent; ReadLevelDataText also demands the members a battle needs
 * and checks their ranges; the Load functions work on files, log a failure and return an empty
 * optional. The first two report errors as eng::DataError with the file and the path of the
 * member, which the tables of bad input compare exactly. The shipped level files are tested too,
 * so an edit to one of them can fail here without any change in code.
 */
#include "game/levels/level_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/data_error.h"
#include "tests/game/levels/levels_test_support.h"

namespace game {
namespace {

// Counts how often a type occurs. Unit lists hold one entry for each unit, so two miners are two
// MINER entries.
int Count(const std::vector<UnitType>& list, UnitType type) {
  return static_cast<int>(std::count(list.begin(), list.end(), type));
}

// ---- the shipped level files ------------------------------------------------------------------

struct LevelFileCase {
  const char* name;
  LevelType levelType;
  GoldDistributionType gold;
  bool friendlyTrains, enemyTrains;  // the side has unit types to train
};

// Runs the same checks once for each shipped level listed in the table below.
class LevelFileTest : public ::testing::TestWithParam<LevelFileCase> {};

TEST_P(LevelFileTest, LoadsWithItsRulesAndAPlayableSetUp) {
  const LevelFileCase& c = GetParam();
  const std::optional<LevelData> d = LoadLevelData(c.name);
  // ASSERT ends the test here if loading failed, because the lines below dereference the optional.
  ASSERT_TRUE(d.has_value()) << c.name;
  EXPECT_EQ(d->name, c.name);
  EXPECT_EQ(d->levelType, c.levelType);
  EXPECT_EQ(d->goldDistrubtionType, c.gold);
  // Ties two separate members of the file together: barricades are switched on exactly when the
  // gold distribution is BASE_BARRICADES.
  EXPECT_EQ(d->hasBarricades, c.gold == GoldDistributionType::BASE_BARRICADES);
  EXPECT_FALSE(d->title.empty());
  EXPECT_FALSE(d->toWin.empty());

  // Both sides go through the same checks, each paired with whether it is expected to train. The
  // pairs hold pointers, so the teams are not copied.
  for (const auto& [t, trains] :
       {std::pair{&d->friendlyTeam, c.friendlyTrains}, std::pair{&d->enemyTeam, c.enemyTrains}}) {
    EXPECT_EQ(t->statue, "Units/Statue");
    EXPECT_GT(t->statueHealth, 0);
    EXPECT_GE(t->startingGold, 0);
    EXPECT_EQ(!t->unitTypes.empty(), trains);
    // A side that trains needs miners unless there is no gold to mine.
    if (trains && c.gold != GoldDistributionType::NONE) {
      EXPECT_GT(Count(t->startingUnits, UnitType::MINER), 0);
    }
    for (UnitType u : t->unitTypes) EXPECT_NE(u, UnitType::STATUE);
  }
  // The player always has an army or the means to raise one.
  EXPECT_TRUE(!d->friendlyTeam.startingUnits.empty() || !d->friendlyTeam.unitTypes.empty());
  // A defence needs attackers to come; everything else needs an enemy on the field or in training.
  if (c.levelType == LevelType::DEFENCE) {
    EXPECT_FALSE(d->enemyTeam.spawnGroups.empty());
  } else {
    EXPECT_TRUE(!d->enemyTeam.startingUnits.empty() || !d->enemyTeam.unitTypes.empty());
  }
  // Reinforcements enter in list order as the clock passes their time.
  const auto& groups = d->enemyTeam.spawnGroups;
  // The comparison is strict, so two groups with the same time count as sorted; only a group
  // earlier than the one before it fails.
  EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end(),
                             [](const SpawnGroup& a, const SpawnGroup& b) { return a.time < b.time; }));
  for (const SpawnGroup& g : groups) {
    EXPECT_FALSE(g.units.empty());
    // Tracks progress during a battle, so a freshly loaded level must have it false.
    EXPECT_FALSE(g.hasSpawned);
  }
}

// The name serves as the file to load, the expected name in the record and, through the last
// argument, the test's own name. GoogleTest needs such names to be unique and without spaces or
// punctuation, so a new level name must fit that too.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFileTest,
    ::testing::Values(LevelFileCase{"Level1", LevelType::STANDARD, GoldDistributionType::STANDARD, true, true},
                      LevelFileCase{"TestStandard", LevelType::STANDARD, GoldDistributionType::STANDARD, true, true},
                      LevelFileCase{"TestDefence", LevelType::DEFENCE, GoldDistributionType::STANDARD, true, false},
                      LevelFileCase{"TestAttack", LevelType::ATTACK, GoldDistributionType::STANDARD, true, true},
                      LevelFileCase{"TestArena", LevelType::ARENA, GoldDistributionType::STANDARD, false, false},
                      LevelFileCase{"TestLastManStanding", LevelType::LAST_MAN_STANDING, GoldDistributionType::NONE,
                                    false, false},
                      LevelFileCase{"TestSandbox", LevelType::SANDBOX, GoldDistributionType::STANDARD, true, true},
                      LevelFileCase{"TestGoldNone", LevelType::STANDARD, GoldDistributionType::NONE, true, true},
                      LevelFileCase{"TestGoldRush", LevelType::STANDARD, GoldDistributionType::GOLD_RUSH, true, true},
                      LevelFileCase{"TestGoldLimited", LevelType::STANDARD, GoldDistributionType::LIMITED, true, true},
                      LevelFileCase{"TestGoldBaseBarricades", LevelType::STANDARD,
                                    GoldDistributionType::BASE_BARRICADES, true, true}),
    [](const ::testing::TestParamInfo<LevelFileCase>& info) { return std::string(info.param.name); });

TEST(LevelFiles, LevelOneIsTheBasicSwordAndMinerBattle) {
  const auto d = LoadLevelData("level1");  // names are case-insensitive
  ASSERT_TRUE(d);
  // The record carries the name as "Level1", not in the lower case that was asked for.
  EXPECT_EQ(d->name, "Level1");
  // Both sides must start equal: two miners and one swordsman. The size check of 3 rules out
  // further units that the two counts would miss.
  for (const TeamVariables* t : {&d->friendlyTeam, &d->enemyTeam}) {
    EXPECT_EQ(t->unitTypes, (std::vector<UnitType>{UnitType::MINER, UnitType::SWORDSMAN}));
    EXPECT_EQ(Count(t->startingUnits, UnitType::MINER), 2);
    EXPECT_EQ(Count(t->startingUnits, UnitType::SWORDSMAN), 1);
    EXPECT_EQ(t->startingUnits.size(), 3u);
    EXPECT_EQ(t->startingGold, 500);
    EXPECT_EQ(t->statueHealth, 1500);
  }
  EXPECT_FALSE(d->isDebugLevel);
  EXPECT_FALSE(d->hasInstantBuild);
}

// Pins values of TestStandard that lie deep in the file: custom units, build targets, spawn groups
// and their overrides. Editing that level means editing the numbers here.
TEST(LevelFiles, NestedRecordsKeepTheirValuesAndTheRestTheirDefaults) {
  const auto d = LoadLevelData("TestStandard");
  ASSERT_TRUE(d);
  const TeamVariables& e = d->enemyTeam;

  ASSERT_EQ(e.customUnits.size(), 1u);
  const UnitOverrides& custom = e.customUnits[0];
  EXPECT_EQ(custom.unit, UnitType::SPEARMAN);
  EXPECT_FLOAT_EQ(custom.healthMultiplier, 1.2f);
  EXPECT_FLOAT_EQ(custom.damageMultiplier, 1.1f);
  // From here on the values are defaults. The modifiers for running and attack speed rest at 1,
  // whereas scaleModifier rests at 0, so 0 there means that no scale was given.
  EXPECT_FLOAT_EQ(custom.runOverrideModifier, 1.f);
  EXPECT_FLOAT_EQ(custom.attackSpeedModifier, 1.f);
  EXPECT_FLOAT_EQ(custom.scaleModifier, 0.f);
  EXPECT_FALSE(custom.skin.has_value());
  EXPECT_FALSE(custom.isBoss);

  ASSERT_EQ(e.buildTargets.size(), 3u);
  EXPECT_EQ(e.buildTargets[1], (AiBuildTarget{UnitType::ARCHER, 4}));

  ASSERT_EQ(e.spawnGroups.size(), 2u);
  const SpawnGroup& late = e.spawnGroups[1];
  EXPECT_FLOAT_EQ(late.time, 240.f);
  EXPECT_EQ(late.units, (std::vector<UnitType>{UnitType::SPEARMAN, UnitType::GIANT}));
  // FindOverrides gives a pointer to the group's override for that unit type, or null when it has
  // none, as for the spearman below. The assertion keeps the following lines from dereferencing
  // null.
  const UnitOverrides* boss = late.FindOverrides(UnitType::GIANT);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isBoss);
  EXPECT_FLOAT_EQ(boss->scaleModifier, 1.2f);
  EXPECT_FLOAT_EQ(boss->healthMultiplier, 2.f);
  EXPECT_EQ(late.FindOverrides(UnitType::SPEARMAN), nullptr);

  EXPECT_EQ(Count(d->desperationSpawnGroup.units, UnitType::SPEARMAN), 2);
  EXPECT_FLOAT_EQ(d->castleHealthPercentageToSpawnDesperationSpawnGroup, 0.3f);
}

// ---- reading level text -------------------------------------------------------------------------

TEST(LevelDataParse, MissingMembersKeepTheDefaultsOfANewRecord) {
  // An empty object is enough for ParseLevelDataText, which does not ask for required members;
  // ReadLevelDataText refuses the same text because levelType is missing. The one field that
  // differs from a new record is the name, taken from the file name: "Levels/Empty.json" gives
  // "Empty".
  const LevelData d = ParseLevelDataText("{}", "Levels/Empty.json");
  LevelData expected;
  expected.name = "Empty";
  EXPECT_EQ(d, expected);
  EXPECT_EQ(d.levelType, LevelType::STANDARD);
  EXPECT_EQ(d.goldDistrubtionType, GoldDistributionType::STANDARD);
  EXPECT_FLOAT_EQ(d.castleHealthPercentageToSpawnDesperationSpawnGroup, 0.3f);
  EXPECT_EQ(d.friendlyTeam.statue, "Units/Statue");
  EXPECT_TRUE(d.friendlyTeam.unitTypes.empty());

  // The same rule holds inside lists: an entry that gives only its unit must equal a newly made
  // UnitOverrides with that unit set. Comparing whole records also covers fields that are not
  // listed here.
  const LevelData o = ParseLevelDataText(R"({"enemyTeam": {"customUnits": [{"unit": "MINER"}]}})", "o.json");
  UnitOverrides fresh;
  fresh.unit = UnitType::MINER;
  ASSERT_EQ(o.enemyTeam.customUnits.size(), 1u);
  EXPECT_EQ(o.enemyTeam.customUnits[0], fresh);
  EXPECT_FLOAT_EQ(fresh.minerBagSizeMultiplier, 1.f);
  EXPECT_FLOAT_EQ(fresh.minerMiningRateMultiplier, 1.f);
  EXPECT_EQ(fresh.skinUpgradeLevel, 0);
}

struct EnumTextCase {
  const char* text;
  LevelType levelType;
  GoldDistributionType gold;
  std::vector<UnitType> friendlyUnits;
};

// Each case gives the same kind of value in different notations and compares the enums that come
// out.
class LevelEnumTextTest : public ::testing::TestWithParam<EnumTextCase> {};

TEST_P(LevelEnumTextTest, NamesAndNumbersReadTheSame) {
  const EnumTextCase& c = GetParam();
  const LevelData d = ParseLevelDataText(c.text, "enum.json");
  EXPECT_EQ(d.levelType, c.levelType) << c.text;
  EXPECT_EQ(d.goldDistrubtionType, c.gold) << c.text;
  EXPECT_EQ(d.friendlyTeam.unitTypes, c.friendlyUnits) << c.text;
}

// An enum may be given by name or by number, and a number written as 4.0 counts because it is
// whole. Numbers follow the enum's order, so 1 is DEFENCE for a level and SWORDSMAN for a unit,
// and one list may mix both notations. Inserting a value in the middle of an enum would change
// what existing files mean. The gold member is read under two spellings, goldDistrubtionType and
// goldDistributionType, and both appear here.
INSTANTIATE_TEST_SUITE_P(
    Enums, LevelEnumTextTest,
    ::testing::Values(EnumTextCase{R"({"levelType": "DEFENCE", "goldDistrubtionType": "GOLD_RUSH"})",
                                   LevelType::DEFENCE,
                                   GoldDistributionType::GOLD_RUSH,
                                   {}},
                      EnumTextCase{R"({"levelType": 1, "goldDistrubtionType": 2})",
                                   LevelType::DEFENCE,
                                   GoldDistributionType::GOLD_RUSH,
                                   {}},
                      EnumTextCase{R"({"levelType": 4.0, "goldDistributionType": "BASE_BARRICADES"})",
                                   LevelType::LAST_MAN_STANDING,
                                   GoldDistributionType::BASE_BARRICADES,
                                   {}},
                      EnumTextCase{R"({"levelType": "SANDBOX", "goldDistributionType": 3})",
                                   LevelType::SANDBOX,
                                   GoldDistributionType::LIMITED,
                                   {}},
                      EnumTextCase{R"({"friendlyTeam": {"unitTypes": ["MINER", 1, "ARCHER_GOLDEN", 22]}})",
                                   LevelType::STANDARD,
                                   GoldDistributionType::STANDARD,
                                   {UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER_GOLDEN, UnitType::RURUZ}},
                      EnumTextCase{R"({"levelType": 2.0, "friendlyTeam": {"unitTypes": [3.0]}})",
                                   LevelType::ATTACK,
                                   GoldDistributionType::STANDARD,
                                   {UnitType::SPEARMAN}}));

// A skin may be a string, which gives its name, or an object with the skin's own members. Null is
// accepted and means no skin, unlike null for an enum, a list or a record in a list, which is an
// error.
TEST(LevelDataParse, ASkinIsGivenByNameOrAsAWholeRecord) {
  const LevelData d = ParseLevelDataText(R"({"enemyTeam": {"customUnits": [
      {"unit": "ARCHER", "skin": "GoldArcher", "skinUpgradeLevel": 2},
      {"unit": "GIANT", "skin": {"name": "StoneGiant", "unit": "GIANT", "hasExtraHealth": true}},
      {"unit": "SWORDSMAN", "skin": null}]}})",
                                         "skins.json");
  const auto& c = d.enemyTeam.customUnits;
  ASSERT_EQ(c.size(), 3u);
  // Asserted before each use, since the skin is optional and the next lines read through it.
  ASSERT_TRUE(c[0].skin);
  EXPECT_EQ(c[0].skin->name, "GoldArcher");
  EXPECT_EQ(c[0].skin->unit, Skin::SkinUnit::ARCHER);
  EXPECT_EQ(c[0].skinUpgradeLevel, 2);
  ASSERT_TRUE(c[1].skin);
  EXPECT_EQ(c[1].skin->name, "StoneGiant");
  EXPECT_TRUE(c[1].skin->hasExtraHealth);
  EXPECT_FALSE(c[2].skin);
}

// Fields taken from a component carry its "type" member, which is not part of a level. It must be
// passed over without the warning that other unknown members cause.
TEST(LevelDataParse, AComponentsFieldsReadWithoutComplaintsAboutItsType) {
  levels_test::LogCapture log;
  const nlohmann::json fields = nlohmann::json::parse(R"({"type": "BaseLevel", "levelType": "ARENA"})");
  const LevelData d = ParseLevelData(fields, "Prefab/Level.json", "components[0]");
  EXPECT_EQ(d.levelType, LevelType::ARENA);
  EXPECT_EQ(log.text(), "");
}

// An unknown member does not stop the reading. The warning gives the file and the full path with
// list positions, so "when" in the first group is reported as enemyTeam.spawnGroups[0].when.
TEST(LevelDataParse, UnknownMembersAreWarnedAboutAndIgnored) {
  levels_test::LogCapture log;
  const LevelData d = ParseLevelDataText(
      R"({"levelType": "ARENA", "colour": "red", "enemyTeam": {"spawnGroups": [{"units": [], "when": 3}]}})",
      "Levels/Odd.json");
  EXPECT_EQ(d.levelType, LevelType::ARENA);
  ASSERT_EQ(d.enemyTeam.spawnGroups.size(), 1u);
  // The text is copied out here, before the second capture below begins.
  const std::string text = log.text();
  EXPECT_NE(text.find("Levels/Odd.json"), std::string::npos) << text;
  EXPECT_NE(text.find("colour"), std::string::npos) << text;
  EXPECT_NE(text.find("enemyTeam.spawnGroups[0].when"), std::string::npos) << text;

  levels_test::LogCapture quiet;
  // With warnUnknown false the same stray member stays out of the log.
  ParseLevelData(nlohmann::json::parse(R"({"colour": "red"})"), "f.json", "", /*warnUnknown=*/false);
  EXPECT_EQ(quiet.text(), "");
}

struct MalformedCase {
  const char* label;
  const char* text;
  const char* where;  // the path the error names
  const char* what;   // a fragment of its message
};

// Covers text that is malformed or has a value of the wrong kind; levels that read well but cannot
// be played are covered by LevelCheckTest.
class MalformedLevelTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedLevelTest, NamesTheFileAndThePath) {
  const MalformedCase& c = GetParam();
  try {
    ParseLevelDataText(c.text, "Levels/Broken.json");
    ADD_FAILURE() << "no error for " << c.text;
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "Levels/Broken.json");
    // The path must match exactly, whereas of the message only a fragment is compared, so its
    // wording may change around that fragment.
    EXPECT_EQ(e.where(), c.where) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

// Errors met while reading the JSON itself have paths that begin with "$.", such as $.title;
// errors about a member's value use the plain path, and an error about the root has an empty one.
// 1e400 belongs to the first kind because it does not fit a double, whose largest value is about
// 1.8e308. 3000000000 is valid JSON but lies above the 32-bit limit of 2147483647, so it is
// refused later, when it is stored as an int.
INSTANTIATE_TEST_SUITE_P(
    Errors, MalformedLevelTest,
    ::testing::Values(
        MalformedCase{"SyntaxError", R"({"title": )", "$.title", "malformed JSON"},
        MalformedCase{"NumberBeyondADouble", R"({"enemyTeam": {"statueHealth": 1e400}})", "$.enemyTeam.statueHealth",
                      "number overflow"},
        MalformedCase{"RootNotAnObject", "[1, 2]", "", "expected an object"},
        MalformedCase{"UnknownEnumName", R"({"levelType": "SIEGE"})", "levelType", "unknown value 'SIEGE'"},
        MalformedCase{"EnumNumberOutOfRange", R"({"levelType": 6})", "levelType", "out of range"},
        MalformedCase{"NegativeEnumNumber", R"({"goldDistrubtionType": -1})", "goldDistrubtionType", "out of range"},
        MalformedCase{"EnumOfWrongKind", R"({"levelType": true})", "levelType", "value name or number"},
        MalformedCase{"NullEnum", R"({"levelType": null})", "levelType", "value name or number, found null"},
        MalformedCase{"NullList", R"({"friendlyTeam": {"unitTypes": null}})", "friendlyTeam.unitTypes",
                      "expected an array"},
        MalformedCase{"NullRecordInList", R"({"enemyTeam": {"spawnGroups": [null]}})", "enemyTeam.spawnGroups[0]",
                      "expected an object, found null"},
        MalformedCase{"RecordListNotAnArray", R"({"enemyTeam": {"buildTargets": {"unitType": "MINER"}}})",
                      "enemyTeam.buildTargets", "expected an array of objects"},

        MalformedCase{"FractionalEnumNumber", R"({"levelType": 1.5})", "levelType", "whole number"},
        MalformedCase{"BoolAsNumber", R"({"hasBarricades": 1})", "hasBarricades", "true or false"},
        MalformedCase{"TextAsNumber", R"({"castleHealthPercentageToSpawnDesperationSpawnGroup": "half"})",
                      "castleHealthPercentageToSpawnDesperationSpawnGroup", "expected a number"},
        MalformedCase{"NumberAsText", R"({"title": 3})", "title", "expected a string"},
        MalformedCase{"TeamNotAnObject", R"({"friendlyTeam": []})", "friendlyTeam", "expected an object"},
        MalformedCase{"FractionalInt", R"({"friendlyTeam": {"statueHealth": 10.5}})", "friendlyTeam.statueHealth",
                      "whole number"},
        MalformedCase{"IntOutOfRange", R"({"enemyTeam": {"startingGold": 3000000000}})", "enemyTeam.startingGold",
                      "out of range"},
        MalformedCase{"ListNotAnArray", R"({"enemyTeam": {"startingUnits": "MINER"}})", "enemyTeam.startingUnits",
                      "expected an array"},
        MalformedCase{"BadListElement", R"({"enemyTeam": {"unitTypes": ["MINER", "DRAGON"]}})",
                      "enemyTeam.unitTypes[1]", "unknown value 'DRAGON'"},
        MalformedCase{"BadBuildTarget",
                      R"({"enemyTeam": {"buildTargets": [{"unitType": "MINER", "numberOfUnit": "4"}]}})",
                      "enemyTeam.buildTargets[0].numberOfUnit", "whole number"},
        MalformedCase{"DeepOverride",
                      R"({"enemyTeam": {"spawnGroups": [{"time": 5}, {"spawnGroupOverrides": [{"isBoss": "yes"}]}]}})",
                      "enemyTeam.spawnGroups[1].spawnGroupOverrides[0].isBoss", "true or false"},
        MalformedCase{"OverrideNotAnObject", R"({"friendlyTeam": {"customUnits": [3]}})", "friendlyTeam.customUnits[0]",
                      "expected an object"},
        MalformedCase{"SkinOfWrongKind", R"({"enemyTeam": {"customUnits": [{"skin": 3}]}})",
                      "enemyTeam.customUnits[0].skin", "skin name or a skin object"},
        MalformedCase{"BadSkinRecord", R"({"enemyTeam": {"customUnits": [{"skin": {"unit": "DRAGON"}}]}})",
                      "enemyTeam.customUnits[0].skin.unit", "unknown value 'DRAGON'"},
        MalformedCase{"BadDesperationGroup", R"({"desperationSpawnGroup": {"time": "soon"}})",
                      "desperationSpawnGroup.time", "expected a number"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.label); });

// ---- what a level file must give ----------------------------------------------------------------

// A whole level in which one member is changed: "friendlyTeam.statueHealth" = "0", or removed
// when the value is null.
std::string LevelWith(const std::string& path, const char* value) {
  // This base must pass the checks as it stands, or the cases would fail for a reason other than
  // their one change. It leaves out goldDistrubtionType and startingGold, which are not required.
  nlohmann::json j = nlohmann::json::parse(R"({"levelType": "STANDARD",
      "friendlyTeam": {"statue": "Units/Statue", "statueHealth": 1500, "unitTypes": ["MINER"], "startingUnits": ["MINER"],
                       "buildTargets": [{"unitType": "MINER", "numberOfUnit": 4}]},
      "enemyTeam": {"statue": "Units/Statue", "statueHealth": 1500, "unitTypes": ["MINER"], "startingUnits": ["MINER"],
                    "spawnGroups": [{"time": 30, "units": ["SWORDSMAN"]}]}})");
  // With no path, the value stands for the whole text, as in the EmptyObject case.
  if (path.empty()) return value ? value : "{}";
  std::string pointer = "/" + path;
  // Turns the dotted path into a JSON pointer: "friendlyTeam.buildTargets.0.numberOfUnit" becomes
  // "/friendlyTeam/buildTargets/0/numberOfUnit", where 0 is a position in the list.
  std::replace(pointer.begin(), pointer.end(), '.', '/');
  const nlohmann::json::json_pointer ptr(pointer);
  if (value) {
    // Assigning through the pointer replaces the member or creates it if absent, which is how
    // goldDistrubtionType gets into a case. The value is parsed as JSON, so a string needs its own
    // quotes, as in R"("")".
    j[ptr] = nlohmann::json::parse(value);
  } else {
    // A member is erased from its parent by key. This works for members of objects only; erasing a
    // list entry by a text key would throw.
    j[ptr.parent_pointer()].erase(ptr.back());
  }
  return j.dump();
}

struct CheckCase {
  const char* label;
  std::string member;  // changed, as "a.b.0.c" ("" for the whole text)
  const char* value;   // JSON text; null removes the member
  const char* where;   // the path the error names
  const char* what;    // a fragment of its message
};

// Each case changes one member of a level that is otherwise good and expects ReadLevelDataText to
// refuse it.
class LevelCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelCheckTest, AFileThatCannotSetUpABattleNamesFileAndMember) {
  const CheckCase& c = GetParam();
  // The text comes from dump() in nearly every case, so it is well-formed JSON and the error has
  // to come from reading or checking the values.
  const std::string text = LevelWith(c.member, c.value);
  try {
    ReadLevelDataText(text, "Levels/Broken.json");
    ADD_FAILURE() << "accepted " << text;
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "Levels/Broken.json");
    EXPECT_EQ(e.where(), c.where) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

// The member to change uses dots for list positions, while the path in the error uses brackets:
// buildTargets.0 against buildTargets[0]. The limits differ by member: statue health must be above
// 0, while gold, attack and build targets and spawn times may be 0 but not negative, and the
// desperation value is a fraction, so 1.5 is too high. Structures such as STATUE and BARRICADE may
// be neither trained nor among the starting units, and the error names the entry: STATUE after
// MINER is startingUnits[1].
INSTANTIATE_TEST_SUITE_P(
    Checks, LevelCheckTest,
    ::testing::Values(
        CheckCase{"EmptyObject", "", "{}", "levelType", "missing"},
        CheckCase{"NoLevelType", "levelType", nullptr, "levelType", "missing"},
        CheckCase{"NoFriendlyTeam", "friendlyTeam", nullptr, "friendlyTeam", "missing"},
        CheckCase{"NoEnemyTeam", "enemyTeam", nullptr, "enemyTeam", "missing"},
        CheckCase{"NoStatue", "enemyTeam.statue", nullptr, "enemyTeam.statue", "missing"},
        CheckCase{"NoStatueHealth", "friendlyTeam.statueHealth", nullptr, "friendlyTeam.statueHealth", "missing"},
        CheckCase{"NoUnitTypes", "enemyTeam.unitTypes", nullptr, "enemyTeam.unitTypes", "missing"},
        CheckCase{"NoStartingUnits", "friendlyTeam.startingUnits", nullptr, "friendlyTeam.startingUnits", "missing"},
        CheckCase{"LevelTypePastTheLast", "levelType", "6", "levelType", "out of range"},
        CheckCase{"GoldDistributionBelowTheFirst", "goldDistrubtionType", "-1", "goldDistrubtionType", "out of range"},
        CheckCase{"EmptyStatue", "friendlyTeam.statue", R"("")", "friendlyTeam.statue", "statue template"},
        CheckCase{"StatueHealthZero", "enemyTeam.statueHealth", "0", "enemyTeam.statueHealth", "above 0"},
        CheckCase{"StatueHealthNegative", "friendlyTeam.statueHealth", "-10", "friendlyTeam.statueHealth", "above 0"},
        CheckCase{"NegativeGold", "enemyTeam.startingGold", "-1", "enemyTeam.startingGold", "negative"},
        CheckCase{"NegativeAttackTarget", "friendlyTeam.aiAttackMilitaryPopulationTarget", "-3",
                  "friendlyTeam.aiAttackMilitaryPopulationTarget", "negative"},
        CheckCase{"NegativeBuildTarget", "friendlyTeam.buildTargets.0.numberOfUnit", "-1",
                  "friendlyTeam.buildTargets[0].numberOfUnit", "negative"},
        CheckCase{"StatueAsStartingUnit", "enemyTeam.startingUnits", R"(["MINER", "STATUE"])",
                  "enemyTeam.startingUnits[1]", "structure"},
        CheckCase{"BarricadeToTrain", "friendlyTeam.unitTypes", R"(["BARRICADE"])", "friendlyTeam.unitTypes[0]",
                  "structure"},
        CheckCase{"SpawnBeforeTheStart", "enemyTeam.spawnGroups.0.time", "-5", "enemyTeam.spawnGroups[0].time",
                  "0 or more"},
        CheckCase{"DesperationFractionAboveOne", "castleHealthPercentageToSpawnDesperationSpawnGroup", "1.5",
                  "castleHealthPercentageToSpawnDesperationSpawnGroup", "fraction"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.label); });

TEST(LevelCheck, TheBaseOfTheCasesAndEveryShippedLevelPass) {
  // Gives the cases above their meaning: the same base with a valid change is accepted, so each
  // refusal comes from the changed member. The value 5 is also the upper edge of the range, next
  // to the 6 that is refused.
  const LevelData d = ReadLevelDataText(LevelWith("levelType", "5"), "ok.json");
  EXPECT_EQ(d.levelType, LevelType::SANDBOX);  // the last level type is one
  const std::vector<std::string> names = LevelNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Level1"), names.end());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Loads the names that LevelNames finds, so a new level file is checked here even before it is
  // added to the table of LevelFileTest.
  for (const std::string& name : names) EXPECT_TRUE(LoadLevelData(name).has_value()) << name;
}

// ---- loading files ------------------------------------------------------------------------------

TEST(LevelDataFiles, ABadOrMissingFileIsLoggedAndGivesNothing) {
  // The files are written to a directory of the test's own, so broken levels never stand among the
  // shipped ones.
  levels_test::TempDir dir;
  struct Case {
    const char* file;
    const char* text;  // null: do not create the file
    const char* logged;
  };
  // One case for each stage that can fail: opening the file, reading the JSON, reading a member,
  // and a number too large for a double.
  const Case cases[] = {
      {"Missing.json", nullptr, "cannot open"},
      {"Syntax.json", "{\"levelType\": ", "malformed JSON"},
      {"BadMember.json", R"({"enemyTeam": {"statueHealth": "high"}})", "enemyTeam.statueHealth"},
      {"Overflow.json", R"({"friendlyTeam": {"startingGold": -1e400}})", "friendlyTeam.startingGold"},
  };
  for (const Case& c : cases) {
    // For a null text the path is formed but nothing is written, so the loader meets a file that
    // does not exist.
    const auto path = c.text ? dir.Write(c.file, c.text) : dir.path() / c.file;
    // A new capture for each case, so that a message from an earlier file cannot satisfy the
    // checks of a later one.
    levels_test::LogCapture log;
    EXPECT_FALSE(LoadLevelDataFile(path).has_value()) << c.file;
    // The log must give the full path, not just the file name, together with the cause checked on
    // the next line.
    EXPECT_NE(log.text().find(path.string()), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
  }
  levels_test::LogCapture log;
  // Loading by name fails in the same way as loading by path: an empty optional and a log entry
  // with the name asked for.
  EXPECT_FALSE(LoadLevelData("NoSuchLevel").has_value());
  EXPECT_NE(log.text().find("NoSuchLevel"), std::string::npos) << log.text();
}

TEST(LevelDataFiles, AFileWithoutANameIsNamedAfterTheFile) {
  levels_test::TempDir dir;
  // The level has no name member but does have what the checks demand. An empty unitTypes list is
  // accepted because it is present; only leaving it out is an error. Here each side has a giant to
  // start with and nothing to train.
  const auto loaded = LoadLevelDataFile(dir.Write("Skirmish.json", R"({"levelType": "ATTACK",
      "friendlyTeam": {"statue": "Units/Statue", "statueHealth": 900, "unitTypes": [], "startingUnits": ["GIANT"]},
      "enemyTeam": {"statue": "Units/Statue", "statueHealth": 900, "unitTypes": [], "startingUnits": ["GIANT"]}})"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "Skirmish");
  EXPECT_EQ(loaded->levelType, LevelType::ATTACK);
}

}  // namespace
}  // namespace game
