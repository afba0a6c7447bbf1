#pragma once
// The card of one item button in the battle HUD's inventory bar, as the bar sees it: a mark
// shown once a spell was cast from it, whether it may cast again, and the spell cast from it.
// The store's InventoryCard is the component that implements it.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class Spell;

class ItemCard : public eng::Component {
 public:
  eng::Ref<eng::GameObject> activated;  // shown once a spell has been cast from the card

  virtual void AttachSpell(Spell* s) = 0;
  // True without a spell, or once the attached spell's time is over.
  virtual bool CanCast() const = 0;
};

}  // namespace game
