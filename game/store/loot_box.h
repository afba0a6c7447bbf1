#pragma once
// Loot boxes and star chests.
//
// A loot box opens into four different rewards drawn from one weighted table: three gem
// bundles, one entry per catalogue item (the loot box itself aside) and one per paid skin,
// each weighted by 3000 / its price, so cheaper things come up more often. Won battles award
// stars; every 20 stars earn a star chest, collected into the inventory as a loot box. The
// star record is saved under "lootBoxSaveData" as {"lootBoxUnlockWithStars":N,
// "lootBoxesToCollect":N}.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/item_type.h"
#include "game/core/skin.h"

namespace eng {
class GameObject;
}

namespace game {

// One entry of the loot table. Entries are told apart by identity: two bundles of the same
// number of gems are two entries.
class LootBoxItem {
 public:
  enum class LootType { GEM = 0, ITEM = 1, SKIN = 2, STAR = 3 };

  LootType lootType = LootType::GEM;
  int amount = 0;  // gems of a GEM entry, 1 otherwise
  int rarity = 1;  // weight in the draw
  ItemType itemType{};
  Skin skin;

  LootBoxItem() = default;
  LootBoxItem(LootType type, int amount, int weight) : lootType(type), amount(amount), rarity(weight) {}
  LootBoxItem(LootType type, int amount, int weight, ItemType item)
      : lootType(type), amount(amount), rarity(weight), itemType(item) {}
  LootBoxItem(LootType type, int amount, int weight, Skin s)
      : lootType(type), amount(amount), rarity(weight), skin(std::move(s)) {}

  static constexpr int kWeightScale = 3000;
  static constexpr std::size_t kMinTableSize = 4;

  // 3000 / v rounded to the nearest integer, halves to even; 0 for a price of 0 or less.
  static int WeightForCost(int v);

  // The table, built once at the first draw from the shop catalogue and the skins as they are
  // then. Entries of price or weight 0 or less are left out; a table of fewer than four
  // entries is a data error, logged when it is built.
  static void BuildTable();
  static const std::vector<std::unique_ptr<LootBoxItem>>& Items();
  static int TotalRarity();
  // The table holds enough entries for a box.
  static bool CanFillABox();

  // One weighted draw: r = floor(u * total), u uniform in [0, 1]; the first entry whose
  // running sum of weights exceeds r, the last one for r = total. Null for an empty table.
  static const LootBoxItem* PickRandom();
  static const LootBoxItem* PickWith(float u);
  static const LootBoxItem* PickAt(int r);

  // Gives the reward. False when a skin already owned was turned into its price in gems.
  // `origin` is where flying gems start from.
  bool Claim(eng::GameObject* origin) const;

  // Forgets the table (tests, a fresh process).
  static void ResetTable();

 private:
  static inline std::vector<std::unique_ptr<LootBoxItem>> items;
  static inline int totalRarity = 0;
  static inline bool isInit = false;
};

// The four different entries of one opened box, in the order they first came up.
class LootBoxContents {
 public:
  static constexpr std::size_t ITEM_COUNT = 4;
  // Draws until four different entries are held (all of them when the table is too small).
  LootBoxContents();
  std::vector<const LootBoxItem*> items;
};

// The saved star record.
struct LootBoxSaveData {
  int lootBoxUnlockWithStars = 0;  // stars toward the next star chest
  int lootBoxesToCollect = 0;      // star chests earned, not yet collected
  template <class V>
  void VisitFields(V& v) {
    v("lootBoxUnlockWithStars", lootBoxUnlockWithStars);
    v("lootBoxesToCollect", lootBoxesToCollect);
  }
};

class LootBoxData {
 public:
  static constexpr const char* STORAGE_KEY = "lootBoxSaveData";
  static constexpr const char* BACKUP_KEY = "lootBoxSaveData.unreadable";
  static constexpr const char* CHEST_VIDEO_PLACEMENT = "sku_chests";
  static constexpr int CHEST_UNLOCK_WITH_STARS_AMOUNT = 20;
  static constexpr int STARS_FOR_CAMPAIGN = 3;
  static constexpr int STARS_FOR_COMPLETING_CAMPAIGN = 6;
  static constexpr int STARS_FOR_ENDLESS_UNDEAD = 1;
  static constexpr int STARS_FOR_TOURNAMNET = 3;
  static constexpr int STARS_FOR_WINNING_TOURNAMNET = 5;
  static constexpr int STARS_FOR_MISSION = 3;

  static inline LootBoxSaveData saveData;

  // ---- what the screens show (unset: nothing is shown) ---------------------------------------
  // The star popup: the stars before the award and the stars awarded.
  static inline std::function<void(int currentStars, int awarded)> showStarPopup;
  // The opening screen, which shows the contents and claims them.
  static inline std::function<void(const LootBoxContents&)> showOpenedBox;
  // A rewarded video of the placement; `onRewarded` runs when it reports success.
  static inline std::function<void(const std::string& placement, std::function<void()> onRewarded)> showRewardVideo;

  // Once per process; a missing record is written with both counts 0.
  static void Load();
  static void Save();
  static int GetCurrentStars();
  static int GetNumberOfStarChestsToCollect();
  // Shows the star popup and adds the stars; 20 or more earn one chest (one per award).
  static void AwardStars(int stars);
  // Moves the earned chests into the inventory as loot boxes.
  static void CollectStarChests();
  // Opens a loot box when the inventory has one (true), else offers the loot-box video.
  static bool OpenLootBox();
  static void OnChestVideoRewarded();

  // Back to a fresh process (tests, the simulator): not loaded, no screens. The table too.
  static void Reset();

 private:
  static inline bool loaded = false;
};

}  // namespace game
