#pragma once
// The skins known per unit kind and the player's equipped skin per unit type. Loading the
// skin assets and the saved choice comes later; until then the lists are filled by code.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/unit_type.h"
#include "game/core/skin.h"

namespace game {

class SkinData {
 public:
  static const Skin& None() { return Skin::none(); }

  // Adds a skin to the list of its kind, after the ones already there.
  static void AddSkin(Skin skin);
  // The skins of a kind, in the order they were added; empty when the kind has none.
  static const std::vector<Skin>& GetSkins(Skin::SkinUnit unit);
  // The skins of a unit type's kind; empty for a type without skins.
  static const std::vector<Skin>& GetSkins(UnitType type);
  // The first skin of the list with that exact name, or None().
  static const Skin& GetSkinFromName(const std::vector<Skin>& skins, std::string_view name);

  // The equipped skin of the type. With no equipped name, the first free skin of the type
  // becomes equipped; a type without a free skin answers None() and stays unequipped. A
  // stored name that no skin bears answers None() and is kept.
  static Skin GetCurrentSkin(UnitType type);
  // Equips by name (no ownership check yet).
  static void SetCurrentSkin(UnitType type, std::string name);
  // The equipped name of the type, "" when none.
  static std::string CurrentSkinName(UnitType type);

  // The display term of a skin kind ("" for the castle archer and the statue).
  static std::string_view GetUnitName(Skin::SkinUnit unit);

  // Forgets every skin and equipped name (tests, a fresh start).
  static void Reset();

 private:
  static inline std::map<Skin::SkinUnit, std::vector<Skin>> skinsForUnit;
  static inline std::map<UnitType, std::string> currentSkinForEachUnit;
};

}  // namespace game
