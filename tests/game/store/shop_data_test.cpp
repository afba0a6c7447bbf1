// The store's state and catalogue: the saved document byte for byte, damaged saves, buying,
// giving and using items, gems, and the shipped catalogue.
#include "game/store/shop_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/runtime/engine_services.h"
#include "engine/scene/scene_manager.h"
#include "game/core/ad_services.h"
#include "game/core/campaign_progress.h"
#include "game/persistence/protected_player_prefs.h"
#include "game/store/register_store_components.h"
#include "game/store/skin_data.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/game/store/store_test_support.h"

namespace game {
namespace {

using store_test::Reported;

// Prices the tests count on: HEAL costs 3, which UsingAnItem expects in its report, and THE_ELITE
// costs 8, the threshold in Buying. SUMMON_REAPER has no entry, so Buying can use it as the item
// that is not in the catalogue. Changing a price or adding that item here breaks those
// expectations.
ShopCatalogue SmallCatalogue() {
  ShopCatalogue c;
  c.items = {
      ItemData{ItemType::HEAL, 3, "Item_Heal", "Item_Heal_Description", "ItemHeal", false, true},
      ItemData{ItemType::THE_ELITE, 8, "Item_TheElite", "", "ItemTheElite", true, true},
      ItemData{ItemType::BASIC_LOOT_BOX, 30, "Item_BasicLootBox", "", "ItemBasicLootBox", false, false},
  };
  PurchaseData chests;
  chests.sku = ShopData::CHEST_OFFER_SKU;
  chests.chests = 2;
  c.purchaseData = {chests};
  return c;
}

// Each test starts with an empty in-memory preference store, fresh ShopData state and the small
// catalogue. ShopData keeps its state in static members that outlive a test, so it is reset on
// both sides. No save exists until a test calls Store() or makes a call that loads or changes the
// state.
class ShopDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    ShopData::Reset();
    ShopData::UseCatalogue(SmallCatalogue());
  }
  void TearDown() override {
    // The endless-mode test leaves a pointer to one of its locals installed. Clearing it here
    // keeps later tests from asking a campaign that no longer exists.
    CampaignProgress::Install(nullptr);
    ShopData::Reset();
    eng::PlayerPrefs::UseInMemory();
  }
  static std::string Stored() { return ProtectedPlayerPrefs::GetString(ShopData::STORAGE_KEY); }
  static void Store(const std::string& text) { ProtectedPlayerPrefs::SetString(ShopData::STORAGE_KEY, text); }
  // What the next start of the program sees: the preference store stays, memory does not.
  static void Restart() {
    // Reset also drops the installed catalogue, so the small one has to be put back.
    // TheShippedCatalogueHasEveryItem leaves out that second step to get the shipped catalogue.
    ShopData::Reset();
    ShopData::UseCatalogue(SmallCatalogue());
  }

  // Declared before reportLog, because members are built in this order and reportLog is handed
  // this vector. It fills as the shop reports, so tests clear it when they want just the reports
  // of one call.
  std::vector<Reported> reports;
  store_test::ReportLog reportLog{reports};
};

// Compared as text, not as JSON, so member order and the lack of spaces are part of what is
// checked.
constexpr const char* kInitial =
    R"({"gems":0,"hasDisabledAds":false,"inventory":{},"purchaseVideoCount":{},"oncePurchaseItem":[]})";

TEST_F(ShopDataTest, AFirstStartWritesTheInitialState) {
  EXPECT_FALSE(ProtectedPlayerPrefs::HasKey(ShopData::STORAGE_KEY));
  // This read is the first access, and it is what triggers the load. With nothing stored, the load
  // writes the initial document, so a plain getter is enough to create the save.
  EXPECT_EQ(ShopData::GetGems(), 0);
  EXPECT_EQ(Stored(), kInitial);
  EXPECT_EQ(eng::PlayerPrefs::GetString(ShopData::STORAGE_KEY), kInitial) << "the clear copy too";
}

// Every row is stored, loaded and saved again without a change in between. 16777217 is 2^24 + 1,
// the first whole number a float cannot hold: a count passing through a float would come back as
// 16777216. The names NOT_AN_ITEM and sku_b show that unknown items and zero counts are carried
// along, while an unknown top-level member such as "extra" is dropped.
TEST_F(ShopDataTest, StoredDocumentsRoundTrip) {
  const struct {
    const char* what;
    const char* stored;
    const char* written;  // null: the same text
  } cases[] = {
      {"member order, zero values and unknown names",
       R"({"gems":7,"hasDisabledAds":true,"inventory":{"THE_ELITE":0,"NOT_AN_ITEM":4,"HEAL":2},)"
       R"("purchaseVideoCount":{"sku_b":0,"sku_a":3},"oncePurchaseItem":["sku_once","sku_a"]})",
       nullptr},
      {"whole numbers beyond a float's precision",
       R"({"gems":16777217,"hasDisabledAds":false,"inventory":{"HEAL":2147483647},"purchaseVideoCount":{},)"
       R"("oncePurchaseItem":[]})",
       nullptr},
      {"fractions truncated, members in the saved order",
       R"({"oncePurchaseItem":[],"inventory":{"HEAL":2.9},"gems":7.5,"extra":1})",
       R"({"gems":7,"hasDisabledAds":false,"inventory":{"HEAL":2},"purchaseVideoCount":{},"oncePurchaseItem":[]})"},
      {"members left out keep the initial state", R"({"gems":0})", kInitial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::DeleteAll();
    Store(c.stored);
    Restart();
    eng::testing::LogCapture log;
    ShopData::Load();
    ShopData::Save();
    EXPECT_EQ(Stored(), c.written ? c.written : c.stored);
    EXPECT_EQ(log.Errors(), 0);
    // Fractions, unknown names and left-out members other than "gems" do not count as damage, so
    // no backup is made. The next test shows that a missing "gems" does.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(ShopData::BACKUP_KEY));
  }
}

// Every case begins with a good save of 4321 gems, damages it and restarts. The load must salvage
// what it can: a bad "gems" gives 0 but keeps the 2 HEAL, and a bad HEAL count gives 0 of that
// item but keeps the 4321 gems. Text that cannot be read as an object gives the initial state.
TEST_F(ShopDataTest, ADamagedSaveIsKeptAsideAndNeverCrashes) {
  // The enciphered copy lies under this hashed key and the clear copy under STORAGE_KEY itself.
  // Knowing both lets a case damage the enciphered copy alone.
  const std::string hashed = PrefsCipher::HashKey(ProtectedPlayerPrefs::Settings().textPrefix + "items");
  const struct {
    const char* what;
    std::function<void()> damage;
    int gems;
    int heal;             // inventory after the load
    const char* problem;  // in the logged error
    bool backupIsCipher;  // the backup holds the enciphered text (else the deciphered one)
  } cases[] = {
      {"enciphered copy not Base64", [&] { eng::PlayerPrefs::SetString(hashed, "%%%%"); }, 0, 0, "damaged", true},
      {"enciphered copy emptied", [&] { eng::PlayerPrefs::SetString(hashed, ""); }, 0, 0, "empty", false},
      {"not JSON", [] { Store(R"({"gems":4321,)"); }, 0, 0, "not JSON", false},
      {"not an object", [] { Store(R"([4321])"); }, 0, 0, "array", false},
      {"gems missing", [] { Store(R"({"inventory":{"HEAL":2}})"); }, 0, 2, "\"gems\" is missing", false},
      {"gems a text", [] { Store(R"({"gems":"4321","inventory":{"HEAL":2}})"); }, 0, 2, "no count", false},
      {"gems negative", [] { Store(R"({"gems":-4321,"inventory":{"HEAL":2}})"); }, 0, 2, "no count", false},
      {"gems beyond an int", [] { Store(R"({"gems":43210000000,"inventory":{"HEAL":2}})"); }, 0, 2, "no count",
       false},
      {"an inventory count a text", [] { Store(R"({"gems":4321,"inventory":{"HEAL":"2","THE_ELITE":1}})"); }, 4321, 0,
       "inventory.HEAL", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Also removes the backups of the previous case, which would otherwise satisfy or spoil the
    // checks on the backup keys below.
    eng::PlayerPrefs::DeleteAll();
    // Writes both copies. The first two cases then overwrite just the enciphered one, so the clear
    // copy still says 4321; the others call Store again and replace both.
    Store(R"({"gems":4321})");
    c.damage();
    // Taken before the load, since the backup has to match what was stored at that moment, not
    // what a later save leaves there.
    const std::string damagedCipher = eng::PlayerPrefs::GetString(hashed);
    const std::string damagedText = ProtectedPlayerPrefs::GetString(ShopData::STORAGE_KEY);
    Restart();
    eng::testing::LogCapture log;
    // The first getter performs the load, so the log capture has to be in place before it.
    EXPECT_EQ(ShopData::GetGems(), c.gems);
    EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), c.heal);
    EXPECT_EQ(log.Errors({"items", c.problem, ShopData::BACKUP_KEY}), 1);
    // Several damaged texts contain these digits, among them -4321 and 43210000000, so an error
    // that quoted the offending value would be caught here. In the last case 4321 is even the
    // valid balance that was loaded.
    EXPECT_EQ(log.Errors({"4321"}) + log.Warnings({"4321"}), 0) << "the values stay out of the log";
    EXPECT_EQ(eng::PlayerPrefs::GetString(ShopData::BACKUP_KEY, "<none>"), c.backupIsCipher ? damagedCipher : damagedText);
    // A clear copy that tells another story is kept too: the next save replaces it.
    if (c.backupIsCipher || damagedText.empty()) {
      EXPECT_EQ(eng::PlayerPrefs::GetString(ShopData::CLEAR_BACKUP_KEY, "<none>"), R"({"gems":4321})");
    } else {
      EXPECT_FALSE(eng::PlayerPrefs::HasKey(ShopData::CLEAR_BACKUP_KEY));
    }
    // The next change saves a whole document again; the backup stays.
    ShopData::GiveGems(5, "test");
    // The gift is added to the salvaged balance: 0 + 5 = 5 in most rows, 4321 + 5 = 4326 in the
    // last.
    EXPECT_EQ(ShopData::GetGems(), c.gems + 5);
    EXPECT_NE(Stored().find("\"gems\":" + std::to_string(c.gems + 5)), std::string::npos) << Stored();
    EXPECT_TRUE(eng::PlayerPrefs::HasKey(ShopData::BACKUP_KEY));
  }
}

TEST_F(ShopDataTest, WithoutItsClearCopyTheSaveIsReadNotReplaced) {
  Store(R"({"gems":9,"inventory":{"HEAL":2}})");
  // Just the clear copy goes; the enciphered one stays. A load that looked for the clear key alone
  // would take this for a first start and write the initial state over 9 gems and 2 HEAL.
  eng::PlayerPrefs::DeleteKey(ShopData::STORAGE_KEY);
  Restart();
  EXPECT_EQ(ShopData::GetGems(), 9);
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 2);
}

TEST_F(ShopDataTest, CountersCatchUpWhenASceneLoads) {
  eng::InstallEngineServices();
  // A stub that does nothing stands in for the effect that would raise the counter, so
  // gemsToDisplay stays at 0 until the scene load sets it to the real balance of 6.
  ShopData::showGemRewardEffect = [](int, int, eng::GameObject*) {};
  ShopData::GiveGems(6, "chest", true);
  EXPECT_EQ(ShopData::gemsToDisplay, 0.f) << "the gems are still flying";
  ASSERT_TRUE(eng::SceneManager::LoadScene("ShopScene"));
  EXPECT_EQ(ShopData::gemsToDisplay, 6.f);
  // The loaded scene's objects and the scene manager's state are global and not covered by
  // TearDown, so they are cleared here.
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
}

TEST_F(ShopDataTest, ChangesBeforeTheFirstLoadAreKept) {
  Store(R"({"gems":5,"inventory":{"HEAL":1}})");
  Restart();
  // Nothing has been loaded since the restart. GiveGems has to load before it adds, giving 5 + 3 =
  // 8; starting from an empty state would save 3 and lose the stored gems. The second restart
  // proves that the sums reached the store, not just memory.
  ShopData::GiveGems(3, "levels");
  ShopData::GiveItem(ItemType::HEAL, 2);
  EXPECT_EQ(ShopData::GetGems(), 8);
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 3);
  Restart();
  EXPECT_EQ(ShopData::GetGems(), 8);
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 3);
}

// THE_ELITE costs 8. With 5 gems the purchase is refused and the not-enough hook runs once; with 8
// it succeeds and leaves 0, so the comparison includes equality; with 20 it leaves 12. A free
// purchase skips the price, takes no gems and shows no effect.
TEST_F(ShopDataTest, Buying) {
  const struct {
    const char* what;
    int gems;
    bool free;
    bool bought;
    int gemsAfter;
    int effects;
    int notEnough;
  } cases[] = {
      {"too few gems", 5, false, false, 5, 0, 1},
      {"too few gems, free", 5, true, true, 5, 0, 0},
      {"just enough", 8, false, true, 0, 1, 0},
      {"more than enough", 20, false, true, 12, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::DeleteAll();
    Store(R"({"gems":)" + std::to_string(c.gems) + "}");
    Restart();
    int notEnough = 0;
    std::vector<std::pair<float, float>> effects;
    // The hooks capture counters that live for one round, so they are set anew in each.
    ShopData::showNotEnoughGems = [&] { ++notEnough; };
    ShopData::showItemRewardEffect = [&](ItemType item, float delay, float speed) {
      EXPECT_EQ(item, ItemType::THE_ELITE);
      effects.emplace_back(delay, speed);
    };
    // Loading first means that any write made by the load is already in `before`, and a difference
    // found later can come from the purchase alone.
    ShopData::Load();
    const std::string before = Stored();
    reports.clear();
    EXPECT_EQ(ShopData::BuyItem(ItemType::THE_ELITE, c.free), c.bought);
    EXPECT_EQ(ShopData::GetGems(), c.gemsAfter);
    // Spending moves the displayed counter at once; only a gem gift with its effect lets it lag
    // behind.
    EXPECT_EQ(ShopData::gemsToDisplay, static_cast<float>(c.gemsAfter));
    EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::THE_ELITE), c.bought ? 1 : 0);
    EXPECT_EQ(static_cast<int>(effects.size()), c.effects);
    if (!effects.empty()) {
      // A purchase shows its effect without delay and at speed 2, unlike GiveItem, which draws a
      // delay and uses speed 1.
      EXPECT_EQ(effects[0], std::make_pair(0.f, 2.f));
    }
    EXPECT_EQ(notEnough, c.notEnough);
    if (!c.bought) {
      EXPECT_EQ(Stored(), before) << "nothing changes";
      // Checked after the count was read above, so this also shows that asking for the count of an
      // absent item adds no entry.
      EXPECT_FALSE(ShopData::inventory.Contains("THE_ELITE")) << "no entry is made";
    }
    EXPECT_TRUE(reports.empty()) << "buying reports nothing";
  }
  // An item without a catalogue entry is not sold.
  eng::testing::LogCapture log;
  // Asked for free, so that the price cannot be the reason for the refusal.
  EXPECT_FALSE(ShopData::BuyItem(ItemType::SUMMON_REAPER, true));
  EXPECT_EQ(log.Errors({"SUMMON_REAPER"}), 1);
}

// An item can be used only while its count is above 0. A stored count of -2 is refused and left as
// it is, not raised to 0. The save holds 1 gem, less than HEAL's price of 3, and the use still
// succeeds: the gems need not cover the price.
TEST_F(ShopDataTest, UsingAnItem) {
  const struct {
    const char* what;
    const char* inventory;
    bool used;
    int after;
  } cases[] = {
      {"no entry", "{}", false, 0},
      {"none left", R"({"HEAL":0})", false, 0},
      {"below none", R"({"HEAL":-2})", false, -2},
      {"one left", R"({"HEAL":1})", true, 0},
      {"several", R"({"HEAL":4})", true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::DeleteAll();
    Store(std::string(R"({"gems":1,"inventory":)") + c.inventory + "}");
    Restart();
    ShopData::Load();
    const std::string before = Stored();
    reports.clear();
    EXPECT_EQ(ShopData::ConsumeItem(ItemType::HEAL), c.used);
    EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), c.after);
    if (c.used) {
      // One use makes two reports, and their order is checked. The cost of 3 is HEAL's price in
      // SmallCatalogue().
      EXPECT_EQ(reports, (std::vector<Reported>{{AdEvent::GEM_SPENT, "Cost", "3"}, {AdEvent::CONSUME_ITEM, "Item", "HEAL"}}));
      EXPECT_NE(Stored(), before);
    } else {
      EXPECT_TRUE(reports.empty()) << "nothing spent, nothing reported";
      EXPECT_EQ(Stored(), before);
    }
  }
  // The entry brought to 0 stays and is saved.
  EXPECT_NE(Stored().find(R"("inventory":{"HEAL":3})"), std::string::npos);
  // The last row left 3 HEAL, so three calls succeed and the fourth returns false and ends the
  // loop.
  while (ShopData::ConsumeItem(ItemType::HEAL)) {
  }
  EXPECT_NE(Stored().find(R"("inventory":{"HEAL":0})"), std::string::npos);
}

TEST_F(ShopDataTest, GivingItemsReportsAndShowsEachOne) {
  // A fixed seed makes the ten delays the same on every run, so the check that they all differ
  // cannot fail by chance.
  eng::Random::InitState(99);
  std::vector<float> delays;
  ShopData::showItemRewardEffect = [&](ItemType, float delay, float speed) {
    delays.push_back(delay);
    EXPECT_EQ(speed, 1.f);
  };
  ShopData::GiveItem(ItemType::BASIC_LOOT_BOX, 10, true);
  // One call for 10 items must show ten effects, not one effect for the lot.
  ASSERT_EQ(delays.size(), 10u);
  EXPECT_EQ(std::set<float>(delays.begin(), delays.end()).size(), 10u) << "each effect draws its own delay";
  for (float d : delays) {
    EXPECT_GE(d, 0.4f);
    EXPECT_LE(d, 0.8f);
  }
  ShopData::GiveItem(ItemType::HEAL, 2, false);
  ShopData::GiveItem(ItemType::HEAL, 0, true);
  EXPECT_EQ(delays.size(), 10u) << "no effect without the flag or for none";
  // Loot boxes are reported as chests with a bare amount, other items as a small JSON text. The
  // comparison is exact, including the member name "itme". Giving 0 items still makes a report,
  // unlike giving 0 gems.
  EXPECT_EQ(reports, (std::vector<Reported>{{AdEvent::CHEST_RECEIVED, "Amount", "10"},
                                            {AdEvent::ITEM_RECEIVE, "Item", R"({"itme":"HEAL","amount":2})"},
                                            {AdEvent::ITEM_RECEIVE, "Item", R"({"itme":"HEAL","amount":0})"}}));
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX), 10);
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 2);

  eng::testing::LogCapture log;
  // A negative amount is refused with one error and leaves the count at 2, so GiveItem cannot be
  // used to take items away.
  ShopData::GiveItem(ItemType::HEAL, -1);
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 2);
  EXPECT_EQ(log.Errors({"refused"}), 1);
}

TEST_F(ShopDataTest, GivingGems) {
  std::vector<std::pair<int, int>> effects;
  ShopData::showGemRewardEffect = [&](int from, int to, eng::GameObject*) { effects.emplace_back(from, to); };
  // An amount of 0 returns before anything else happens. A load would have written the initial
  // document, so the absent key proves that none took place.
  ShopData::GiveGems(0, "levels", true);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(effects.empty());
  EXPECT_FALSE(ProtectedPlayerPrefs::HasKey(ShopData::STORAGE_KEY)) << "not even a load";

  ShopData::GiveGems(7, "chest", false);
  EXPECT_EQ(ShopData::gemsToDisplay, 7.f) << "without the effect the counters jump";
  ShopData::GiveGems(5, "purchase", true);
  EXPECT_EQ(ShopData::GetGems(), 12);
  EXPECT_EQ(ShopData::gemsToDisplay, 7.f) << "the effect raises the counters";
  // The effect gets the balance before and after the gift, 7 and 7 + 5 = 12. The stored balance is
  // already 12 when the counter still shows 7.
  EXPECT_EQ(effects, (std::vector<std::pair<int, int>>{{7, 12}}));
  EXPECT_EQ(reports, (std::vector<Reported>{{AdEvent::GET_GEMS, "Params", R"({"amount":7,"channel":"chest"})"},
                                            {AdEvent::GET_GEMS, "Params", R"({"amount":5,"channel":"purchase"})"}}));
  Restart();
  EXPECT_EQ(ShopData::GetGems(), 12);
}

// Answers just the question of the game type, which is what GenerateGems depends on for halving
// its result.
class EndlessCampaign : public CampaignProgress {
 public:
  GameType GetGameType() const override { return GameType::ENDLESS_UNDEAD; }
};

// SmallCatalogue() sets no gem bounds, so 2 and 10 are the ones that apply without them. The first
// part runs with no campaign installed and expects the full amount.
TEST_F(ShopDataTest, AWonLevelGivesGemsWithinTheBounds) {
  std::vector<std::pair<int, int>> effects;
  ShopData::showGemRewardEffect = [&](int from, int to, eng::GameObject*) { effects.emplace_back(from, to); };
  eng::Random::InitState(5);
  int total = 0;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int g = ShopData::GenerateGems();
    EXPECT_GE(g, 2);
    EXPECT_LE(g, 10);
    seen.insert(g);
    total += g;
    // The pair starts at 0 even though the balance grows with every round, so this effect shows
    // the winnings and not the balance as in GiveGems.
    ASSERT_EQ(effects.back(), std::make_pair(0, g)) << "the win screen counts the won gems up from 0";
  }
  // From 2 to 10 there are nine possible values. Asking for eight of them in 200 draws rules out a
  // draw stuck in part of the range.
  EXPECT_GE(seen.size(), 8u) << "the draw covers the range";
  EXPECT_EQ(ShopData::GetGems(), total);

  // The same draws in the endless mode give half, rounded down.
  EndlessCampaign endless;
  CampaignProgress::Install(&endless);
  for (int seed : {5, 6, 7}) {
    CampaignProgress::Install(nullptr);
    // Both calls start from the same seed and so make the same draw; without seeding again the
    // second would be a different number. A full amount of 7, for example, must become 3 in the
    // endless mode.
    eng::Random::InitState(static_cast<uint64_t>(seed));
    const int full = ShopData::GenerateGems();
    CampaignProgress::Install(&endless);
    eng::Random::InitState(static_cast<uint64_t>(seed));
    EXPECT_EQ(ShopData::GenerateGems(), full / 2) << "seed " << seed;
  }
}

// ---- the catalogue --------------------------------------------------------------------------------

// Reads a ShopData component from the fields of a template.
void ReadCatalogue(const char* json) {
  eng::GameObject* go = eng::GameObject::CreateAsset("Catalogue");
  auto* data = go->AddComponent<ShopData>();
  const nlohmann::json fields = nlohmann::json::parse(json);
  // The path and the component name serve as labels for error messages here; the fields come from
  // the parsed text. CatalogueErrorsNameFileAndMember looks for this very path.
  eng::FieldReader r(fields, "Prefab/ShopData.json", "ShopData", nullptr);
  data->ReadFields(r);
}

// Each bad field must raise a DataError that names the file and the exact member, with list
// positions counted from 0. The unknown item stands second behind a valid one, so its error has to
// say items[1]. Crossed bounds, 5 above 4, are blamed on the maximum.
TEST_F(ShopDataTest, CatalogueErrorsNameFileAndMember) {
  const struct {
    const char* what;
    const char* json;
    const char* where;
  } cases[] = {
      {"negative price", R"({"items":[{"item":"HEAL","cost":-1}]})", "items[0].cost"},
      {"unknown item", R"({"items":[{"item":"HEAL"},{"item":"NO_SUCH"}]})", "items[1].item"},
      {"picture outside the data", R"({"items":[{"item":"HEAL","image":"../../secret"}]})", "items[0].image"},
      {"picture at an absolute path", R"({"items":[{"item":"HEAL","image":"/etc/passwd"}]})", "items[0].image"},
      {"offer without sku", R"({"purchaseData":[{"gems":3}]})", "purchaseData[0].sku"},
      {"offer needing no video", R"({"purchaseData":[{"sku":"a","VideoCount":0}]})", "purchaseData[0].VideoCount"},
      {"bounds crossed", R"({"minGemsPerLevel":5,"maxGemsPerFinishedLevel":4})", "maxGemsPerFinishedLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadCatalogue(c.json);
      // Reached only when the bad text was accepted; without this line such a row would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const eng::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("Prefab/ShopData.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
  eng::World::Get().Clear();
}

// Every term the shipped texts of one language define.
std::set<std::string> Terms(const std::string& language) {
  std::ifstream in(eng::DataRoot() / "i18n" / (language + ".json"));
  std::set<std::string> terms;
  const nlohmann::json doc = nlohmann::json::parse(in);
  for (auto it = doc.begin(); it != doc.end(); ++it) terms.insert(it.key());
  return terms;
}

// Gathers the names from all files in the sprites folder. Each entry there has to be JSON with a
// "sprites" list whose members have a "name", since the parser and at() throw otherwise.
std::set<std::string> SpriteNames() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(eng::DataRoot() / "sprites")) {
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& s : doc.at("sprites")) names.insert(s.at("name").get<std::string>());
  }
  return names;
}

TEST_F(ShopDataTest, TheShippedCatalogueHasEveryItem) {
  RegisterStoreComponents();
  // Drops the small catalogue that SetUp installed, so that the load below takes the shipped one.
  ShopData::Reset();
  eng::testing::LogCapture log;
  ShopData::Load();
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(log.Warnings(), 0);
  const std::set<std::string> sprites = SpriteNames();
  const std::set<std::string> english = Terms("English"), french = Terms("French"), german = Terms("German");
  for (std::size_t i = 0; i < kItemTypeCount; ++i) {
    // The cast relies on the item types being numbered from 0 to kItemTypeCount - 1 without gaps.
    // A new type therefore fails here until it has a catalogue entry, a picture and texts in all
    // three languages.
    const auto item = static_cast<ItemType>(i);
    SCOPED_TRACE(ItemTypeName(item));
    const ItemData* d = ShopData::GetItemData(item);
    // An assertion that ends the test, because d is dereferenced below and the loop over shopItem
    // uses GetItemData without a check of its own.
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->cost, 0) << "a price of 0 would leave the item out of the loot boxes";
    EXPECT_TRUE(sprites.count(d->image)) << d->image;
    for (const std::string& term : {d->title, d->description}) {
      EXPECT_TRUE(english.count(term)) << term;
      EXPECT_TRUE(french.count(term)) << term;
      EXPECT_TRUE(german.count(term)) << term;
    }
  }
  for (ItemType item : ShopData::shopItem) EXPECT_TRUE(ShopData::GetItemData(item)->isInGameSpell) << ItemTypeName(item);
  EXPECT_FALSE(ShopData::GetItemData(ItemType::BASIC_LOOT_BOX)->isInGameSpell);
  const PurchaseData* chests = ShopData::GetPurchaseData(ShopData::CHEST_OFFER_SKU);
  ASSERT_NE(chests, nullptr);
  EXPECT_GT(chests->chests, 0);
  for (const PurchaseData& p : ShopData::data.purchaseData) {
    SCOPED_TRACE(p.sku);
    EXPECT_TRUE(english.count(p.name) && french.count(p.name) && german.count(p.name)) << p.name;
    EXPECT_TRUE(p.gems > 0 || p.chests > 0 || !p.itemPackData.empty()) << "an offer gives something";
  }
  EXPECT_LE(ShopData::data.minGemsPerLevel, ShopData::data.maxGemsPerFinishedLevel);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Follows one skin costing 30 through both stores: 20 gems are too few and stay untouched, then 20
// + 15 = 35 pay for it and leave 5. The payment must go through ShopData's own spending, since the
// not-enough hook, the counter and the save are all expected to react.
TEST_F(ShopDataTest, ASkinIsPaidWithTheShopsGems) {
  RegisterStoreComponents();
  SkinData::Reset();
  Skin gold;
  gold.name = "Gold";
  gold.unit = Skin::SkinUnit::SWORDSMAN;
  gold.cost = 30;
  SkinData::AddSkin(gold);
  int notEnough = 0;
  Store(R"({"gems":20})");
  Restart();
  ShopData::showNotEnoughGems = [&] { ++notEnough; };
  EXPECT_FALSE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", false));
  EXPECT_EQ(notEnough, 1);
  EXPECT_EQ(ShopData::GetGems(), 20);

  ShopData::GiveGems(15, "test");
  EXPECT_TRUE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", false));
  EXPECT_EQ(ShopData::GetGems(), 5);
  EXPECT_EQ(ShopData::gemsToDisplay, 5.f);
  Restart();
  EXPECT_EQ(ShopData::GetGems(), 5) << "the payment is saved";
  // The fixture's TearDown does not touch SkinData, so the added skin and its purchase are dropped
  // here.
  SkinData::Reset();
}

}  // namespace
}  // namespace game
