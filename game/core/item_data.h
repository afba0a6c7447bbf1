#pragma once
// One entry of the store's item catalogue, as the battle HUD shows it.
#include <string>

#include "game/core/item_type.h"

namespace game {

struct ItemData {
  ItemType item{};
  int cost = 0;                 // price in gems
  std::string title;            // localization term of the name
  std::string description;      // localization term of the description
  std::string image;            // sprite name
  bool showEvenIfHaveNone = false;
  bool isInGameSpell = true;
};

}  // namespace game
