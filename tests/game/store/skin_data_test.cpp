#include "game/store/skin_data.h"

#include <gtest/gtest.h>

namespace game {
namespace {

Skin MakeSkin(const char* name, Skin::SkinUnit unit, int cost) {
  Skin s;
  s.name = name;
  s.unit = unit;
  s.cost = cost;
  return s;
}

class SkinDataTest : public ::testing::Test {
 protected:
  void SetUp() override { SkinData::Reset(); }
  void TearDown() override { SkinData::Reset(); }
};

TEST_F(SkinDataTest, WithoutSkinsEveryTypeWearsTheDefault) {
  for (UnitType t : kAllUnitTypes) {
    EXPECT_TRUE(SkinData::GetCurrentSkin(t).IsNone()) << UnitTypeName(t);
    EXPECT_EQ(SkinData::CurrentSkinName(t), "") << UnitTypeName(t);
  }
}

TEST_F(SkinDataTest, TheFirstFreeSkinBecomesEquipped) {
  SkinData::AddSkin(MakeSkin("GoldSword", Skin::SkinUnit::SWORDSMAN, 300));
  SkinData::AddSkin(MakeSkin("Basic", Skin::SkinUnit::SWORDSMAN, 0));
  SkinData::AddSkin(MakeSkin("Plain", Skin::SkinUnit::SWORDSMAN, 0));
  SkinData::AddSkin(MakeSkin("Royal", Skin::SkinUnit::GIANT, 500));

  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).name, "Basic");
  EXPECT_EQ(SkinData::CurrentSkinName(UnitType::SWORDSMAN), "Basic");
  // No free giant skin: the default, and nothing is equipped.
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::GIANT).IsNone());
  EXPECT_EQ(SkinData::CurrentSkinName(UnitType::GIANT), "");
  // The miner kind has no skins at all.
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::MINER).IsNone());
}

TEST_F(SkinDataTest, AnEquippedNameIsKeptEvenWhenNoSkinBearsIt) {
  SkinData::AddSkin(MakeSkin("Basic", Skin::SkinUnit::ARCHER, 0));
  SkinData::AddSkin(MakeSkin("Hunter", Skin::SkinUnit::ARCHER, 120));
  SkinData::SetCurrentSkin(UnitType::ARCHER, "Hunter");
  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::ARCHER).name, "Hunter");
  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::ARCHER).cost, 120);

  SkinData::SetCurrentSkin(UnitType::ARCHER, "Retired");
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::ARCHER).IsNone());
  EXPECT_EQ(SkinData::CurrentSkinName(UnitType::ARCHER), "Retired");
}

TEST_F(SkinDataTest, ListsPerKindAndLookupByName) {
  SkinData::AddSkin(MakeSkin("A", Skin::SkinUnit::WIZARD, 0));
  SkinData::AddSkin(MakeSkin("B", Skin::SkinUnit::WIZARD, 10));
  SkinData::AddSkin(MakeSkin("Tower", Skin::SkinUnit::STATUE, 0));
  ASSERT_EQ(SkinData::GetSkins(UnitType::WIZARD).size(), 2u);
  EXPECT_EQ(SkinData::GetSkins(UnitType::WIZARD)[1].name, "B");
  EXPECT_EQ(SkinData::GetSkins(Skin::SkinUnit::STATUE).size(), 1u);
  // The statue's skins are not reached through its unit type.
  EXPECT_TRUE(SkinData::GetSkins(UnitType::STATUE).empty());
  EXPECT_EQ(SkinData::GetSkinFromName(SkinData::GetSkins(UnitType::WIZARD), "B").cost, 10);
  EXPECT_TRUE(SkinData::GetSkinFromName(SkinData::GetSkins(UnitType::WIZARD), "b").IsNone());
}

TEST_F(SkinDataTest, UnitNamesAreDisplayTerms) {
  const std::pair<Skin::SkinUnit, const char*> cases[] = {
      {Skin::SkinUnit::MINER, "Miner"},     {Skin::SkinUnit::SWORDSMAN, "Swordsman"},
      {Skin::SkinUnit::ARCHER, "Rudivoza"}, {Skin::SkinUnit::SPEARMAN, "Spearman"},
      {Skin::SkinUnit::GIANT, "Giant"},     {Skin::SkinUnit::WIZARD, "Wizard"},
      {Skin::SkinUnit::CASTLE_ARCHER, ""},  {Skin::SkinUnit::STATUE, ""},
  };
  for (const auto& [unit, name] : cases) EXPECT_EQ(SkinData::GetUnitName(unit), name);
}

}  // namespace
}  // namespace game
