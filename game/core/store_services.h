#pragma once
// What the battle asks of the store: the equipped skin of a unit type, the skins of a kind, and
// the player's items (catalogue entry, count, using one up). The store installs these when its
// library registers; unset, units wear the default skin and the player owns no item.
#include <functional>
#include <vector>

#include "game/core/item_data.h"
#include "game/core/item_type.h"
#include "game/core/skin.h"
#include "game/core/unit_type.h"

namespace game {

struct StoreServices {
  static inline std::function<Skin(UnitType)> currentSkin;
  static inline std::function<const std::vector<Skin>&(Skin::SkinUnit)> skins;
  static inline std::function<const ItemData*(ItemType)> itemData;
  static inline std::function<int(ItemType)> itemCount;
  static inline std::function<bool(ItemType)> consumeItem;

  static Skin CurrentSkin(UnitType type) { return currentSkin ? currentSkin(type) : Skin::none(); }
  static const std::vector<Skin>& Skins(Skin::SkinUnit unit) {
    static const std::vector<Skin> none;
    return skins ? skins(unit) : none;
  }
  // Null without a catalogue entry.
  static const ItemData* GetItemData(ItemType item) { return itemData ? itemData(item) : nullptr; }
  static int GetNumberOfItemInInventory(ItemType item) { return itemCount ? itemCount(item) : 0; }
  // False when the inventory has none.
  static bool ConsumeItem(ItemType item) { return consumeItem && consumeItem(item); }
  // A store is installed, so a missing catalogue entry is a data fault.
  static bool HasCatalogue() { return static_cast<bool>(itemData); }
};

}  // namespace game
