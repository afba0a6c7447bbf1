#pragma once
// The button of one item in the battle HUD's inventory bar: holds the spell last cast from it
// and shows that spell's remaining time as its cooldown.
#include "engine/core/object.h"
#include "game/core/item_card.h"

namespace eng {
class Animator;
class GameObject;
class Image;
}  // namespace eng

namespace game {

class Spell;

class InventoryCard : public ItemCard {
 public:
  ENG_COMPONENT(InventoryCard)
  eng::Ref<eng::Image> cooldownImage;
  eng::Ref<Spell> spell;
  eng::Ref<eng::Animator> animator;  // the card's own, taken at start

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void AttachSpell(Spell* s) override;
  // Null when none is attached or its object is gone.
  Spell* GetAttachedSpell() const;
  // True without a spell, or once the attached spell's time is over.
  bool CanCast() const override;
};

}  // namespace game
