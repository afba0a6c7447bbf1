#pragma once
// The skins of every unit kind, the skin each unit type wears and the skins the player owns.
// The skins are data assets (data/Skins, one record each, identified by its "name"); the
// equipped and owned names are saved together as one JSON document under the preference key
// "skinData":
//
//   {"currentSkins":{"SWORDSMAN":"Gold"},"purchasedSkins":{"SWORDSMAN":["Gold"]}}
//
// Member names are unit type names; the members keep the order they were read or added in.
// Everything is loaded once by the first query and every change is saved at once.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/ordered_map.h"
#include "game/core/skin.h"
#include "game/core/unit_type.h"

namespace game {

// What a skin purchase pays with: the shop's gems. The shop fills these when its library
// registers; unset, the player has no gems, nothing is charged and no screen is shown.
struct SkinWallet {
  static inline std::function<int()> gems;
  // Takes the gems (the shop also sets its displayed count to the new total).
  static inline std::function<void(int)> spendGems;
  // The shop menu's not-enough-gems screen.
  static inline std::function<void()> showNotEnoughGems;
  // Saves the shop's state after a purchase.
  static inline std::function<void()> saveShop;

  static int Gems() { return gems ? gems() : 0; }
  static void Reset() {
    gems = nullptr;
    spendGems = nullptr;
    showNotEnoughGems = nullptr;
    saveShop = nullptr;
  }
};

class SkinData {
 public:
  static constexpr const char* STORAGE_KEY = "skinData";
  // Where an unreadable saved document is kept before the next save replaces it.
  static constexpr const char* BACKUP_KEY = "skinData.unreadable";
  static constexpr const char* SKINS_FOLDER = "Skins";

  static const Skin& None() { return Skin::none(); }

  // Reads the skin assets (unless skins were added by code first) and the saved document, once.
  // Without a saved document, writes an empty one.
  static void Load();
  // Writes the document and saves the preference store.
  static void Save();

  // Adds a skin to the list of its kind, after the ones already there. Skins added before the
  // first Load stand in for the data folder.
  static void AddSkin(Skin skin);
  // The skins of a kind, in load order; empty when the kind has none. The lists are shared:
  // the skin shop orders them in place.
  static std::vector<Skin>& GetSkins(Skin::SkinUnit unit);
  // The skins of a unit type's kind; empty for a type without skins.
  static std::vector<Skin>& GetSkins(UnitType type);
  // The first skin of the list with that exact name, or None(). Does not load.
  static const Skin& GetSkinFromName(const std::vector<Skin>& skins, std::string_view name);

  // A free skin is owned from the start; a paid one once bought or won. A name that no skin of
  // the type's kind bears is logged and is not owned.
  static bool IsPurchased(UnitType type, std::string_view name);
  static bool IsPurchased(const Skin* skin);
  // Buys the skin with gems, or takes it without charge when `free` (a loot box). An owned
  // skin answers true and costs nothing. Too few gems: the not-enough-gems screen, false, and
  // nothing changes. A name no skin bears is logged and answers false.
  static bool Purchase(UnitType type, std::string_view name, bool free);
  static bool Purchase(const Skin& skin, bool free);
  // Equips an owned skin; false (and nothing changes) for one not owned.
  static bool SetSkin(UnitType type, std::string_view name, bool report);
  // The equipped skin. With no equipped name, the first free skin of the type becomes
  // equipped; a type without a free skin answers None() and stays unequipped. A saved name
  // that no skin bears answers None() and is kept.
  static Skin GetCurrentSkin(UnitType type);
  // The equipped name of the type, "" when none. Does not equip anything.
  static std::string CurrentSkinName(UnitType type);
  // The owned names of the type in the order they were acquired.
  static std::vector<std::string> PurchasedSkins(UnitType type);
  // The attachment a skin of the kind puts into a skeleton slot at an upgrade level (see
  // Skin::AttachmentAt); none when the kind has no skins.
  static std::optional<std::string> GetAttachment(Skin::SkinUnit unit, std::string_view skinName,
                                                  std::string_view slotName, int level);

  // Whether the kind's skins are sold under their own unit type. The castle archer and the
  // statue dress with skins that would be bought under another kind's type, so none of theirs
  // is offered for gems.
  static bool HasOwnUnitType(Skin::SkinUnit unit) { return Skin::FromUnitType(Skin::ToUnitType(unit)) == unit; }

  // The display term of a skin kind ("" for the castle archer and the statue).
  static std::string_view GetUnitName(Skin::SkinUnit unit);

  // Forgets skins, choices and the loaded flag, as at the start of the program (tests).
  static void Reset();

 private:
  static void LoadSkinAssets();
  static void ReadDocument(const std::string& text);

  static inline bool loaded = false;
  static inline bool skinsGiven = false;  // AddSkin ran before Load
  static inline std::map<Skin::SkinUnit, std::vector<Skin>> skinsForUnit;
  static inline eng::OrderedMap<std::string> currentSkinForEachUnit;             // unit type name -> skin
  static inline eng::OrderedMap<std::vector<std::string>> purchasedSkins;       // unit type name -> skins
};

}  // namespace game
