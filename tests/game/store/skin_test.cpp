/*
 * Checks Skin as plain data, apart from the store that sells it: converting between kinds and
 * battle unit types, the default skin, the slot list, the skeleton name derived from the name, and
 * reading a record from JSON. FromJson takes a file name and a path label beside the parsed value,
 * and both come back in the DataError when a member is malformed. The tests build their own skins
 * and share no state, so they can run in any order.
 */
#include "game/core/skin.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/data_error.h"

namespace game {
namespace {

using SkinUnit = Skin::SkinUnit;

// The two directions are not inverses. Castle archer, statue and a number outside the enum all
// become MINER, while the way back gives nullopt for a unit type without skins of its own, STATUE
// included.
TEST(Skins, KindsMapToBattleUnitTypes) {
  const std::pair<SkinUnit, UnitType> to[] = {
      {SkinUnit::MINER, UnitType::MINER},           {SkinUnit::SWORDSMAN, UnitType::SWORDSMAN},
      {SkinUnit::ARCHER, UnitType::ARCHER},         {SkinUnit::SPEARMAN, UnitType::SPEARMAN},
      {SkinUnit::GIANT, UnitType::GIANT},           {SkinUnit::WIZARD, UnitType::WIZARD},
      {SkinUnit::CASTLE_ARCHER, UnitType::MINER},   {SkinUnit::STATUE, UnitType::MINER},
      {static_cast<SkinUnit>(42), UnitType::MINER},
  };
  for (const auto& [unit, type] : to) EXPECT_EQ(Skin::ToUnitType(unit), type) << static_cast<int>(unit);

  const std::pair<UnitType, std::optional<SkinUnit>> from[] = {
      {UnitType::MINER, SkinUnit::MINER},   {UnitType::SWORDSMAN, SkinUnit::SWORDSMAN},
      {UnitType::ARCHER, SkinUnit::ARCHER}, {UnitType::SPEARMAN, SkinUnit::SPEARMAN},
      {UnitType::GIANT, SkinUnit::GIANT},   {UnitType::WIZARD, SkinUnit::WIZARD},
      {UnitType::STATUE, std::nullopt},     {UnitType::MINION, std::nullopt},
      {UnitType::GIANT_BOSS, std::nullopt}, {UnitType::ARCHER_GOLDEN, std::nullopt},
  };
  for (const auto& [type, unit] : from) EXPECT_EQ(Skin::FromUnitType(type), unit) << UnitTypeName(type);

  // The numbers matter because a record may give its unit as a number; changing the enum order
  // would change what such records mean.
  EXPECT_EQ(static_cast<int>(SkinUnit::STATUE), 7);
  EXPECT_EQ(Skin::ParseSkinUnit("CASTLE_ARCHER"), SkinUnit::CASTLE_ARCHER);
  EXPECT_EQ(Skin::SkinUnitName(SkinUnit::WIZARD), "WIZARD");
}

TEST(Skins, TheDefaultSkinIsFreeAndPlain) {
  const Skin& none = Skin::none();
  EXPECT_EQ(none.name, "Default");
  EXPECT_TRUE(none.IsNone());
  EXPECT_EQ(none.cost, 0);
  EXPECT_TRUE(none.description.empty());
  Skin plain;
  plain.name = "Default";
  // Only the name was set on plain, so equality shows that every other compared member of the
  // default skin has its initial value.
  EXPECT_EQ(none, plain);  // no attachments, no abilities
  // A freshly constructed skin is not the default skin, because it lacks the name.
  EXPECT_FALSE(Skin{}.IsNone());
}

TEST(Skins, SlotsComeInFixedOrderAndTheHelmetsShareAList) {
  Skin s;
  s.weaponAttachments = {"sword1", "sword2"};
  s.bagAttachments = {"bag1"};
  s.helmetAttachments = {"helm1", "helm2", "helm3"};
  s.quiverAttachments = {"quiver1"};
  // no arrow list
  const auto slots = s.GetSlots();
  // The count does not depend on which lists are filled: a slot without attachments is still
  // present, with an empty list.
  ASSERT_EQ(slots.size(), 6u);
  const std::pair<const char*, std::vector<std::string>> expected[] = {
      {"weapon", s.weaponAttachments},
      {"bag", s.bagAttachments},
      {"helm", s.helmetAttachments},
      {"Quiver1", s.quiverAttachments},
      {"Arrow1", {}},
      {"giant-helm", s.helmetAttachments},
  };
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i].slotName, expected[i].first);
    EXPECT_EQ(slots[i].attachments, expected[i].second) << expected[i].first;
  }
}

// Everything before the first capital is dropped and that capital is lowered: "ab3Cde" loses "ab3"
// and becomes "cde". Later capitals stay, as in "goldenKing", and a name without capitals is
// returned unchanged.
TEST(Skins, SkeletonSkinNameStartsAtTheFirstCapital) {
  const std::pair<const char*, const char*> cases[] = {
      {"Default", "default"}, {"xxGold", "gold"},           {"lower", "lower"}, {"", ""},
      {"ab3Cde", "cde"},      {"GoldenKing", "goldenKing"}, {"9X", "x"},
  };
  for (const auto& [name, expected] : cases) {
    Skin s;
    s.name = name;
    EXPECT_EQ(s.GetSkeletonSkinName(), expected) << name;
  }
}

TEST(Skins, ReadFromDataWithEveryMember) {
  const auto j = nlohmann::json::parse(R"({
      "name": "Crusader", "unit": "SPEARMAN", "cost": 250, "title": "crusader_title",
      "description": "crusader_description",
      "weaponAttachments": ["spear-a", "spear-b"], "bagAttachments": [], "quiverAttachments": ["q"],
      "helmetAttachments": ["h1"], "arrowAttachments": ["arrow-x"],
      "hasLifeSteal": true, "hasDamageReflect": true, "hasIncreasedBuildSpeed": true, "hasStunReduction": true,
      "hasSlowWhenDamageEnemy": true, "hasBonusToZombie": true, "isResistantToPoison": true,
      "hasBuildCostDecrease": true, "hasUserControlledBurn": true, "hasUserControlledSpeedAndAttackSpeed": true,
      "hasUserControlledFreeze": true, "hasUserControlledSplash": true, "hasUserControlledExtraSpeed": true,
      "hasExtraHealth": true})");
  // The bag list is not set here because the record gives an empty one, which equals the initial
  // value.
  Skin expected;
  expected.name = "Crusader";
  expected.unit = SkinUnit::SPEARMAN;
  expected.cost = 250;
  expected.title = "crusader_title";
  expected.description = "crusader_description";
  expected.weaponAttachments = {"spear-a", "spear-b"};
  expected.quiverAttachments = {"q"};
  expected.helmetAttachments = {"h1"};
  expected.arrowAttachments = {"arrow-x"};
  // A new ability flag has to be added both to the record above and to this list, or the
  // comparison does not cover reading it.
  for (bool* flag :
       {&expected.hasLifeSteal, &expected.hasDamageReflect, &expected.hasIncreasedBuildSpeed,
        &expected.hasStunReduction, &expected.hasSlowWhenDamageEnemy, &expected.hasBonusToZombie,
        &expected.isResistantToPoison, &expected.hasBuildCostDecrease, &expected.hasUserControlledBurn,
        &expected.hasUserControlledSpeedAndAttackSpeed, &expected.hasUserControlledFreeze,
        &expected.hasUserControlledSplash, &expected.hasUserControlledExtraSpeed, &expected.hasExtraHealth})
    *flag = true;
  // Comparing whole objects also catches a value read into the wrong member.
  EXPECT_EQ(Skin::FromJson(j, "Skins/Crusader.json", "skin"), expected);

  // By number, and the rest defaults.
  const Skin byNumber = Skin::FromJson(nlohmann::json::parse(R"({"name": "W", "unit": 6})"), "w.json", "skin");
  // Kinds are numbered from MINER at 0, so 6 is the wizard.
  EXPECT_EQ(byNumber.unit, SkinUnit::WIZARD);
  EXPECT_EQ(byNumber.cost, 0);
  EXPECT_FALSE(byNumber.hasLifeSteal);
}

// Unit 8 is one past the last kind, STATUE at 7. A flag has to be a real boolean, so 1 is refused,
// and a list may not be given as a single string.
TEST(Skins, MalformedRecordsNameThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "skin"},
      {R"({"unit": "DRAGON"})", "skin.unit"},
      {R"({"unit": 8})", "skin.unit"},
      {R"({"unit": [1]})", "skin.unit"},
      {R"({"cost": "free"})", "skin.cost"},
      {R"({"hasLifeSteal": 1})", "skin.hasLifeSteal"},
      {R"({"weaponAttachments": "sword"})", "skin.weaponAttachments"},
  };
  for (const auto& [text, where] : cases) {
    try {
      Skin::FromJson(nlohmann::json::parse(text), "Skins/Bad.json", "skin");
      // Reached only when nothing was thrown; it records a failure and lets the remaining rows
      // run.
      ADD_FAILURE() << "no error for " << text;
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "Skins/Bad.json");
      // The path is the label passed in, followed by the member at fault; a record that is not an
      // object gives the label alone.
      EXPECT_EQ(e.where(), where) << text;
    }
  }
}

}  // namespace
}  // namespace game
