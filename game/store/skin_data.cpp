/*
 * Keeps the loaded skins, the worn skin of each unit type and the bought skins in process-wide
 * maps, filled once by Load and written back as one JSON text. Queries that depend on this state
 * call Load themselves, so callers need no start-up step. Skins are listed by kind, while worn and
 * owned names are keyed by unit type name, and the conversions in Skin connect the two. Purchase
 * adds owned names, SetSkin accepts only what IsPurchased confirms, and GetCurrentSkin may equip
 * and save a default by itself. Gems are reached only through the SkinWallet callbacks.
 */
#include "game/store/skin_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/persist/json_format.h"
#include "engine/persist/json_record.h"
#include "engine/persist/json_value.h"
#include "engine/persist/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/core/ad_services.h"

namespace game {

namespace {

std::vector<Skin>& NoSkins() {
  // Handed out for a kind without skins; cleared each time in case a caller wrote to it.
  static std::vector<Skin> empty;
  empty.clear();
  return empty;
}

// GetSkinFromName answers None() for a missing name, so callers use this exact comparison to tell
// an unknown name from a real skin.
bool IsKnown(const std::vector<Skin>& skins, std::string_view name) {
  for (const Skin& s : skins)
    if (s.name == name) return true;
  return false;
}

// The saved document, written in member order.
struct SavedSkins {
  eng::OrderedMap<std::string> currentSkins;
  eng::OrderedMap<std::vector<std::string>> purchasedSkins;
  template <class V>
  void VisitFields(V& v) {
    // ReadDocument looks up these same two keys; renaming one here alone would make the next start
    // ignore that part of the save.
    v("currentSkins", currentSkins);
    v("purchasedSkins", purchasedSkins);
  }
};

}  // namespace

void SkinData::Load() {
  if (loaded) return;
  // Set before the work below because LoadSkinAssets calls GetSkins, which calls Load again; with
  // the flag still false that would recurse without end.
  loaded = true;
  if (!skinsGiven) LoadSkinAssets();
  if (!eng::PlayerPrefs::HasKey(STORAGE_KEY)) {
    Save();
    return;
  }
  ReadDocument(eng::PlayerPrefs::GetString(STORAGE_KEY));
}

void SkinData::LoadSkinAssets() {
  for (const std::string& path : eng::Resources::Paths(SKINS_FOLDER)) {
    const std::string file = eng::Resources::Resolve(path);
    std::optional<nlohmann::json> doc = eng::Resources::LoadJson(path);
    if (!doc) continue;  // logged by the loader
    // The try block sits inside the loop, so one bad asset is logged and left out while the
    // remaining ones still load.
    try {
      Skin skin = Skin::FromJson(*doc, file, "");
      if (skin.name.empty()) throw eng::DataError(file, "name", "a skin needs its name");
      if (skin.cost < 0) throw eng::DataError(file, "cost", "a price in gems is 0 or more");
      if (skin.cost > 0 && !HasOwnUnitType(skin.unit)) {
        // It would be bought under another kind's unit type: never sold, worn as a free skin.
        eng::LogError("{}", eng::DataError(file, "cost", std::string(Skin::SkinUnitName(skin.unit)) +
                                                             " skins are not sold; this one is worn free")
                                .what());
        skin.cost = 0;
      }
      // Names must be unique within a kind only: the first one loaded wins, and another kind may
      // use the same name.
      if (IsKnown(GetSkins(skin.unit), skin.name)) {
        eng::LogError("skin left out: {}",
                      eng::DataError(file, "name", "a " + std::string(Skin::SkinUnitName(skin.unit)) + " skin named '" +
                                                       skin.name + "' is already loaded")
                          .what());
        continue;
      }
      skinsForUnit[skin.unit].push_back(std::move(skin));
    } catch (const eng::DataError& e) {
      eng::LogError("skin left out: {}", e.what());
    }
  }
}

void SkinData::ReadDocument(const std::string& text) {
  std::string error;
  const std::optional<eng::JsonValue> doc = eng::JsonValue::Parse(text, &error);
  if (!doc || !doc->IsObject()) {
    // Keep the damaged text where the next save does not overwrite it.
    eng::LogError("preference '{}': {}; starting with no skins chosen or owned, the text is kept under '{}'",
                  STORAGE_KEY, doc ? "not a JSON object" : error, BACKUP_KEY);
    // Only the backup key is set here; the preference store itself is saved by the next Save().
    eng::PlayerPrefs::SetString(BACKUP_KEY, text);
    return;
  }
  if (const eng::JsonValue* current = doc->Find("currentSkins")) {
    currentSkinForEachUnit.clear();
    for (const eng::JsonMember& m : current->Members()) {
      if (!ParseUnitType(m.key)) {
        eng::LogWarning("preference '{}': currentSkins.{} names no unit type; skipped", STORAGE_KEY, m.key);
      } else if (!m.value.IsString()) {
        eng::LogWarning("preference '{}': currentSkins.{} is a {}, not a skin name; skipped", STORAGE_KEY, m.key,
                        eng::JsonTypeName(m.value.Type()));
      } else {
        // The name is not checked against the loaded skins, so a choice whose skin has gone
        // survives; GetCurrentSkin deals with it.
        currentSkinForEachUnit[m.key] = m.value.AsString();
      }
    }
  }
  if (const eng::JsonValue* purchased = doc->Find("purchasedSkins")) {
    purchasedSkins.clear();
    for (const eng::JsonMember& m : purchased->Members()) {
      if (!ParseUnitType(m.key)) {
        eng::LogWarning("preference '{}': purchasedSkins.{} names no unit type; skipped", STORAGE_KEY, m.key);
        continue;
      }
      // Creates the entry before the value is checked, so a type whose value is not a list ends up
      // with an empty one.
      std::vector<std::string>& owned = purchasedSkins[m.key];
      if (!m.value.IsArray()) {
        eng::LogWarning("preference '{}': purchasedSkins.{} is a {}, not a list of skin names; skipped", STORAGE_KEY,
                        m.key, eng::JsonTypeName(m.value.Type()));
        continue;
      }
      // Bad elements are dropped one by one: ["Gold",7,"Ice"] gives Gold and Ice, with a warning
      // for index 1.
      for (std::size_t i = 0; i < m.value.Elements().size(); ++i) {
        const eng::JsonValue& name = m.value.Elements()[i];
        if (name.IsString())
          owned.push_back(name.AsString());
        else
          eng::LogWarning("preference '{}': purchasedSkins.{}[{}] is not a skin name; skipped", STORAGE_KEY, m.key, i);
      }
    }
  }
}

void SkinData::Save() {
  const SavedSkins doc{currentSkinForEachUnit, purchasedSkins};
  eng::PlayerPrefs::SetString(STORAGE_KEY, eng::ToJson(doc));
  // A failure is only logged; the change stays in memory and goes out again with the next
  // successful save.
  if (!eng::PlayerPrefs::Save()) eng::LogError("skins not saved: the preference store failed");
}

void SkinData::AddSkin(Skin skin) {
  // Only a skin added before the first Load replaces the data folder; a later one simply joins the
  // lists already loaded.
  if (!loaded) skinsGiven = true;
  const Skin::SkinUnit unit = skin.unit;
  skinsForUnit[unit].push_back(std::move(skin));
}

// A std::map keeps its nodes in place, so the returned list stays valid when another kind is
// added, but adding to the same kind may move the skins inside it.
std::vector<Skin>& SkinData::GetSkins(Skin::SkinUnit unit) {
  Load();
  auto it = skinsForUnit.find(unit);
  return it == skinsForUnit.end() ? NoSkins() : it->second;
}

std::vector<Skin>& SkinData::GetSkins(UnitType type) {
  const auto unit = Skin::FromUnitType(type);
  return unit ? GetSkins(*unit) : NoSkins();
}

const Skin& SkinData::GetSkinFromName(const std::vector<Skin>& skins, std::string_view name) {
  return Skin::FindByName(skins, name);
}

bool SkinData::IsPurchased(UnitType type, std::string_view name) {
  Load();
  const std::vector<Skin>& skins = GetSkins(type);
  if (!IsKnown(skins, name)) {
    eng::LogError("no {} skin is named '{}'", UnitTypeName(type), name);
    return false;
  }
  // Free skins are answered here, before the owned names are consulted, so they never need to be
  // stored.
  if (GetSkinFromName(skins, name).cost == 0) return true;
  // Find is used instead of the index operator so that a mere query creates no entry that would
  // later be saved.
  const std::vector<std::string>* owned = purchasedSkins.Find(UnitTypeName(type));
  if (!owned) return false;
  for (const std::string& n : *owned)
    if (n == name) return true;
  return false;
}

bool SkinData::IsPurchased(const Skin* skin) {
  return skin && IsPurchased(Skin::ToUnitType(skin->unit), skin->name);
}

bool SkinData::Purchase(UnitType type, std::string_view name, bool free) {
  Load();
  const std::vector<Skin>& skins = GetSkins(type);
  if (!IsKnown(skins, name)) {
    eng::LogError("cannot buy skin '{}': no {} skin bears that name", name, UnitTypeName(type));
    return false;
  }
  if (IsPurchased(type, name)) return true;
  const int cost = GetSkinFromName(skins, name).cost;
  if (!free) {
    // The price is compared before anything is touched: with 50 gems and a cost of 80 the screen
    // shows and both the gems and the owned names stay as they were. An unset wallet counts as 0
    // gems.
    if (SkinWallet::Gems() < cost) {
      if (SkinWallet::showNotEnoughGems) SkinWallet::showNotEnoughGems();
      return false;
    }
    if (SkinWallet::spendGems) SkinWallet::spendGems(cost);
  }
  purchasedSkins[UnitTypeName(type)].emplace_back(name);
  // This depends on the price and not on `free`, so a paid skin won from a loot box is reported
  // too, with its listed cost.
  if (cost > 0)
    AdServices::EventReport(AdEvent::PURCHASE_SKIN, "Skin",
                            "{\"skin\":" + eng::QuoteJsonString(name) + ",\"cost\":" + std::to_string(cost) + "}");
  // Gems and owned names live in separate documents, so a purchase has to save both.
  if (SkinWallet::saveShop) SkinWallet::saveShop();
  Save();
  return true;
}

bool SkinData::Purchase(const Skin& skin, bool free) {
  if (!HasOwnUnitType(skin.unit)) {
    eng::LogError("cannot buy skin '{}': {} skins are not sold", skin.name, Skin::SkinUnitName(skin.unit));
    return false;
  }
  return Purchase(Skin::ToUnitType(skin.unit), skin.name, free);
}

bool SkinData::SetSkin(UnitType type, std::string_view name, bool report) {
  if (!IsPurchased(type, name)) return false;
  currentSkinForEachUnit[UnitTypeName(type)] = std::string(name);
  Save();
  if (report) AdServices::EventReport(AdEvent::EQUIP_SKIN, "Skin", std::string(name));
  return true;
}

Skin SkinData::GetCurrentSkin(UnitType type) {
  Load();
  const std::vector<Skin>& skins = GetSkins(type);
  if (const std::string* equipped = currentSkinForEachUnit.Find(UnitTypeName(type))) {
    const Skin& s = GetSkinFromName(skins, *equipped);
    // The saved name is left alone, so this warning returns on each call until another skin is
    // equipped.
    if (s.IsNone() && !IsKnown(skins, *equipped))
      eng::LogWarning("preference '{}': the {} skin '{}' is no longer there; wearing the default", STORAGE_KEY,
                      UnitTypeName(type), *equipped);
    return s;
  }
  // The first free skin in the list's current order is taken, and the skin shop may have reordered
  // that list.
  for (const Skin& s : skins) {
    if (s.cost != 0) continue;
    const Skin chosen = s;  // SetSkin saves; the list stays as it is
    SetSkin(type, chosen.name, false);
    return chosen;
  }
  return None();
}

std::string SkinData::CurrentSkinName(UnitType type) {
  Load();
  const std::string* equipped = currentSkinForEachUnit.Find(UnitTypeName(type));
  return equipped ? *equipped : std::string();
}

std::vector<std::string> SkinData::PurchasedSkins(UnitType type) {
  Load();
  const std::vector<std::string>* owned = purchasedSkins.Find(UnitTypeName(type));
  // Purchase returns early for a free skin without recording it, so a skin that is merely free
  // does not get listed by buying it.
  return owned ? *owned : std::vector<std::string>{};
}

std::optional<std::string> SkinData::GetAttachment(Skin::SkinUnit unit, std::string_view skinName,
                                                   std::string_view slotName, int level) {
  Load();
  auto it = skinsForUnit.find(unit);
  if (it == skinsForUnit.end()) return std::nullopt;
  return GetSkinFromName(it->second, skinName).AttachmentAt(slotName, level);
}

std::string_view SkinData::GetUnitName(Skin::SkinUnit unit) {
  // There is no default label, so a compiler that checks switches over enums can point out a kind
  // added later.
  switch (unit) {
    case Skin::SkinUnit::MINER:
      return "Miner";
    case Skin::SkinUnit::SWORDSMAN:
      return "Swordsman";
    case Skin::SkinUnit::ARCHER:
      return "Rudivoza";
    case Skin::SkinUnit::SPEARMAN:
      return "Spearman";
    case Skin::SkinUnit::GIANT:
      return "Giant";
    case Skin::SkinUnit::WIZARD:
      return "Wizard";
    case Skin::SkinUnit::CASTLE_ARCHER:
    case Skin::SkinUnit::STATUE:
      break;
  }
  return {};
}

// The saved document is untouched, so the next query reads it again. References from GetSkins are
// invalid afterwards, and SkinWallet has its own Reset.
void SkinData::Reset() {
  loaded = false;
  skinsGiven = false;
  skinsForUnit.clear();
  currentSkinForEachUnit.clear();
  purchasedSkins.clear();
}

}  // namespace game
