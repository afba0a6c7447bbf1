/*
 * Holds the store's shared static state: the catalogue of items and offers, the gem balance and
 * the inventory. Load fills it once, catalogue first and saved state second, and the accessors
 * call it themselves, so callers need no set-up step. Item and gem changes go to the static
 * members and are then written out whole by Save; SpendGems is the exception and leaves saving to
 * its caller. `gems` is the true balance, while `gemsToDisplay` may lag behind it when a reward
 * effect is shown.
 */
#include "game/store/shop_data.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/persist/json_format.h"
#include "engine/persist/json_record.h"
#include "engine/persist/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/core/ad_services.h"
#include "game/core/campaign_progress.h"
#include "game/persistence/protected_player_prefs.h"

namespace game {

namespace {

constexpr int kMaxPrice = 1000000;
constexpr int kMaxReward = 1000000;

const eng::EnumNames<PurchaseLimit>& PurchaseLimitNames() {
  static const eng::EnumNames<PurchaseLimit> names{{{"NONE", PurchaseLimit::NONE}, {"ONCE", PurchaseLimit::ONCE}}};
  return names;
}

ItemData ReadItem(const eng::FieldReader& r) {
  ItemData d;
  r.ReadEnum("item", d.item, ItemTypeNames());
  r.ReadInRange("cost", d.cost, 0, kMaxPrice);
  r.Read("title", d.title);
  r.Read("description", d.description);
  r.Read("image", d.image);
  if (!d.image.empty())
    if (std::string problem = eng::Resources::PathProblem(d.image); !problem.empty()) r.Fail("image", problem);
  r.Read("showEvenIfHaveNone", d.showEvenIfHaveNone);
  r.Read("isInGameSpell", d.isInGameSpell);
  r.WarnUnread();
  return d;
}

PurchaseData ReadPurchase(const eng::FieldReader& r) {
  PurchaseData p;
  r.ReadEnum("limit", p.limit, PurchaseLimitNames());
  r.Read("isShow", p.isShow);
  r.Read("sku", p.sku);
  if (p.sku.empty()) r.Fail("sku", "an offer needs its sku");
  r.Read("name", p.name);
  r.ReadInRange("gems", p.gems, 0, kMaxReward);
  r.ReadInRange("chests", p.chests, 0, kMaxReward);
  r.ReadInRange("VideoCount", p.VideoCount, 1, 1000);
  r.ReadRecords("itemPackData", p.itemPackData, [](const eng::FieldReader& pr) {
    ItemPackData pack;
    pr.ReadEnum("item", pack.item, ItemTypeNames());
    pr.ReadInRange("count", pack.count, 0, kMaxReward);
    pr.WarnUnread();
    return pack;
  });
  r.WarnUnread();
  return p;
}

// The saved document, written in member order with exact whole numbers.
struct SavedShop {
  // Save fills these members by position, so their order must match its initialiser list.
  int gems = 0;
  bool hasDisabledAds = false;
  eng::OrderedMap<int> inventory;
  eng::OrderedMap<int> purchaseVideoCount;
  std::vector<std::string> oncePurchaseItem;
  template <class V>
  void VisitFields(V& v) {
    // LoadState looks the members up under these same names; a name changed on one side alone
    // would not be found when the record is read back.
    v("gems", gems);
    v("hasDisabledAds", hasDisabledAds);
    v("inventory", inventory);
    v("purchaseVideoCount", purchaseVideoCount);
    v("oncePurchaseItem", oncePurchaseItem);
  }
};

// A count read back: whole numbers exactly, fractions truncated; nothing outside an int.
std::optional<int> Count(const nlohmann::ordered_json& j) {
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (std::in_range<int>(v)) return static_cast<int>(v);
  } else if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (std::in_range<int>(v)) return static_cast<int>(v);
  } else if (j.is_number_float()) {
    // 2.9 becomes 2 and -2.9 becomes -2. The range test comes before the cast because converting a
    // double outside int's range is undefined.
    const double d = std::trunc(j.get<double>());
    if (d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
  }
  return std::nullopt;
}

// Reads an object of counts; members that are no count are named in `problems`.
void ReadCounts(const nlohmann::ordered_json& doc, const char* member, eng::OrderedMap<int>& out,
                std::vector<std::string>& problems) {
  const auto it = doc.find(member);
  // An absent member is no problem: `out` keeps what it held.
  if (it == doc.end()) return;
  if (!it->is_object()) {
    problems.push_back(std::string("\"") + member + "\" is no object");
    return;
  }
  out.clear();
  for (const auto& [name, value] : it->items()) {
    // One bad count is named and skipped; the others are still taken.
    if (std::optional<int> n = Count(value))
      out[name] = *n;
    else
      problems.push_back(std::string("\"") + member + "." + name + "\" is no count");
  }
}

// Builds the parameter text of an event, with the name and text quoted as JSON: "channel",
// "levels", 15 and true give {"amount":15,"channel":"levels"}; with false the amount comes last.
std::string JsonPair(std::string_view firstName, std::string_view first, int amount, bool amountFirst) {
  const std::string a = "\"amount\":" + std::to_string(amount);
  const std::string b = eng::QuoteJsonString(firstName) + ":" + eng::QuoteJsonString(first);
  return "{" + (amountFirst ? a + "," + b : b + "," + a) + "}";
}

}  // namespace

void ShopData::ReadFields(eng::FieldReader& r) {
  r.ReadInRange("minGemsPerLevel", minGemsPerLevel, 0, kMaxReward);
  r.ReadInRange("maxGemsPerFinishedLevel", maxGemsPerFinishedLevel, 0, kMaxReward);
  // Each bound may be valid alone and the pair still reversed, which would give GenerateGems a
  // negative span.
  if (maxGemsPerFinishedLevel < minGemsPerLevel)
    r.Fail("maxGemsPerFinishedLevel", "is below minGemsPerLevel (" + std::to_string(minGemsPerLevel) + ")");
  r.ReadRecords("items", items, ReadItem);
  r.ReadRecords("purchaseData", purchaseData, ReadPurchase);
}

// ---- loading and saving -------------------------------------------------------------------------

void ShopData::LoadCatalogue() {
  // A catalogue handed in by UseCatalogue stays as it is and skips the checks below.
  if (catalogueGiven) return;
  data = ShopCatalogue{};
  if (eng::Resources::Resolve(CATALOGUE_RESOURCE).empty()) {
    eng::LogError("no {} data: the store has no items and no offers", CATALOGUE_RESOURCE);
    return;
  }
  // A malformed template is reported by the resources, naming file and member.
  const ShopData* loaded = eng::Resources::Load<ShopData>(CATALOGUE_RESOURCE);
  if (!loaded) {
    eng::LogError("{} has no usable ShopData component: the store has no items and no offers", CATALOGUE_RESOURCE);
    return;
  }
  data = *static_cast<const ShopCatalogue*>(loaded);
  const std::string file = eng::Resources::Resolve(CATALOGUE_RESOURCE);
  std::set<ItemType> seen;
  for (const ItemData& d : data.items)
    if (!seen.insert(d.item).second)
      eng::LogWarning("{}: item {} is listed twice; the first entry is used", file, ItemTypeName(d.item));
  for (std::size_t i = 0; i < kItemTypeCount; ++i)
    if (!seen.count(static_cast<ItemType>(i)))
      eng::LogError("{}: items: no entry for {}; it cannot be bought, used or shown", file,
                    ItemTypeName(static_cast<ItemType>(i)));
  if (!std::any_of(data.purchaseData.begin(), data.purchaseData.end(),
                   [](const PurchaseData& p) { return p.sku == CHEST_OFFER_SKU; }))
    eng::LogError("{}: purchaseData: no offer \"{}\"; the loot-box video gives nothing", file, CHEST_OFFER_SKU);
}

// Restores the saved state member by member and gathers problems on the way. A text that is
// damaged or not a JSON object restores nothing; within a valid object a bad member costs only
// itself, so an unreadable inventory does not lose the gems. If a problem was noted, the stored
// text is copied to a backup key before a later Save replaces it.
void ShopData::LoadState() {
  const ProtectedPlayerPrefs::Read read = ProtectedPlayerPrefs::ReadString(STORAGE_KEY);
  if (read.source == ProtectedPlayerPrefs::Read::Source::None) {
    // Save does nothing until isLoaded is set, which Load does before calling here.
    Save();
    return;
  }
  std::vector<std::string> problems;
  std::string damaged;  // the text to keep aside
  nlohmann::ordered_json doc;
  if (read.source == ProtectedPlayerPrefs::Read::Source::Damaged) {
    problems.push_back("the enciphered copy is damaged (" + read.problem + ")");
    damaged = read.stored;
  } else {
    // The last argument turns parse exceptions off; bad text yields a discarded value instead.
    doc = nlohmann::ordered_json::parse(read.value, nullptr, false);
    if (doc.is_discarded())
      problems.push_back(read.value.empty() ? "the stored text is empty" : "the stored text is not JSON");
    else if (!doc.is_object())
      problems.push_back(std::string("the stored text is a JSON ") + doc.type_name() + ", not an object");
    damaged = read.value;
  }
  if (problems.empty()) {
    if (const auto g = doc.find("gems"); g == doc.end()) {
      problems.push_back("\"gems\" is missing");
    } else {
      // -1 stands for a value that is no int, so one test rejects it together with negative
      // balances.
      const int n = Count(*g).value_or(-1);
      if (n < 0)
        problems.push_back("\"gems\" is no count of gems");
      else
        gems = n;
    }
    gemsToDisplay = static_cast<float>(gems);
    if (const auto it = doc.find("hasDisabledAds"); it != doc.end()) {
      if (it->is_boolean())
        hasDisabledAds = it->get<bool>();
      else
        problems.push_back("\"hasDisabledAds\" is no boolean");
    }
    ReadCounts(doc, "purchaseVideoCount", purchaseVideoCount, problems);
    if (const auto it = doc.find("oncePurchaseItem"); it != doc.end() && it->is_array()) {
      std::vector<std::string> list;
      for (const auto& e : *it) {
        if (e.is_string())
          list.push_back(e.get<std::string>());
        else
          problems.push_back("\"oncePurchaseItem\" holds something that is no sku");
      }
      oncePurchaseItem = std::move(list);
    }
    ReadCounts(doc, "inventory", inventory, problems);
  }
  if (problems.empty()) return;
  std::string all;
  for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
  // The values stay out of the log; the text itself is kept aside for whoever looks into it.
  eng::PlayerPrefs::SetString(BACKUP_KEY, damaged);
  // Text found directly under STORAGE_KEY gets its own backup when it differs from what was read,
  // so it does not overwrite the first one.
  if (eng::PlayerPrefs::HasKey(STORAGE_KEY)) {
    if (const std::string clear = eng::PlayerPrefs::GetString(STORAGE_KEY); clear != read.value)
      eng::PlayerPrefs::SetString(CLEAR_BACKUP_KEY, clear);
  }
  if (!eng::PlayerPrefs::Save()) eng::LogError("\"{}\" not saved: the preference store failed", BACKUP_KEY);
  eng::LogError("store state \"{}\": {}; what it could not give starts anew, and the stored text is kept under \"{}\"",
                STORAGE_KEY, all, BACKUP_KEY);
}

void ShopData::Load() {
  if (isLoaded) return;
  // The listener stays until Reset, and the id test keeps it from being added twice. It sets the
  // shown balance to the true one after a scene load, whatever a reward effect left there.
  if (sceneListener < 0)
    sceneListener = eng::SceneManager::AddSceneLoadedListener(
        [](const std::string&) { gemsToDisplay = static_cast<float>(gems); });
  // Set before the state is read: LoadState may call Save, which needs the flag, and an accessor
  // called on the way would otherwise load again.
  isLoaded = true;
  LoadCatalogue();
  LoadState();
}

void ShopData::Save() {
  // Without this, saving before loading would overwrite the stored record with empty defaults.
  if (!isLoaded) return;
  SavedShop doc{gems, hasDisabledAds, inventory, purchaseVideoCount, oncePurchaseItem};
  ProtectedPlayerPrefs::SetString(STORAGE_KEY, eng::ToJson(doc));
}

// ---- lookups ------------------------------------------------------------------------------------

const ItemData* ShopData::GetItemData(ItemType item) {
  Load();
  // The first match wins. The pointer leads into `data`, so it is good only until UseCatalogue or
  // Reset replaces the catalogue.
  for (const ItemData& d : data.items)
    if (d.item == item) return &d;
  return nullptr;
}

const PurchaseData* ShopData::GetPurchaseData(std::string_view sku) {
  Load();
  for (const PurchaseData& p : data.purchaseData)
    if (p.sku == sku) return &p;
  return nullptr;
}

int ShopData::GetNumberOfItemInInventory(ItemType item) {
  Load();
  const int* n = inventory.Find(ItemTypeName(item));
  return n ? *n : 0;
}

int ShopData::GetNumberOfVideoInPurchase(std::string_view sku) {
  Load();
  const int* n = purchaseVideoCount.Find(sku);
  return n ? *n : 0;
}

int ShopData::GetGems() {
  Load();
  return gems;
}

// ---- changes ------------------------------------------------------------------------------------

void ShopData::GiveItem(ItemType item, int amount, bool showEffect) {
  Load();
  const std::string_view name = ItemTypeName(item);
  if (name.empty() || amount < 0) {
    eng::LogError("store: refused to give {} of item {}", amount, static_cast<int>(item));
    return;
  }
  int& count = inventory[name];
  // Summed in long long so that a full count stays at INT_MAX instead of overflowing.
  count = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(count) + amount));
  if (item == ItemType::BASIC_LOOT_BOX)
    AdServices::EventReport(AdEvent::CHEST_RECEIVED, "Amount", std::to_string(amount));
  else
    AdServices::EventReport(AdEvent::ITEM_RECEIVE, "Item", JsonPair("itme", name, amount, false));
  if (amount > 0 && showEffect && showItemRewardEffect)
    for (int i = 0; i < amount; ++i) showItemRewardEffect(item, 0.4f + 0.4f * eng::Random::value(), 1.f);
  Save();
}

bool ShopData::BuyItem(ItemType item, bool free) {
  Load();
  const ItemData* d = GetItemData(item);
  if (!d) {
    eng::LogError("store: item {} has no catalogue entry and cannot be bought", ItemTypeName(item));
    return false;
  }
  if (!free && gems < d->cost) {
    if (showNotEnoughGems) showNotEnoughGems();
    return false;
  }
  if (!free) {
    gems -= d->cost;
    gemsToDisplay = static_cast<float>(gems);
  }
  int& count = inventory[ItemTypeName(item)];
  if (count < INT_MAX) ++count;
  if (!free && showItemRewardEffect) showItemRewardEffect(item, 0.f, 2.f);
  // The payment and the item go into the same record, so one is not saved without the other.
  Save();
  return true;
}

bool ShopData::ConsumeItem(ItemType item) {
  Load();
  int* count = inventory.Find(ItemTypeName(item));
  if (!count || *count <= 0) return false;
  // `count` points into the inventory, so nothing called between the lookup and the decrement may
  // add or remove entries.
  UpdateConsumeEvent(item);
  --*count;
  Save();
  return true;
}

void ShopData::UpdateConsumeEvent(ItemType item) {
  const ItemData* d = GetItemData(item);
  // An owned item without a catalogue entry can still be consumed; its cost is then reported as 0.
  AdServices::EventReport(AdEvent::GEM_SPENT, "Cost", std::to_string(d ? d->cost : 0));
  AdServices::EventReport(AdEvent::CONSUME_ITEM, "Item", std::string(ItemTypeName(item)));
}

void ShopData::GiveGems(int amount, std::string_view channel, bool showEffect, eng::GameObject* origin) {
  if (amount == 0) return;
  Load();
  const int old = gems;
  // A negative amount takes gems away but stops at 0: 5 gems and -8 give 0.
  gems = static_cast<int>(std::clamp<long long>(static_cast<long long>(gems) + amount, 0, INT_MAX));
  Save();
  // With an effect, the shown balance is not touched here; the effect receives the old and the new
  // total instead.
  if (showEffect && showGemRewardEffect)
    showGemRewardEffect(old, gems, origin);
  else
    gemsToDisplay = static_cast<float>(gems);
  AdServices::EventReport(AdEvent::GET_GEMS, "Params", JsonPair("channel", channel, amount, true));
}

void ShopData::SpendGems(int amount) {
  Load();
  // A shortfall stops at 0 and is not reported, so the caller must compare balance and price
  // first. Nothing is written until Save.
  gems = static_cast<int>(std::clamp<long long>(static_cast<long long>(gems) - amount, 0, INT_MAX));
  gemsToDisplay = static_cast<float>(gems);
}

int ShopData::GenerateGems() {
  Load();
  const int lo = data.minGemsPerLevel, hi = data.maxGemsPerFinishedLevel;
  // With bounds 10 and 20, a random 0.57 gives 15.7 and so 15; 20 itself needs a random value of
  // 1.
  const int a = static_cast<int>(std::floor(eng::Random::value() * static_cast<float>(hi - lo) + static_cast<float>(lo)));
  int b = std::max(lo, std::min(hi, a));
  // Halved after the clamp, so this mode can pay less than the minimum: with a minimum of 10, 15
  // becomes 7.
  if (CampaignProgress::Current().GetGameType() == GameType::ENDLESS_UNDEAD) b /= 2;
  GiveGems(b, "levels", false, nullptr);
  // The effect runs from 0 to the award, not between balances, so GiveGems is told to show none.
  if (showGemRewardEffect) showGemRewardEffect(0, b, nullptr);
  return b;
}

void ShopData::UseCatalogue(ShopCatalogue catalogue) {
  data = std::move(catalogue);
  catalogueGiven = true;
}

void ShopData::Reset() {
  // Only memory is cleared; the stored record stays and is read again by the next Load.
  isLoaded = false;
  catalogueGiven = false;
  data = ShopCatalogue{};
  gems = 0;
  gemsToDisplay = 0;
  hasDisabledAds = false;
  inventory.clear();
  purchaseVideoCount.clear();
  oncePurchaseItem.clear();
  showNotEnoughGems = nullptr;
  showItemRewardEffect = nullptr;
  showGemRewardEffect = nullptr;
  if (sceneListener >= 0) eng::SceneManager::RemoveSceneLoadedListener(sceneListener);
  sceneListener = -1;
}

}  // namespace game
