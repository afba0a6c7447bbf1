#pragma once
// The player's store state (the inventory of items) and the item catalogue. All state is
// process-wide and loaded once by the first operation that needs it; every change is saved.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/item_data.h"
#include "game/core/item_type.h"

namespace game {

class ShopData {
 public:
  static inline bool isLoaded = false;
  static inline std::vector<ItemData> items;          // the catalogue, in editor order
  static inline std::map<std::string, int> inventory;  // item name -> count

  // Where the catalogue and the stored state come from and go to. Unset, the catalogue is
  // whatever `items` holds and the state lives in memory only.
  static inline std::function<void()> loadCatalogue;
  static inline std::function<void()> loadState;
  static inline std::function<void()> saveState;

  // Runs once: the catalogue, then the stored state.
  static void Load();
  // Nothing before the first Load.
  static void Save();

  // Loads; the first catalogue entry for the item, or null.
  static const ItemData* GetItemData(ItemType item);
  // 0 for an item never owned. Does not load.
  static int GetNumberOfItemInInventory(ItemType item);
  // Adds items for free. Does not load.
  static void GiveItem(ItemType item, int amount);
  // Uses up one item; false when the inventory has none (an entry at 0 stays).
  static bool ConsumeItem(ItemType item);

  // Back to a fresh process: nothing loaded, empty catalogue and inventory, no seams.
  static void Reset();
};

}  // namespace game
