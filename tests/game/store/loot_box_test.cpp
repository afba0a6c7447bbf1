// Loot boxes and star chests: the weighted table, draws at its edges, a table too small for a
// box, seeded contents, claiming each kind of reward, and the stars toward the chests.
#include "game/store/loot_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/persist/player_prefs.h"
#include "game/core/ad_services.h"
#include "game/store/register_store_components.h"
#include "game/store/shop_data.h"
#include "game/store/skin_data.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/game/store/store_test_support.h"

namespace game {
namespace {

using LootType = LootBoxItem::LootType;

// Fills the shop and skin data with a small known catalogue, from which LootBoxItem builds its
// weighted table on first use, and checks draws, box contents, claims and star chests against
// numbers worked out from it. The table, the catalogues and the saved records are static and
// outlive a test, so the fixture resets them before and after. Whatever changes the catalogue must
// therefore come before the first look at the table. Popups, videos and reward effects are
// replaced by hooks that only record their calls.
ItemData Item(ItemType item, int cost) { return ItemData{item, cost, "", "", "", false, true}; }

using store_test::MakeSkin;
using store_test::Reported;

class LootBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Storage goes to memory before anything else, so no saved data on the machine is read or
    // written and each test begins with no gems, boxes or stars.
    eng::PlayerPrefs::UseInMemory();
    ShopData::Reset();
    SkinData::Reset();
    LootBoxData::Reset();
    // Prices of 8, 16 and 48 gems, and the loot box, which is never in the table.
    UseItems({Item(ItemType::HEAL, 8), Item(ItemType::BASIC_LOOT_BOX, 30), Item(ItemType::THE_ELITE, 16),
              Item(ItemType::SUMMON_REAPER, 48)});
    // A skin that costs 0 is not a prize, so only Gold reaches the table from these three.
    SkinData::AddSkin(MakeSkin("Default", Skin::SkinUnit::SWORDSMAN, 0));
    SkinData::AddSkin(MakeSkin("Gold", Skin::SkinUnit::SWORDSMAN, 120));
    // Paid skins of a kind without a unit type of its own are never given.
    SkinData::AddSkin(MakeSkin("Tower", Skin::SkinUnit::CASTLE_ARCHER, 80));
  }
  void TearDown() override {
    LootBoxData::Reset();
    SkinData::Reset();
    ShopData::Reset();
    eng::PlayerPrefs::UseInMemory();
  }
  // Replaces the whole catalogue. The chest offer with its 3 boxes is always included, because the
  // reward for watching the video is taken from it.
  static void UseItems(std::vector<ItemData> items) {
    ShopCatalogue c;
    c.items = std::move(items);
    PurchaseData chests;
    chests.sku = ShopData::CHEST_OFFER_SKU;
    chests.chests = 3;
    c.purchaseData = {chests};
    ShopData::UseCatalogue(std::move(c));
  }
  // The weights in table order: gem bundles first, then the items, then the skins. Asking for them
  // builds the table if that has not happened yet.
  static std::vector<int> Weights() {
    std::vector<int> w;
    for (const auto& e : LootBoxItem::Items()) w.push_back(e->rarity);
    return w;
  }
  // The fallback text tells a record that was not written from one that is empty.
  static std::string StoredStars() { return eng::PlayerPrefs::GetString(LootBoxData::STORAGE_KEY, "<none>"); }

  // Declared before reportLog, which takes it by reference: members are built in this order and
  // destroyed in reverse, so the list outlives the log that writes to it.
  std::vector<Reported> reports;
  store_test::ReportLog reportLog{reports};
};

TEST_F(LootBoxTest, WeightsFollowThePrice) {
  // The weight is 3000 divided by the cost, rounded to a whole number. 16 gives 187.5 and so 188,
  // 48 gives 62.5 and so 62, and 2400 gives 1.25 and so 1. A cost of 0 or less gives 0 without a
  // division.
  const struct {
    int cost, weight;
  } cases[] = {{10, 300}, {16, 188}, {48, 62}, {8, 375}, {120, 25}, {20, 150}, {100, 30},
               // halves go to the even neighbour
               {2000, 2}, {1200, 2}, {6000, 0}, {2400, 1}, {4000, 1}, {0, 0}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(LootBoxItem::WeightForCost(c.cost), c.weight) << c.cost;
}

TEST_F(LootBoxTest, TheTableHoldsGemsItemsAndPaidSkins) {
  // The gem bundles of 10, 20 and 100 give 300, 150 and 30, the items at 8, 16 and 48 give 375,
  // 188 and 62, and the Gold skin at 120 gives 25. Together they make 1130.
  EXPECT_EQ(Weights(), (std::vector<int>{300, 150, 30, 375, 188, 62, 25}));
  EXPECT_EQ(LootBoxItem::TotalRarity(), 1130);
  const auto& t = LootBoxItem::Items();
  EXPECT_EQ(t[0]->lootType, LootType::GEM);
  EXPECT_EQ(t[0]->amount, 10);
  EXPECT_EQ(t[2]->amount, 100);
  EXPECT_EQ(t[3]->itemType, ItemType::HEAL);
  EXPECT_EQ(t[5]->itemType, ItemType::SUMMON_REAPER);
  EXPECT_EQ(t[6]->lootType, LootType::SKIN);
  EXPECT_EQ(t[6]->skin.name, "Gold");
  // Built once: later catalogue changes are not seen.
  UseItems({});
  EXPECT_EQ(LootBoxItem::TotalRarity(), 1130);
}

TEST_F(LootBoxTest, DrawsAtTheEdges) {
  const auto& t = LootBoxItem::Items();
  // The entries end at the running sums 300, 450, 480, 855, 1043, 1105 and 1130, and an entry owns
  // the numbers below its own sum. So 299 is still entry 0 and 300 is entry 1. A u of 1 scales to
  // 1130, one past the last number, and has to fall back to the last entry.
  const struct {
    const char* what;
    std::function<const LootBoxItem*()> draw;
    std::size_t entry;
  } cases[] = {
      {"r = 0", [] { return LootBoxItem::PickAt(0); }, 0},
      {"r = 299", [] { return LootBoxItem::PickAt(299); }, 0},
      {"r = 300", [] { return LootBoxItem::PickAt(300); }, 1},
      {"r = 1104, the last below the skin", [] { return LootBoxItem::PickAt(1104); }, 5},
      {"r = 1129", [] { return LootBoxItem::PickAt(1129); }, 6},
      {"u = 0", [] { return LootBoxItem::PickWith(0.f); }, 0},
      {"u = 1 takes the last entry", [] { return LootBoxItem::PickWith(1.f); }, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(c.draw(), t[c.entry].get()) << c.what;
}

TEST_F(LootBoxTest, ATableTooSmallIsADataErrorAndNoBoxOpens) {
  // Nothing priced besides the box: a price of 0, and one so high that its weight is 0.
  UseItems({Item(ItemType::BASIC_LOOT_BOX, 30), Item(ItemType::HEAL, 0), Item(ItemType::THE_ELITE, 7000)});
  // Gold has to go as well, or it would be the fourth entry and the box could be filled. The table
  // has not been asked for yet, so these changes still count.
  SkinData::Reset();
  SkinData::AddSkin(MakeSkin("Default", Skin::SkinUnit::SWORDSMAN, 0));
  // The capture must be open before the next line, because the error is logged while the table is
  // built.
  eng::testing::LogCapture log;
  EXPECT_EQ(Weights(), (std::vector<int>{300, 150, 30}));
  EXPECT_EQ(log.Errors({"loot table", "3 entries"}), 1);
  EXPECT_FALSE(LootBoxItem::CanFillABox());

  // The draw ends with what there is.
  eng::Random::InitState(3);
  // With three entries and four places, a draw that insists on a different entry each time could
  // not finish; it has to stop when the table is used up.
  const LootBoxContents contents;
  EXPECT_EQ(contents.items.size(), 3u);

  ShopData::GiveItem(ItemType::BASIC_LOOT_BOX, 1);
  int shown = 0;
  LootBoxData::showOpenedBox = [&](const LootBoxContents&) { ++shown; };
  EXPECT_FALSE(LootBoxData::OpenLootBox());
  EXPECT_EQ(shown, 0);
  // The check for a table that can fill a box comes before the box is taken, so a refusal costs
  // the player nothing.
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), 1) << "the box is kept";
}

TEST_F(LootBoxTest, ASeededBoxHoldsFourDifferentEntriesAndReplays) {
  // The box is drawn while LootBoxContents is constructed, so the seed has to be set just before.
  auto open = [](uint64_t seed) {
    eng::Random::InitState(seed);
    return LootBoxContents().items;
  };
  for (uint64_t seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    const auto first = open(seed);
    ASSERT_EQ(first.size(), LootBoxContents::ITEM_COUNT);
    for (std::size_t i = 0; i < first.size(); ++i)
      for (std::size_t j = i + 1; j < first.size(); ++j) EXPECT_NE(first[i], first[j]);
    // The items are pointers into the table. They can be compared between two boxes because the
    // table is not rebuilt in between.
    EXPECT_EQ(open(seed), first);
  }
  // Two different gem bundles may come out of one box.
  bool twoGemBundles = false;
  // Fifty seeds are enough to meet such a box; the loop ends at the first one. Each comparison
  // adds 1 for a gem entry and 0 for another.
  for (uint64_t seed = 0; seed < 50 && !twoGemBundles; ++seed) {
    int gems = 0;
    for (const LootBoxItem* e : open(seed)) gems += e->lootType == LootType::GEM;
    twoGemBundles = gems >= 2;
  }
  EXPECT_TRUE(twoGemBundles);
}

TEST_F(LootBoxTest, ClaimingEachKind) {
  const auto& t = LootBoxItem::Items();
  // Entry 1 is the bundle of 20 gems and entry 3 the HEAL item, in the order of the table test.
  EXPECT_TRUE(t[1]->Claim(nullptr));
  EXPECT_EQ(ShopData::GetGems(), 20);
  EXPECT_TRUE(t[3]->Claim(nullptr));
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 1);

  // A skin: won the first time, its price in gems once it is owned.
  std::vector<std::pair<int, int>> flyingGems;
  ShopData::showGemRewardEffect = [&](int from, int to, eng::GameObject*) { flyingGems.emplace_back(from, to); };
  EXPECT_FALSE(SkinData::IsPurchased(UnitType::SWORDSMAN, "Gold"));
  EXPECT_TRUE(t[6]->Claim(nullptr));
  EXPECT_TRUE(SkinData::IsPurchased(UnitType::SWORDSMAN, "Gold"));
  EXPECT_EQ(ShopData::GetGems(), 20) << "a won skin costs nothing";
  // The reports of the earlier claims are dropped, so the comparison below sees only those of the
  // second skin claim.
  reports.clear();
  // False says the skin itself was not given. Its price of 120 is paid out instead, which takes
  // the gems from 20 to 140.
  EXPECT_FALSE(t[6]->Claim(nullptr));
  EXPECT_EQ(ShopData::GetGems(), 140);
  EXPECT_EQ(flyingGems, (std::vector<std::pair<int, int>>{{20, 140}}));
  EXPECT_EQ(reports, (std::vector<Reported>{{AdEvent::GET_GEMS, "Params", R"({"amount":120,"channel":"skinToGems"})"}}));
  EXPECT_EQ(SkinData::PurchasedSkins(UnitType::SWORDSMAN), std::vector<std::string>{"Gold"});

  // A star entry can be claimed too, but it leaves the gems as they are.
  const LootBoxItem star(LootType::STAR, 1, 1);
  EXPECT_TRUE(star.Claim(nullptr));
  EXPECT_EQ(ShopData::GetGems(), 140);
}

TEST_F(LootBoxTest, StarsTowardTheChests) {
  // A chest costs 20 stars: 18 + 3 is 21, so one chest and 1 star left. At most one chest comes
  // from an award, so 0 + 45 leaves 25 stars, and the next award of 3 makes 28, hence a second
  // chest and 8 left.
  const struct {
    int stars, chests, award;
    int starsAfter, chestsAfter;
  } cases[] = {
      {18, 0, 3, 1, 1},
      {0, 0, 45, 25, 1},  // one chest per award: 40 or more keep 20 or more
      {25, 1, 3, 8, 2},
      {0, 0, 0, 0, 0},
      {19, 2, 1, 0, 3},
      {5, 0, 3, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " + " + std::to_string(c.award));
    LootBoxData::Reset();
    // The record is written after the reset, so the first read below loads it instead of using
    // values held in memory.
    eng::PlayerPrefs::SetString(LootBoxData::STORAGE_KEY, R"({"lootBoxUnlockWithStars":)" + std::to_string(c.stars) +
                                                              R"(,"lootBoxesToCollect":)" + std::to_string(c.chests) +
                                                              "}");
    std::vector<std::pair<int, int>> popups;
    LootBoxData::showStarPopup = [&](int current, int awarded) { popups.emplace_back(current, awarded); };
    LootBoxData::AwardStars(c.award);
    EXPECT_EQ(LootBoxData::GetCurrentStars(), c.starsAfter);
    EXPECT_EQ(LootBoxData::GetNumberOfStarChestsToCollect(), c.chestsAfter);
    // The popup gets the count from before the award along with the award itself, and it is shown
    // for an award of 0 as well.
    EXPECT_EQ(popups, (std::vector<std::pair<int, int>>{{c.stars, c.award}}));
    EXPECT_EQ(StoredStars(), R"({"lootBoxUnlockWithStars":)" + std::to_string(c.starsAfter) +
                                 R"(,"lootBoxesToCollect":)" + std::to_string(c.chestsAfter) + "}");
  }
  eng::testing::LogCapture log;
  // A negative award is refused with one logged error.
  LootBoxData::AwardStars(-3);
  EXPECT_EQ(log.Errors({"refused"}), 1);
}

TEST_F(LootBoxTest, AFirstStartAndADamagedRecord) {
  EXPECT_EQ(LootBoxData::GetCurrentStars(), 0);
  // Reading the stars for the first time also writes the empty record.
  EXPECT_EQ(StoredStars(), R"({"lootBoxUnlockWithStars":0,"lootBoxesToCollect":0})");
  // The last text is valid JSON with a negative count. The record is dropped as a whole, so its
  // one chest is lost as well and both numbers read 0.
  for (const char* damaged : {"not json", "[1,2]", R"({"lootBoxUnlockWithStars":-4,"lootBoxesToCollect":1})"}) {
    SCOPED_TRACE(damaged);
    LootBoxData::Reset();
    eng::PlayerPrefs::SetString(LootBoxData::STORAGE_KEY, damaged);
    eng::testing::LogCapture log;
    EXPECT_EQ(LootBoxData::GetCurrentStars(), 0);
    EXPECT_EQ(LootBoxData::GetNumberOfStarChestsToCollect(), 0);
    EXPECT_EQ(log.Errors({"lootBoxSaveData", LootBoxData::BACKUP_KEY}), 1);
    // The damaged text is kept word for word under the backup key.
    EXPECT_EQ(eng::PlayerPrefs::GetString(LootBoxData::BACKUP_KEY), damaged);
  }
}

TEST_F(LootBoxTest, CollectingStarChests) {
  for (int chests : {2, 0}) {
    SCOPED_TRACE(chests);
    LootBoxData::Reset();
    eng::PlayerPrefs::SetString(LootBoxData::STORAGE_KEY,
                                R"({"lootBoxUnlockWithStars":4,"lootBoxesToCollect":)" + std::to_string(chests) + "}");
    // Boxes collected in the first pass are still in the inventory in the second, so the gain is
    // measured against the count before.
    const int before = ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX);
    int effects = 0;
    ShopData::showItemRewardEffect = [&](ItemType, float, float) { ++effects; };
    reports.clear();
    LootBoxData::CollectStarChests();
    EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), before + chests);
    EXPECT_EQ(effects, chests);
    // A collection of 0 chests is reported as well, with the amount 0.
    EXPECT_EQ(reports, (std::vector<Reported>{{AdEvent::CHEST_RECEIVED, "Amount", std::to_string(chests)}}));
    // Only the chests are used up; the 4 stars toward the next one stay.
    EXPECT_EQ(StoredStars(), R"({"lootBoxUnlockWithStars":4,"lootBoxesToCollect":0})");
  }
}

TEST_F(LootBoxTest, OpeningABox) {
  std::vector<std::string> videos;
  std::function<void()> rewarded;
  // The hook stores the callback without calling it, so the test can see that no box is given
  // until the video has paid out.
  LootBoxData::showRewardVideo = [&](const std::string& placement, std::function<void()> onRewarded) {
    videos.push_back(placement);
    rewarded = std::move(onRewarded);
  };
  std::vector<std::size_t> opened;
  LootBoxData::showOpenedBox = [&](const LootBoxContents& c) { opened.push_back(c.items.size()); };

  // None: only the video is offered; its reward is the offer's boxes.
  EXPECT_FALSE(LootBoxData::OpenLootBox());
  EXPECT_EQ(videos, std::vector<std::string>{"sku_chests"});
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), 0);
  ASSERT_TRUE(rewarded);
  rewarded();
  // The 3 boxes come from the chest offer in the fixture's catalogue.
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), 3);

  reports.clear();
  eng::Random::InitState(11);
  EXPECT_TRUE(LootBoxData::OpenLootBox());
  EXPECT_EQ(opened, std::vector<std::size_t>{4});
  // Opening takes one of the three boxes.
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), 2);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), (Reported{AdEvent::OPEN_CHEST, "", ""}));
  // With a box in the inventory no second video is offered.
  EXPECT_EQ(videos.size(), 1u);
}

TEST_F(LootBoxTest, TheShippedDataFillsABox) {
  RegisterStoreComponents();
  // Drops the fixture's small catalogues, so that the shop and the skins are loaded from the
  // shipped data. The table has not been built yet and will be made from that data.
  ShopData::Reset();
  SkinData::Reset();
  eng::testing::LogCapture log;
  EXPECT_TRUE(LootBoxItem::CanFillABox());
  EXPECT_EQ(log.Errors(), 0);
  int skins = 0;
  for (const auto& e : LootBoxItem::Items()) {
    // An entry of weight 0 could not be drawn, so none should take up a place in the table.
    EXPECT_GT(e->rarity, 0);
    skins += e->lootType == LootType::SKIN;
    if (e->lootType == LootType::SKIN) {
      EXPECT_TRUE(SkinData::HasOwnUnitType(e->skin.unit)) << e->skin.name;
    }
  }
  EXPECT_GT(skins, 0) << "the shipped paid skins can be won";
}

}  // namespace
}  // namespace game
