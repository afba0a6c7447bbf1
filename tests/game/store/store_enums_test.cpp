// Names and numbers of the store's item kinds and the analytics events: the inventory is
// saved by item name and events are sent by name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ads/ad_manager.h"
#include "game/core/item_type.h"

namespace game {
namespace {

// Sample numbers are pinned because inserting an item in the middle would shift those after it;
// the loop then checks every item for a unique name that parses back to the same item.
TEST(ItemTypes, KeepTheirNumbersAndNames) {
  const std::pair<ItemType, int> cases[] = {
      {ItemType::MINER_GOLD_RUSH, 0},  {ItemType::STATUE_TURRET, 5},  {ItemType::BASIC_LOOT_BOX, 9},
      {ItemType::LIGHTNING_STORM, 10}, {ItemType::SUMMON_REAPER, 17}, {ItemType::HEAL, 18},
  };
  for (const auto& [item, value] : cases) EXPECT_EQ(static_cast<int>(item), value) << ItemTypeName(item);

  std::set<std::string> seen;
  for (std::size_t i = 0; i < kItemTypeCount; ++i) {
    const auto item = static_cast<ItemType>(i);
    const std::string name(ItemTypeName(item));
    // insert reports false in second when the name is already there, so two items sharing a name
    // fail here.
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(ParseItemType(name), item);
    // The loot box is the one item that is not a spell.
    EXPECT_EQ(IsSpell(item), item != ItemType::BASIC_LOOT_BOX);
  }
  // HEAL has the number 18 and counting starts at 0, so there are 19 names.
  EXPECT_EQ(ItemTypeNames().entries.size(), 19u);
  EXPECT_EQ(ItemTypeName(ItemType::SUMMON_GOLDEN_RUDIVOZA), "SUMMON_GOLDEN_RUDIVOZA");
  // Parsing is case-sensitive: the lower-case form of a valid name gives no item.
  EXPECT_FALSE(ParseItemType("heal"));
}

TEST(AdEvents, KeepTheirNumbersAndNames) {
  const std::pair<AdEvent, int> cases[] = {
      {AdEvent::OPEN_GAME, 0},        {AdEvent::TUTORIAL_FINISH, 18}, {AdEvent::PLAY_CLASSIC, 19},
      {AdEvent::PLAY_TOURNAMENT, 25}, {AdEvent::CHEST_RECEIVED, 28},  {AdEvent::PURCHASE_SKIN, 33},
      {AdEvent::GET_GEMS, 35},        {AdEvent::TIME_POP_OPEN, 37},   {AdEvent::ADD_UNIT_RV, 42},
  };
  for (const auto& [event, value] : cases) EXPECT_EQ(static_cast<int>(event), value) << AdEventName(event);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < kAdEventCount; ++i) {
    const auto event = static_cast<AdEvent>(i);
    EXPECT_TRUE(seen.insert(std::string(AdEventName(event))).second);
    EXPECT_EQ(ParseAdEvent(AdEventName(event)), event);
  }
  // One more than ADD_UNIT_RV at 42, so an event added at the end has to change this number too.
  EXPECT_EQ(kAdEventCount, 43u);
}

class AdManagerTest : public ::testing::Test {
 protected:
  // AdManager keeps its reports and settings in static state, so it is reset on both sides of a
  // test.
  void SetUp() override { AdManager::Reset(); }
  void TearDown() override { AdManager::Reset(); }
};

TEST_F(AdManagerTest, ReportsAreKeptInOrderUpToTheLimit) {
  EXPECT_FLOAT_EQ(AdManager::dialogPopTime, 120.f);
  EXPECT_FALSE(AdManager::gameOpenAd);
  EXPECT_TRUE(AdManager::lastReports().empty());

  AdManager::EventReport(AdEvent::PLAY_CLASSIC, "Level", "NORMAL_3");
  AdManager::EventReport(AdEvent::OPEN_CHEST);
  ASSERT_EQ(AdManager::lastReports().size(), 2u);
  EXPECT_EQ(AdManager::lastReports()[0], (AdReport{AdEvent::PLAY_CLASSIC, "Level", "NORMAL_3"}));
  // The key and the value may be left out and are then kept as empty strings.
  EXPECT_EQ(AdManager::lastReports()[1], (AdReport{AdEvent::OPEN_CHEST, "", ""}));

  // Together with the two above, 102 reports go in and the oldest drop out. If the limit were 50,
  // values "50" to "99" would remain; the formula below holds for limits up to 100.
  for (int i = 0; i < 100; ++i) AdManager::EventReport(AdEvent::GET_GEMS, "Gems", std::to_string(i));
  const auto& reports = AdManager::lastReports();
  ASSERT_EQ(reports.size(), AdManager::kKeptReports);
  EXPECT_EQ(reports.front().value, std::to_string(100 - AdManager::kKeptReports));
  EXPECT_EQ(reports.back().value, "99");

  // Both settings are moved off their defaults first, so that Reset has something to restore.
  AdManager::dialogPopTime = 30;
  AdManager::gameOpenAd = true;
  AdManager::Reset();
  EXPECT_TRUE(AdManager::lastReports().empty());
  EXPECT_FLOAT_EQ(AdManager::dialogPopTime, 120.f);
  EXPECT_FALSE(AdManager::gameOpenAd);
}

}  // namespace
}  // namespace game
