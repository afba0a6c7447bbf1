/*
 * Joins the store to the battle code: it registers two components and fills the service hooks with
 * small lambdas that forward to SkinData, ShopData and LootBoxData.
 */
#include "game/store/register_store_components.h"

#include "engine/core/component_registry.h"
#include "game/core/match_end_services.h"
#include "game/core/store_services.h"
#include "game/store/inventory_card.h"
#include "game/store/loot_box.h"
#include "game/store/shop_data.h"
#include "game/store/skin_data.h"

namespace game {

void RegisterStoreComponents() {
  eng::ComponentRegistry::Register<InventoryCard>("InventoryCard");
  eng::ComponentRegistry::Register<ShopData>("ShopData");

  StoreServices::currentSkin = [](UnitType type) { return SkinData::GetCurrentSkin(type); };
  // The return type is spelled out because a deduced one would drop the reference and return a
  // copy of the list.
  StoreServices::skins = [](Skin::SkinUnit unit) -> const std::vector<Skin>& { return SkinData::GetSkins(unit); };
  StoreServices::itemData = [](ItemType item) { return ShopData::GetItemData(item); };
  StoreServices::itemCount = [](ItemType item) { return ShopData::GetNumberOfItemInInventory(item); };
  StoreServices::consumeItem = [](ItemType item) { return ShopData::ConsumeItem(item); };

  // Skins are paid with the shop's gems.
  SkinWallet::gems = [] { return ShopData::GetGems(); };
  // Changes the balance in memory only; the saveShop hook writes it.
  SkinWallet::spendGems = [](int amount) { ShopData::SpendGems(amount); };
  SkinWallet::showNotEnoughGems = [] {
    // Read at call time, so a screen installed after registration is still found.
    if (ShopData::showNotEnoughGems) ShopData::showNotEnoughGems();
  };
  SkinWallet::saveShop = [] { ShopData::Save(); };

  // A won battle's gems.
  MatchEndServices::generateGems = [] { return ShopData::GenerateGems(); };
  // And its stars toward the star chests.
  MatchEndServices::awardStars = [](int stars) { LootBoxData::AwardStars(stars); };
}

}  // namespace game
