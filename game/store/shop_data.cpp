#include "game/store/shop_data.h"

#include "engine/core/log.h"

namespace game {

void ShopData::Load() {
  if (isLoaded) return;
  isLoaded = true;
  if (loadCatalogue) loadCatalogue();
  if (loadState) loadState();
}

void ShopData::Save() {
  if (!isLoaded) return;
  if (saveState) saveState();
}

const ItemData* ShopData::GetItemData(ItemType item) {
  Load();
  for (const ItemData& d : items)
    if (d.item == item) return &d;
  return nullptr;
}

int ShopData::GetNumberOfItemInInventory(ItemType item) {
  auto it = inventory.find(std::string(ItemTypeName(item)));
  return it == inventory.end() ? 0 : it->second;
}

void ShopData::GiveItem(ItemType item, int amount) {
  inventory[std::string(ItemTypeName(item))] += amount;
  Save();
}

bool ShopData::ConsumeItem(ItemType item) {
  Load();
  auto it = inventory.find(std::string(ItemTypeName(item)));
  if (it == inventory.end()) return false;
  if (it->second <= 0) return false;
  --it->second;
  Save();
  return true;
}

void ShopData::Reset() {
  isLoaded = false;
  items.clear();
  inventory.clear();
  loadCatalogue = nullptr;
  loadState = nullptr;
  saveState = nullptr;
}

}  // namespace game
