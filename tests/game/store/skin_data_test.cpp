/*
 * Exercises the static SkinData store: which skins exist per kind, which one is equipped, which
 * are owned, and how those choices travel to and from one JSON document in the player preferences.
 * The fixture keeps the preferences in memory, points the wallet hooks at its own counters and
 * records reports, so a test can compare gems, saves, reports and stored text after a call.
 * SkinData loads without an explicit Load, so saved text has to be in place before the first query
 * that follows a Reset. A derived fixture runs the same store on JSON files in a temporary data
 * root.
 */
#include "game/store/skin_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "engine/persist/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/core/ad_services.h"
#include "tests/game/levels/levels_test_support.h"
#include "tests/game/store/store_test_support.h"

namespace game {
namespace {

using levels_test::LogCapture;
using SkinUnit = Skin::SkinUnit;

using store_test::MakeSkin;
using Report = store_test::Reported;

// Skins given by code, an in-memory preference store, a wallet of `gems` and a record of
// what the purchase reports and shows.
class SkinDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    SkinData::Reset();
    // The hooks capture this, so they must not be called once the fixture is gone; TearDown resets
    // the wallet for that reason.
    SkinWallet::gems = [this] { return gems; };
    // Takes the cost without checking it, so a purchase that should be refused has to be stopped
    // before this hook is called.
    SkinWallet::spendGems = [this](int cost) { gems -= cost; };
    SkinWallet::showNotEnoughGems = [this] { ++notEnoughShown; };
    SkinWallet::saveShop = [this] { ++shopSaves; };
  }
  void TearDown() override {
    SkinData::Reset();
    SkinWallet::Reset();
    // Leaves behind a store on disk too, which matters when a failed ASSERT ends a test before it
    // reaches its own Close.
    eng::PlayerPrefs::UseInMemory();
  }
  // The order counts: the paid skin comes first, so "first free skin" means Default at index 1 and
  // not simply the first entry. Leaf is a second free skin, to equip in place of Default.
  static void AddSwordsmanSkins() {
    SkinData::AddSkin(MakeSkin("Gold", SkinUnit::SWORDSMAN, 300));
    SkinData::AddSkin(MakeSkin("Default", SkinUnit::SWORDSMAN, 0));
    SkinData::AddSkin(MakeSkin("Leaf", SkinUnit::SWORDSMAN, 0));
  }
  static std::string Stored() { return eng::PlayerPrefs::GetString(SkinData::STORAGE_KEY, "<none>"); }
  // What a restart sees: the preference store stays, the loaded state and the code-given
  // skins go (they are given again, as the data folder would be read again).
  static void Restart(void (*addSkins)()) {
    SkinData::Reset();
    addSkins();
  }

  int gems = 0;
  int notEnoughShown = 0;
  int shopSaves = 0;
  std::vector<Report> reports;
  // Declared after reports because it keeps a reference to that vector. Members are destroyed in
  // reverse order, so the reporting hook is cleared before the vector goes.
  store_test::ReportLog reportLog{reports};
};

// Loading with nothing stored writes the empty document at once. Equipping waits until
// GetCurrentSkin asks for a kind, which then picks the first skin that costs nothing and saves
// that choice.
TEST_F(SkinDataTest, AFirstStartWritesAnEmptyDocumentAndEquipsTheFirstFreeSkin) {
  AddSwordsmanSkins();
  SkinData::AddSkin(MakeSkin("Royal", SkinUnit::GIANT, 500));
  SkinData::Load();
  EXPECT_EQ(Stored(), R"({"currentSkins":{},"purchasedSkins":{}})");

  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).name, "Default");
  EXPECT_EQ(Stored(), R"({"currentSkins":{"SWORDSMAN":"Default"},"purchasedSkins":{}})");
  // No free giant skin: the default stands in, and nothing is equipped or saved.
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::GIANT).IsNone());
  EXPECT_EQ(SkinData::CurrentSkinName(UnitType::GIANT), "");
  // No skins at all for the kind, or no kind for the type.
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::MINER).IsNone());
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::ZOMBIE).IsNone());
  EXPECT_EQ(Stored(), R"({"currentSkins":{"SWORDSMAN":"Default"},"purchasedSkins":{}})");
  EXPECT_TRUE(reports.empty()) << "equipping the first free skin is not reported";
}

TEST_F(SkinDataTest, BuyingAndEquippingSurvivesARestart) {
  AddSwordsmanSkins();
  gems = 500;
  // The last argument of Purchase says whether the skin is free; with false the price is taken,
  // here 500 - 300 = 200. The last argument of SetSkin says whether equipping is reported.
  ASSERT_TRUE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", false));
  EXPECT_EQ(gems, 200);
  EXPECT_EQ(shopSaves, 1);
  ASSERT_TRUE(SkinData::SetSkin(UnitType::SWORDSMAN, "Gold", true));
  // A purchase is reported as a small JSON object with the name and the price, an equip as the
  // bare name.
  EXPECT_EQ(reports, (std::vector<Report>{{AdEvent::PURCHASE_SKIN, "Skin", R"({"skin":"Gold","cost":300})"},
                                          {AdEvent::EQUIP_SKIN, "Skin", "Gold"}}));

  // The reset drops the loaded state, so the answers below can come only from the stored document.
  Restart(AddSwordsmanSkins);
  EXPECT_TRUE(SkinData::IsPurchased(UnitType::SWORDSMAN, "Gold"));
  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).name, "Gold");
  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).cost, 300);
  EXPECT_EQ(SkinData::PurchasedSkins(UnitType::SWORDSMAN), std::vector<std::string>{"Gold"});
}

TEST_F(SkinDataTest, TheChoiceSurvivesClosingAndReopeningTheStoreOnDisk) {
  levels_test::TempDir dir;
  const auto file = dir.path() / "prefs.db";
  ASSERT_TRUE(eng::PlayerPrefs::Open(file));
  AddSwordsmanSkins();
  ASSERT_TRUE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", true));
  ASSERT_TRUE(SkinData::SetSkin(UnitType::SWORDSMAN, "Gold", false));
  // Closing and opening the same file before the restart makes the values below come from disk
  // instead of from a store still held open.
  ASSERT_TRUE(eng::PlayerPrefs::Close());

  ASSERT_TRUE(eng::PlayerPrefs::Open(file));
  Restart(AddSwordsmanSkins);
  EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).name, "Gold");
  EXPECT_TRUE(SkinData::IsPurchased(UnitType::SWORDSMAN, "Gold"));
  // Closed here while dir, declared first, still exists; dir is destroyed at the end of this
  // scope.
  eng::PlayerPrefs::Close();
}

TEST_F(SkinDataTest, BuyingWithTooFewGemsChangesNothing) {
  AddSwordsmanSkins();
  SkinData::Load();
  const std::string before = Stored();
  // No gems, and one less than the price of 300, which pins the edge of the check together with
  // the exact price below.
  for (int have : {0, 299}) {
    SCOPED_TRACE(have);
    gems = have;
    EXPECT_FALSE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", false));
    EXPECT_EQ(gems, have);
    EXPECT_FALSE(SkinData::IsPurchased(UnitType::SWORDSMAN, "Gold"));
    EXPECT_FALSE(SkinData::SetSkin(UnitType::SWORDSMAN, "Gold", true));
    EXPECT_EQ(Stored(), before);
  }
  // One message for each of the two refused purchases. The refused SetSkin calls show none.
  EXPECT_EQ(notEnoughShown, 2);
  EXPECT_EQ(shopSaves, 0);
  EXPECT_TRUE(reports.empty());
  // Exactly the price is enough.
  gems = 300;
  EXPECT_TRUE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", false));
  EXPECT_EQ(gems, 0);
}

TEST_F(SkinDataTest, PurchaseCases) {
  // One Purchase call on a fresh store: free is passed as its last argument, and owned is the
  // recorded purchase list afterwards.
  struct Case {
    const char* what;
    const char* name;
    bool free;
    int gemsBefore;
    bool result;
    int gemsAfter;
    std::vector<Report> reported;
    std::vector<std::string> owned;
  };
  const Case cases[] = {
      // A loot box: no gems taken, still reported with its price.
      {"won", "Gold", true, 0, true, 0, {{AdEvent::PURCHASE_SKIN, "Skin", R"({"skin":"Gold","cost":300})"}}, {"Gold"}},
      // A free skin is owned already: nothing to record.
      {"free skin", "Leaf", false, 10, true, 10, {}, {}},
      // A name no skin bears is an error, not a skin owned.
      {"unknown name", "Nothing", false, 1000, false, 1000, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both resets are needed for the rows to be independent: this one drops the stored document,
    // the next one the state loaded from it.
    eng::PlayerPrefs::UseInMemory();
    SkinData::Reset();
    AddSwordsmanSkins();
    reports.clear();
    gems = c.gemsBefore;
    LogCapture log;
    EXPECT_EQ(SkinData::Purchase(UnitType::SWORDSMAN, c.name, c.free), c.result);
    EXPECT_EQ(gems, c.gemsAfter);
    EXPECT_EQ(reports, c.reported);
    // The list holds recorded purchases, not everything that may be worn: Leaf costs nothing, so
    // buying it succeeds and the list stays empty.
    EXPECT_EQ(SkinData::PurchasedSkins(UnitType::SWORDSMAN), c.owned);
    // Compares two booleans, so the log has to name the unknown skin in the failing row and must
    // not do so in the other rows.
    EXPECT_EQ(log.text().find("Nothing") != std::string::npos, !c.result) << log.text();
  }
}

TEST_F(SkinDataTest, AnOwnedSkinIsNotBoughtTwice) {
  AddSwordsmanSkins();
  ASSERT_TRUE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", true));
  // Getting a skin free is reported as well, so that entry is removed before the second purchase
  // is watched.
  reports.clear();
  gems = 1000;
  // Ownership is settled before price: the call succeeds although free is false, takes none of the
  // 1000 gems, reports nothing and adds no second list entry.
  EXPECT_TRUE(SkinData::Purchase(UnitType::SWORDSMAN, "Gold", false));
  EXPECT_EQ(gems, 1000);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(SkinData::PurchasedSkins(UnitType::SWORDSMAN), std::vector<std::string>{"Gold"});
}

TEST_F(SkinDataTest, EquippingASkinNotOwnedKeepsTheEquippedOne) {
  AddSwordsmanSkins();
  ASSERT_TRUE(SkinData::SetSkin(UnitType::SWORDSMAN, "Leaf", false));
  // Gold exists but is not owned. The next refusal is of another sort: no skin has that name, and
  // the log says so.
  EXPECT_FALSE(SkinData::SetSkin(UnitType::SWORDSMAN, "Gold", true));
  {
    LogCapture log;
    EXPECT_FALSE(SkinData::SetSkin(UnitType::SWORDSMAN, "Nothing", true));
    EXPECT_NE(log.text().find("Nothing"), std::string::npos);
  }
  EXPECT_EQ(SkinData::CurrentSkinName(UnitType::SWORDSMAN), "Leaf");
  EXPECT_TRUE(reports.empty());
}

// Each row reads a stored document, checks that reading left the text alone, then equips Leaf to
// force a save and compares the whole text written.
TEST_F(SkinDataTest, SavedDocumentsRoundTrip) {
  struct Case {
    const char* what;
    const char* stored;
    const char* written;  // after a change that saves (equipping Leaf)
    // The name read from the document, before Leaf is equipped.
    const char* equipped;
    std::vector<std::string> owned;
  };
  // In the "unknown keys" row the 7 is not a name, so SWORDSMAN starts unequipped and is added
  // after MINION once Leaf is equipped. The list loses its 5 but keeps "Old", although no skin
  // given here has that name.
  const Case cases[] = {
      // Members keep the order they were read in; the changed one is replaced in place.
      {"member order", R"({"currentSkins":{"MINER":"Rock","SWORDSMAN":"Gold"},"purchasedSkins":{"WIZARD":["Star"],"SWORDSMAN":["Gold"]}})",
       R"({"currentSkins":{"MINER":"Rock","SWORDSMAN":"Leaf"},"purchasedSkins":{"WIZARD":["Star"],"SWORDSMAN":["Gold"]}})",
       "Gold", {"Gold"}},
      // Empty names and lists are values too.
      {"zero values", R"({"currentSkins":{"SWORDSMAN":""},"purchasedSkins":{"SWORDSMAN":[]}})",
       R"({"currentSkins":{"SWORDSMAN":"Leaf"},"purchasedSkins":{"SWORDSMAN":[]}})", "", {}},
      // Names of no unit type and members of no use are skipped; a unit type nothing asks
      // for is kept.
      {"unknown keys",
       R"({"version":3,"currentSkins":{"CASTLE_ARCHER":"Tower","MINION":"Dark","SWORDSMAN":7},"purchasedSkins":{"STATUE_X":["a"],"SWORDSMAN":["Gold",5,"Old"]}})",
       R"({"currentSkins":{"MINION":"Dark","SWORDSMAN":"Leaf"},"purchasedSkins":{"SWORDSMAN":["Gold","Old"]}})", "",
       {"Gold", "Old"}},
      // A document without its members keeps the empty state.
      {"members missing", R"({})", R"({"currentSkins":{"SWORDSMAN":"Leaf"},"purchasedSkins":{}})", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::PlayerPrefs::UseInMemory();
    // Stored before the reset, so that the next query loads this text.
    eng::PlayerPrefs::SetString(SkinData::STORAGE_KEY, c.stored);
    SkinData::Reset();
    AddSwordsmanSkins();
    LogCapture log;
    // Asks by name on purpose: GetCurrentSkin would equip and save the first free skin when
    // nothing is equipped, and the check that reading writes nothing would then fail.
    EXPECT_EQ(SkinData::CurrentSkinName(UnitType::SWORDSMAN), c.equipped);
    EXPECT_EQ(SkinData::PurchasedSkins(UnitType::SWORDSMAN), c.owned);
    EXPECT_EQ(Stored(), c.stored) << "reading writes nothing";
    ASSERT_TRUE(SkinData::SetSkin(UnitType::SWORDSMAN, "Leaf", false));
    EXPECT_EQ(Stored(), c.written);
  }
}

TEST_F(SkinDataTest, AnUnreadableDocumentIsKeptAsideAndTheGameStartsWithoutChoices) {
  // The first text is not JSON at all; the other two are valid JSON but not an object, and are
  // treated the same way.
  for (const char* stored : {"not json", "[1,2]", R"("text")"}) {
    SCOPED_TRACE(stored);
    eng::PlayerPrefs::UseInMemory();
    eng::PlayerPrefs::SetString(SkinData::STORAGE_KEY, stored);
    SkinData::Reset();
    AddSwordsmanSkins();
    LogCapture log;
    // This one call loads, copies the unreadable text to the backup key, starts empty, then equips
    // Default and saves. The copy has to come before that save, which replaces the original text.
    EXPECT_EQ(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).name, "Default");
    EXPECT_NE(log.text().find(SkinData::STORAGE_KEY), std::string::npos);
    EXPECT_EQ(eng::PlayerPrefs::GetString(SkinData::BACKUP_KEY), stored);
    EXPECT_EQ(Stored(), R"({"currentSkins":{"SWORDSMAN":"Default"},"purchasedSkins":{}})");
  }
}

TEST_F(SkinDataTest, ASavedNameNoSkinBearsIsWornAsTheDefaultAndKept) {
  eng::PlayerPrefs::SetString(SkinData::STORAGE_KEY, R"({"currentSkins":{"SWORDSMAN":"Retired"},"purchasedSkins":{}})");
  AddSwordsmanSkins();
  LogCapture log;
  EXPECT_TRUE(SkinData::GetCurrentSkin(UnitType::SWORDSMAN).IsNone());
  EXPECT_NE(log.text().find("Retired"), std::string::npos);
  // An unknown saved name is not the same as no name: the first free skin is not equipped in its
  // place, so the saved choice works again if a skin of that name returns.
  EXPECT_EQ(SkinData::CurrentSkinName(UnitType::SWORDSMAN), "Retired");
}

TEST_F(SkinDataTest, ListsPerKindAndLookupByName) {
  SkinData::AddSkin(MakeSkin("A", SkinUnit::WIZARD, 0));
  SkinData::AddSkin(MakeSkin("B", SkinUnit::WIZARD, 10));
  SkinData::AddSkin(MakeSkin("Tower", SkinUnit::STATUE, 0));
  // GetSkins takes either a battle unit type or a skin kind. For a wizard both reach the same
  // list, which keeps the order in which skins were added.
  ASSERT_EQ(SkinData::GetSkins(UnitType::WIZARD).size(), 2u);
  EXPECT_EQ(SkinData::GetSkins(UnitType::WIZARD)[1].name, "B");
  EXPECT_EQ(SkinData::GetSkins(SkinUnit::STATUE).size(), 1u);
  // The statue's skins are not reached through its unit type.
  EXPECT_TRUE(SkinData::GetSkins(UnitType::STATUE).empty());
  EXPECT_TRUE(SkinData::GetSkins(SkinUnit::GIANT).empty());
  EXPECT_EQ(SkinData::GetSkinFromName(SkinData::GetSkins(UnitType::WIZARD), "B").cost, 10);
  // Names match by exact case, and a miss gives the default skin instead of an error.
  EXPECT_TRUE(SkinData::GetSkinFromName(SkinData::GetSkins(UnitType::WIZARD), "b").IsNone());
  // The lists are shared: the shop may order them in place.
  std::swap(SkinData::GetSkins(SkinUnit::WIZARD)[0], SkinData::GetSkins(SkinUnit::WIZARD)[1]);
  // The swap went through the kind and is seen through the unit type, so neither call works on a
  // copy.
  EXPECT_EQ(SkinData::GetSkins(UnitType::WIZARD)[0].name, "B");
}

// The level is an index held within the list: with two clubs, level 0 gives club1, levels 3 and 10
// stop at club2, and -1 is raised to club1.
TEST_F(SkinDataTest, AttachmentsFollowTheUpgradeLevel) {
  Skin gold = MakeSkin("Gold", SkinUnit::GIANT, 0);
  gold.weaponAttachments = {"club1", "club2"};
  gold.helmetAttachments = {"helm1"};
  SkinData::AddSkin(gold);
  // The optional separates two kinds of nothing: "" is a known slot whose list is empty, nullopt
  // is an unknown slot or a kind that has no skins.
  const struct {
    SkinUnit unit;
    const char* skin;
    const char* slot;
    int level;
    std::optional<std::string> attachment;
  } cases[] = {
      {SkinUnit::GIANT, "Gold", "weapon", 0, "club1"},
      {SkinUnit::GIANT, "Gold", "weapon", 3, "club2"},
      {SkinUnit::GIANT, "Gold", "weapon", 10, "club2"},
      {SkinUnit::GIANT, "Gold", "weapon", -1, "club1"},
      {SkinUnit::GIANT, "Gold", "helm", 2, "helm1"},
      {SkinUnit::GIANT, "Gold", "giant-helm", 2, "helm1"},
      {SkinUnit::GIANT, "Gold", "bag", 1, ""},
      {SkinUnit::GIANT, "Gold", "shield", 1, std::nullopt},
      // A name no skin bears stands for the default skin, which has empty lists.
      {SkinUnit::GIANT, "Nothing", "weapon", 1, ""},
      {SkinUnit::MINER, "Gold", "weapon", 1, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SkinData::GetAttachment(c.unit, c.skin, c.slot, c.level), c.attachment) << c.skin << " " << c.slot
                                                                                     << " " << c.level;
}

// Statue and castle archer skins convert to the miner's unit type, so a sale would be filed under
// the miner. Purchase refuses them by kind and logs the name.
TEST_F(SkinDataTest, SkinsOfKindsWithoutTheirOwnUnitTypeAreNotSold) {
  SkinData::AddSkin(MakeSkin("Tower", SkinUnit::STATUE, 0));
  SkinData::AddSkin(MakeSkin("Wall", SkinUnit::CASTLE_ARCHER, 0));
  SkinData::AddSkin(MakeSkin("Rock", SkinUnit::MINER, 50));
  gems = 1000;
  LogCapture log;
  for (const Skin& s : {SkinData::GetSkins(SkinUnit::STATUE)[0], SkinData::GetSkins(SkinUnit::CASTLE_ARCHER)[0]}) {
    EXPECT_FALSE(SkinData::HasOwnUnitType(s.unit));
    EXPECT_FALSE(SkinData::Purchase(s, false)) << s.name;
  }
  EXPECT_EQ(gems, 1000);
  // Shows that nothing was recorded under the type those two kinds fall back to.
  EXPECT_TRUE(SkinData::PurchasedSkins(UnitType::MINER).empty());
  EXPECT_NE(log.text().find("Tower"), std::string::npos);
  for (SkinUnit u : {SkinUnit::MINER, SkinUnit::SWORDSMAN, SkinUnit::ARCHER, SkinUnit::SPEARMAN, SkinUnit::GIANT,
                     SkinUnit::WIZARD})
    EXPECT_TRUE(SkinData::HasOwnUnitType(u)) << Skin::SkinUnitName(u);
  EXPECT_TRUE(SkinData::Purchase(SkinData::GetSkins(SkinUnit::MINER)[0], false));
  // The miner skin costs 50, so 1000 - 50 is left; the refused skins took nothing.
  EXPECT_EQ(gems, 950);
}

// These strings are for display and differ from the enum names used in saved data; the two kinds
// that are not sold have an empty one.
TEST_F(SkinDataTest, UnitNamesAreDisplayTerms) {
  const std::pair<SkinUnit, const char*> cases[] = {
      {SkinUnit::MINER, "Miner"},     {SkinUnit::SWORDSMAN, "Swordsman"}, {SkinUnit::ARCHER, "Rudivoza"},
      {SkinUnit::SPEARMAN, "Spearman"}, {SkinUnit::GIANT, "Giant"},       {SkinUnit::WIZARD, "Wizard"},
      {SkinUnit::CASTLE_ARCHER, ""},  {SkinUnit::STATUE, ""},
  };
  for (const auto& [unit, name] : cases) EXPECT_EQ(SkinData::GetUnitName(unit), name);
}

// The skin assets of a data folder.
class SkinFolderTest : public SkinDataTest {
 protected:
  void SetUp() override {
    SkinDataTest::SetUp();
    // The data root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    saved_ = eng::DataRoot();
    std::filesystem::create_directories(dir_.path() / "Skins");
    eng::SetDataRoot(dir_.path());
    eng::Resources::Refresh();
  }
  void TearDown() override {
    // Restored while dir_ still exists, since members are destroyed after TearDown; the refresh
    // then drops what was listed from the temporary folder.
    eng::SetDataRoot(saved_);
    eng::Resources::Refresh();
    SkinDataTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    dir_.Write("Skins/" + name + ".json", text);
    // Refreshing after every write lets the next load find the new file.
    eng::Resources::Refresh();
  }

  levels_test::TempDir dir_;
  std::filesystem::path saved_;
};

// The prefixes a to g fix the reading order, which decides who wins a repeated name: b_hunter is
// read before e_twice, so Hunter keeps cost 120 and the later record with 7 is left out.
TEST_F(SkinFolderTest, EachFileIsASkinAndBadOnesAreLeftOutWithTheirFileNamed) {
  Write("a_default", R"({"name": "Default", "unit": "ARCHER", "cost": 0})");
  Write("b_hunter", R"({"name": "Hunter", "unit": "ARCHER", "cost": 120, "weaponAttachments": ["bow-hunter1"]})");
  Write("c_noname", R"({"unit": "ARCHER", "cost": 5})");
  Write("d_negative", R"({"name": "Cheap", "unit": "ARCHER", "cost": -5})");
  Write("e_twice", R"({"name": "Hunter", "unit": "ARCHER", "cost": 7})");
  Write("f_badunit", R"({"name": "Odd", "unit": "DRAGON"})");
  Write("g_tower", R"({"name": "Tower", "unit": "STATUE", "cost": 250})");
  // Has to exist before Load, because the complaints are logged while the files are read.
  LogCapture log;
  SkinData::Load();
  const std::vector<Skin>& archers = SkinData::GetSkins(UnitType::ARCHER);
  ASSERT_EQ(archers.size(), 2u);
  EXPECT_EQ(archers[0].name, "Default");
  EXPECT_EQ(archers[1].name, "Hunter");
  EXPECT_EQ(archers[1].cost, 120);
  EXPECT_EQ(archers[1].weaponAttachments, std::vector<std::string>{"bow-hunter1"});
  // A paid statue skin would be bought as a miner's: it is worn free and never sold.
  ASSERT_EQ(SkinData::GetSkins(SkinUnit::STATUE).size(), 1u);
  // Unlike the other bad records this one is kept, with its cost of 250 replaced by 0, and it is
  // still logged.
  EXPECT_EQ(SkinData::GetSkins(SkinUnit::STATUE)[0].cost, 0);
  const std::string text = log.text();
  for (const char* part : {"c_noname.json at name", "d_negative.json at cost", "e_twice.json at name",
                           "f_badunit.json at unit", "g_tower.json at cost"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(SkinFolderTest, SkinsGivenByCodeStandInForTheFolder) {
  Write("a_default", R"({"name": "Default", "unit": "ARCHER", "cost": 0})");
  SkinData::AddSkin(MakeSkin("Given", SkinUnit::ARCHER, 0));
  // One skin added by code is enough to leave the folder unread: the list has one entry, not two.
  ASSERT_EQ(SkinData::GetSkins(UnitType::ARCHER).size(), 1u);
  EXPECT_EQ(SkinData::GetSkins(UnitType::ARCHER)[0].name, "Given");
}

}  // namespace
}  // namespace game
