#pragma once
// The player's store state and the store's catalogue.
//
// State: gems (the store currency), the inventory of items counted per item name, the videos
// watched toward each rewarded-video offer and the offers taken that may be taken only once.
// It is process-wide, loaded by the first operation that needs it (every operation that reads
// or changes it loads first) and saved after every change, as one JSON document under "items"
// through the protected preference store:
//
//   {"gems":N,"hasDisabledAds":B,"inventory":{NAME:N,...},"purchaseVideoCount":{SKU:N,...},
//    "oncePurchaseItem":[SKU,...]}
//
// Numbers are whole and exact; inventory names that are no item are kept as they are; entries
// at 0 stay. A stored document that is damaged (unreadable, not an object, a "gems" that is
// missing or no count) is logged without its values and kept under "items.unreadable" (and a
// clear copy that differs under "items.unreadable.clear"); what it could not give keeps the
// initial state.
//
// Catalogue: the component of the template "Prefab/ShopData" (the gem bounds of a won level,
// the items with their prices and texts, the rewarded-video offers).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/persist/ordered_map.h"
#include "game/core/item_data.h"
#include "game/core/item_type.h"

namespace eng {
class GameObject;
}

namespace game {

enum class PurchaseLimit { NONE = 0, ONCE = 1 };

struct ItemPackData {
  ItemType item{};
  int count = 0;
};

// A rewarded-video offer: what it gives once its videos are watched.
struct PurchaseData {
  PurchaseLimit limit = PurchaseLimit::NONE;  // ONCE: gone after the first completion
  bool isShow = true;
  std::string sku;   // identifier, video placement, key of its video count
  std::string name;  // translation term of the title
  int gems = 0;
  int chests = 0;
  int VideoCount = 1;
  std::vector<ItemPackData> itemPackData;
};

struct ShopCatalogue {
  int minGemsPerLevel = 2;
  int maxGemsPerFinishedLevel = 10;
  std::vector<ItemData> items;  // in editor order
  std::vector<PurchaseData> purchaseData;
};

class ShopData : public eng::Component, public ShopCatalogue {
 public:
  ENG_COMPONENT(ShopData)
  void ReadFields(eng::FieldReader& r) override;

  static constexpr const char* STORAGE_KEY = "items";
  static constexpr const char* BACKUP_KEY = "items.unreadable";
  // The clear copy found beside a damaged save, when it says something else.
  static constexpr const char* CLEAR_BACKUP_KEY = "items.unreadable.clear";
  static constexpr const char* CATALOGUE_RESOURCE = "Prefab/ShopData";
  static constexpr const char* CHEST_OFFER_SKU = "sku_chests";
  // The order of the item shop's cards.
  static constexpr std::array<ItemType, 9> shopItem = {
      ItemType::MINER_GOLD_RUSH, ItemType::SWORDSMAN_RAGE, ItemType::RUDIVOZA_RAIN,
      ItemType::SPEARMAN_MADNESS, ItemType::SPAWN_RURUZ, ItemType::GOLDEN_SPEARMAN,
      ItemType::THE_ELITE, ItemType::STATUE_TURRET, ItemType::THE_ANCIENT_GIANT,
  };

  // ---- state --------------------------------------------------------------------------------
  static inline bool isLoaded = false;
  static inline ShopCatalogue data;
  static inline int gems = 0;
  // What gem counters show; trails `gems` while flying gems are on their way.
  static inline float gemsToDisplay = 0;
  static inline bool hasDisabledAds = false;
  static inline eng::OrderedMap<int> inventory;           // item name -> count
  static inline eng::OrderedMap<int> purchaseVideoCount;  // offer sku -> videos watched
  static inline std::vector<std::string> oncePurchaseItem;

  // ---- what the screens show (unset: nothing is shown) ---------------------------------------
  // The shop menu's not-enough-gems screen.
  static inline std::function<void()> showNotEnoughGems;
  // One item flying to the inventory, after `delay` seconds at `speed` (1 normal).
  static inline std::function<void(ItemType item, float delay, float speed)> showItemRewardEffect;
  // Gems flying from `origin` (or the screen's centre) to the counters; the effect raises
  // gemsToDisplay from `oldGems` to `newGems` as they arrive. Unset, the counters jump.
  static inline std::function<void(int oldGems, int newGems, eng::GameObject* origin)> showGemRewardEffect;

  // ---- operations ---------------------------------------------------------------------------
  // Once per process: the catalogue, then the stored state (a missing one is written).
  static void Load();
  // Nothing before the first Load.
  static void Save();

  // The first catalogue entry, or null.
  static const ItemData* GetItemData(ItemType item);
  static const PurchaseData* GetPurchaseData(std::string_view sku);
  // 0 without an entry.
  static int GetNumberOfItemInInventory(ItemType item);
  static int GetNumberOfVideoInPurchase(std::string_view sku);
  static int GetGems();

  // Adds items for free (rewards, offers, loot boxes); a negative amount is refused.
  static void GiveItem(ItemType item, int amount, bool showEffect = false);
  // One item for its price, or free. False, with nothing changed, when the gems do not reach
  // the price (the not-enough-gems screen shows) or the item has no catalogue entry.
  static bool BuyItem(ItemType item, bool free = false);
  // Uses up one item: false, with nothing changed and nothing reported, when none is left.
  static bool ConsumeItem(ItemType item);
  static void UpdateConsumeEvent(ItemType item);
  // Adds gems; 0 does nothing at all. `channel` names the source for the analytics.
  static void GiveGems(int amount, std::string_view channel, bool showEffect = false, eng::GameObject* origin = nullptr);
  // Takes gems for a purchase made elsewhere (a skin): the counters show the new total at
  // once; the caller saves. Never below 0.
  static void SpendGems(int amount);
  // Draws and gives the gems of a won level (halved in the endless mode); neither the level
  // nor the difficulty changes the amount.
  static int GenerateGems();

  // The catalogue to use instead of the template (tests, tools); the state is not touched.
  static void UseCatalogue(ShopCatalogue catalogue);
  // Back to a fresh process: nothing loaded, the initial state, no catalogue, no screens.
  static void Reset();

 private:
  static void LoadCatalogue();
  static void LoadState();
  static inline bool catalogueGiven = false;
  static inline int sceneListener = -1;
};

}  // namespace game
