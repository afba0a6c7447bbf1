#pragma once
// The battle HUD's bar of item buttons: one button per castable item kind, shown while the
// player owns the item (or the catalogue asks to show it anyway); a click casts the item's
// spell for the friendly side.
#include <array>
#include <map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/item_type.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class HudInventory : public eng::Component {
 public:
  ENG_COMPONENT(HudInventory)

  static inline HudInventory* instance = nullptr;

  eng::Ref<eng::GameObject> inventoryPrefab;  // the template of one button, hidden at start
  eng::Ref<eng::GameObject> content;          // holds the buttons
  eng::Ref<eng::Animator> shopButtonAnimator;
  std::map<ItemType, eng::Ref<eng::GameObject>> itemToButtons;

  // Kinds that are cast by other means and never get a button.
  static constexpr std::array<ItemType, 9> excludedItems = {
      ItemType::LIGHTNING_STORM,        ItemType::TRAINING_HASTE,     ItemType::RAISE_GOLD,
      ItemType::SUMMON_DEAD_THROWER,    ItemType::SUMMON_POUNCER,     ItemType::SUMMON_STONE_GIANT,
      ItemType::SUMMON_GOLDEN_RUDIVOZA, ItemType::SUMMON_REAPER,      ItemType::HEAL,
  };
  static bool IsExcluded(ItemType item);

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnDestroy() override;

  void UpdateInventory();
  void UseItem(ItemType item);

  // Whether the friendly side may cast the kind now: the boost spells need a living unit of
  // the type they boost.
  static bool MayCast(ItemType item);

 private:
  void MakeButton(ItemType item);
};

}  // namespace game
