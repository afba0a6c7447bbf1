/*
 * Mirrors the attached spell on its card: AttachSpell stores the reference, and Update turns it
 * into the animator flag and the cooldown fill.
 */
#include "game/store/inventory_card.h"

#include "engine/anim/animator.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/spells/spell.h"

namespace game {

void InventoryCard::ReadFields(eng::FieldReader& r) {
  r.ReadRef("activated", activated);
  r.ReadRef("cooldownImage", cooldownImage);
}

void InventoryCard::Start() {
  if (activated) activated->SetActive(false);
  animator = GetComponent<eng::Animator>();
}

void InventoryCard::OnEnable() {
  if (cooldownImage) cooldownImage->set_fillAmount(0);
}

void InventoryCard::Update() {
  Spell* s = GetAttachedSpell();
  if (animator && animator->controller()) animator->SetBool("IsActivated", s != nullptr);
  if (s && cooldownImage) cooldownImage->set_fillAmount(s->GetCooldownRatioRemaining());
}

void InventoryCard::AttachSpell(Spell* s) {
  spell = s;
  if (activated) activated->SetActive(true);
}

Spell* InventoryCard::GetAttachedSpell() const {
  Spell* s = spell.get();
  // The object is checked as well as the reference, so a spell that has lost its object counts as
  // none and CanCast allows a new cast.
  return s && s->gameObject() ? s : nullptr;
}

bool InventoryCard::CanCast() const {
  const Spell* s = GetAttachedSpell();
  return !s || s->GetCooldownRatioRemaining() <= 0;
}

}  // namespace game
