/*
 * Draws weighted rewards for loot boxes and keeps the saved count of stars and earned chests. The
 * table is built on first use from the shop catalogue and the skins, and an opened box holds
 * pointers into it, so the table must outlive the box. Stars flow from AwardStars into chests,
 * CollectStarChests turns those into inventory boxes, and OpenLootBox uses one up or offers a
 * video instead. The star methods call Load first, so the stored record is read before it can be
 * overwritten.
 */
#include "game/store/loot_box.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/persist/json_record.h"
#include "engine/persist/player_prefs.h"
#include "game/core/ad_services.h"
#include "game/core/sound_manager.h"
#include "game/store/shop_data.h"
#include "game/store/skin_data.h"

namespace game {

// ---- the table ----------------------------------------------------------------------------------

int LootBoxItem::WeightForCost(int v) {
  // A price of 10 weighs 300; 48 gives 62.5 and rounds to 62, while 80 gives 37.5 and rounds to
  // 38.
  if (v <= 0) return 0;
  // The default rounding mode rounds halves to the even neighbour.
  return static_cast<int>(std::nearbyint(static_cast<double>(kWeightScale) / v));
}

void LootBoxItem::BuildTable() {
  items.clear();
  totalRarity = 0;
  // Stays set even when the table comes out too small, so it is not rebuilt, and its error not
  // repeated, on each access.
  isInit = true;
  auto add = [](std::unique_ptr<LootBoxItem> entry) {
    // Prices from 6000 up round to weight 0 and drop out here, so stored entries have a positive
    // weight.
    if (entry->rarity <= 0) return;
    totalRarity += entry->rarity;
    items.push_back(std::move(entry));
  };
  for (int gems : {10, 20, 100}) add(std::make_unique<LootBoxItem>(LootType::GEM, gems, WeightForCost(gems)));
  // `data` is read directly below, without an accessor that would load it.
  ShopData::Load();
  for (const ItemData& d : ShopData::data.items) {
    if (d.item == ItemType::BASIC_LOOT_BOX || d.cost <= 0) continue;
    add(std::make_unique<LootBoxItem>(LootType::ITEM, 1, WeightForCost(d.cost), d.item));
  }
  for (std::size_t u = 0; u < Skin::kSkinUnitNames.size(); ++u) {
    const auto unit = static_cast<Skin::SkinUnit>(u);
    // A kind dressed with another kind's skins has none of its own to give.
    if (!SkinData::HasOwnUnitType(unit)) continue;
    for (const Skin& s : SkinData::GetSkins(unit)) {
      if (s.cost <= 0) continue;
      add(std::make_unique<LootBoxItem>(LootType::SKIN, 1, WeightForCost(s.cost), s));
    }
  }
  if (items.size() < kMinTableSize)
    eng::LogError("loot table: {} entries, a loot box needs at least {} (the catalogue {} lacks priced items); no "
                  "box can be opened",
                  items.size(), kMinTableSize, ShopData::CATALOGUE_RESOURCE);
}

const std::vector<std::unique_ptr<LootBoxItem>>& LootBoxItem::Items() {
  if (!isInit) BuildTable();
  return items;
}

int LootBoxItem::TotalRarity() {
  if (!isInit) BuildTable();
  return totalRarity;
}

bool LootBoxItem::CanFillABox() { return Items().size() >= kMinTableSize; }

const LootBoxItem* LootBoxItem::PickRandom() { return PickWith(eng::Random::value()); }

const LootBoxItem* LootBoxItem::PickWith(float u) {
  // With a total of 480, u = 0.5 gives r = 240; u = 1 gives 480, which no running sum exceeds, and
  // PickAt answers with the last entry.
  const int total = TotalRarity();
  return PickAt(static_cast<int>(std::floor(static_cast<double>(u) * total)));
}

const LootBoxItem* LootBoxItem::PickAt(int r) {
  const auto& table = Items();
  if (table.empty()) return nullptr;
  long long sum = 0;
  for (const auto& entry : table) {
    sum += entry->rarity;
    // With weights 300, 150 and 30, r = 299 picks the first entry and r = 300 the second.
    if (sum > r) return entry.get();
  }
  return table.back().get();
}

bool LootBoxItem::Claim(eng::GameObject* origin) const {
  switch (lootType) {
    case LootType::SKIN:
      if (SkinData::IsPurchased(Skin::ToUnitType(skin.unit), skin.name)) {
        ShopData::GiveGems(skin.cost, "skinToGems", true, origin);
        return false;
      }
      SkinData::Purchase(skin, true);
      return true;
    case LootType::ITEM:
      ShopData::GiveItem(itemType, 1, false);
      return true;
    case LootType::GEM:
      ShopData::GiveGems(amount, "chest", false, origin);
      return true;
    case LootType::STAR:
      return true;
  }
  return true;
}

// Destroys the entries, so pointers held by a LootBoxContents dangle afterwards.
void LootBoxItem::ResetTable() {
  items.clear();
  totalRarity = 0;
  isInit = false;
}

LootBoxContents::LootBoxContents() {
  // Capped at the table size; otherwise a table of three entries would never yield a fourth and
  // the loop would not end.
  const std::size_t wanted = std::min(ITEM_COUNT, LootBoxItem::Items().size());
  while (items.size() < wanted) {
    const LootBoxItem* drawn = LootBoxItem::PickRandom();
    if (std::find(items.begin(), items.end(), drawn) == items.end()) items.push_back(drawn);
  }
}

// ---- stars and chests ---------------------------------------------------------------------------

void LootBoxData::Load() {
  if (loaded) return;
  // Marked first because Save calls Load; unmarked, a missing record would make the two call each
  // other without end.
  loaded = true;
  saveData = LootBoxSaveData{};
  if (!eng::PlayerPrefs::HasKey(STORAGE_KEY)) {
    Save();
    return;
  }
  const std::string text = eng::PlayerPrefs::GetString(STORAGE_KEY);
  // Parsed into a separate record, so a half-read or negative one does not reach saveData.
  LootBoxSaveData read;
  const bool parsed = eng::FromJson(text, read, STORAGE_KEY);
  if (parsed && read.lootBoxUnlockWithStars >= 0 && read.lootBoxesToCollect >= 0) {
    saveData = read;
    return;
  }
  // The bad text is copied aside now, since the next Save overwrites STORAGE_KEY.
  eng::PlayerPrefs::SetString(BACKUP_KEY, text);
  if (!eng::PlayerPrefs::Save()) eng::LogError("\"{}\" not saved: the preference store failed", BACKUP_KEY);
  eng::LogError("star record \"{}\": {}; the stars start from none and the stored text is kept under \"{}\"",
                STORAGE_KEY, parsed ? "a count is negative" : "unreadable", BACKUP_KEY);
}

void LootBoxData::Save() {
  Load();
  eng::PlayerPrefs::SetString(STORAGE_KEY, eng::ToJson(saveData));
  if (!eng::PlayerPrefs::Save()) eng::LogError("star record not saved: the preference store failed");
}

int LootBoxData::GetCurrentStars() {
  Load();
  return saveData.lootBoxUnlockWithStars;
}

int LootBoxData::GetNumberOfStarChestsToCollect() {
  Load();
  return saveData.lootBoxesToCollect;
}

void LootBoxData::AwardStars(int stars) {
  Load();
  if (stars < 0) {
    eng::LogError("star award of {} refused: stars are only ever added", stars);
    return;
  }
  // Runs before the sum, so the popup receives the old count.
  if (showStarPopup) showStarPopup(saveData.lootBoxUnlockWithStars, stars);
  saveData.lootBoxUnlockWithStars =
      static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(saveData.lootBoxUnlockWithStars) + stars));
  if (saveData.lootBoxUnlockWithStars >= CHEST_UNLOCK_WITH_STARS_AMOUNT) {
    // 18 stars plus 3 make 21: one chest is earned and 1 star carries over.
    saveData.lootBoxUnlockWithStars -= CHEST_UNLOCK_WITH_STARS_AMOUNT;
    if (saveData.lootBoxesToCollect < INT_MAX) ++saveData.lootBoxesToCollect;
  }
  Save();
}

void LootBoxData::CollectStarChests() {
  Load();
  ShopData::GiveItem(ItemType::BASIC_LOOT_BOX, saveData.lootBoxesToCollect, true);
  saveData.lootBoxesToCollect = 0;
  SoundManager::PlayRandomSound("Get_a_Star", eng::Vector3{}, 1, false, 128, SoundManager::MixerGroup::DEFAULT);
  Save();
}

bool LootBoxData::OpenLootBox() {
  Load();
  if (ShopData::GetNumberOfItemInInventory(ItemType::BASIC_LOOT_BOX) > 0) {
    if (!LootBoxItem::CanFillABox()) {
      eng::LogError("a loot box was not opened: the loot table is too small (logged when it was built); the box is kept");
      return false;
    }
    Save();
    AdServices::EventReport(AdEvent::OPEN_CHEST);
    // Lives only until this function returns; a screen that shows it for longer needs its own
    // copy.
    const LootBoxContents contents;
    if (showOpenedBox) showOpenedBox(contents);
    ShopData::ConsumeItem(ItemType::BASIC_LOOT_BOX);
    return true;
  }
  if (showRewardVideo) showRewardVideo(CHEST_VIDEO_PLACEMENT, OnChestVideoRewarded);
  return false;
}

void LootBoxData::OnChestVideoRewarded() {
  // The offer's own chest count decides the reward; without the offer, or with 0 chests, nothing
  // is given.
  const PurchaseData* offer = ShopData::GetPurchaseData(ShopData::CHEST_OFFER_SKU);
  if (offer && offer->chests > 0) ShopData::GiveItem(ItemType::BASIC_LOOT_BOX, offer->chests, true);
}

void LootBoxData::Reset() {
  loaded = false;
  saveData = LootBoxSaveData{};
  showStarPopup = nullptr;
  showOpenedBox = nullptr;
  showRewardVideo = nullptr;
  LootBoxItem::ResetTable();
}

}  // namespace game
