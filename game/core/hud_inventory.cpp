/*
 * Builds the bar of item buttons and turns a click into a spell. Start copies a template once for
 * each item kind that is not excluded, and UpdateInventory then decides from the catalogue and the
 * owned count which copies are visible. A click runs UseItem, which checks whether the cast is
 * allowed, takes the item from the store, creates the spell and refreshes the bar. Counts are read
 * from the store each time and not kept here.
 */
#include "game/core/hud_inventory.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/item_card.h"
#include "game/core/sound_manager.h"
#include "game/core/store_services.h"
#include "game/core/team.h"
#include "game/spells/spell.h"

namespace game {

bool HudInventory::IsExcluded(ItemType item) {
  return std::find(excludedItems.begin(), excludedItems.end(), item) != excludedItems.end();
}

void HudInventory::ReadFields(eng::FieldReader& r) {
  r.ReadRef("inventoryPrefab", inventoryPrefab);
  r.ReadRef("content", content);
  r.ReadRef("shopButtonAnimator", shopButtonAnimator);
}

void HudInventory::Start() {
  instance = this;
  if (!inventoryPrefab) {
    eng::LogError("HudInventory on '{}': no inventoryPrefab, the item bar stays empty", gameObject()->name());
    return;
  }
  // Of the 19 kinds 9 are excluded, so 10 buttons are made, whether or not the player owns the
  // item; later count changes only show or hide them.
  for (std::size_t i = 0; i < kItemTypeCount; ++i) {
    const auto item = static_cast<ItemType>(i);
    if (!IsExcluded(item)) MakeButton(item);
  }
  inventoryPrefab->SetActive(false);
  UpdateInventory();
}

void HudInventory::MakeButton(ItemType item) {
  eng::GameObject* parent = content ? content.get() : gameObject();
  eng::GameObject* button = eng::Instantiate(inventoryPrefab.get(), parent);
  if (!button) return;
  button->transform()->set_localScale({1, 1, 1});
  button->SetActive(true);
  itemToButtons[item] = button;

  // Laid out ahead of the last fixed child of the bar (the shop button).
  if (eng::Transform* templateParent = inventoryPrefab->transform()->parent())
    button->transform()->SetSiblingIndex(std::max(0, templateParent->childCount() - 2));

  const ItemData* data = StoreServices::GetItemData(item);
  // Without a catalogue (no store installed) every item lacks data, as expected; an installed
  // catalogue that lacks an item is a data fault, said once, not per item.
  static bool warnedMissing = false;
  if (!data && StoreServices::HasCatalogue() && !warnedMissing) {
    warnedMissing = true;
    eng::LogWarning("HudInventory: no catalogue entry for {} (and maybe others); its button stays hidden",
                    ItemTypeName(item));
  }
  if (auto* image = button->GetComponent<eng::Image>(); image && data) image->set_sprite(data->image);
  if (auto* text = button->GetComponentInChildren<eng::Text>(true))
    text->set_text(std::to_string(StoreServices::GetNumberOfItemInInventory(item)));
  if (auto* card = button->GetComponent<ItemCard>(); card && card->activated)
    card->activated->SetActive(false);

  eng::Vector3 p = button->transform()->localPosition();
  p.z = 0;
  button->transform()->set_localPosition(p);

  if (auto* b = button->GetComponent<eng::Button>()) {
    // The listener holds a reference that is tested at click time instead of a bare this pointer.
    eng::Ref<HudInventory> self(this);
    b->onClick.AddListener([self, item] {
      if (self) self->UseItem(item);
    });
  }
}

void HudInventory::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HudInventory::UpdateInventory() {
  for (auto& [item, buttonRef] : itemToButtons) {
    eng::GameObject* button = buttonRef.get();
    if (!button) continue;
    const ItemData* data = StoreServices::GetItemData(item);
    const int count = StoreServices::GetNumberOfItemInInventory(item);
    // The catalogue must know the item as an in-game spell; after that one owned item is enough,
    // or the flag that shows it even at a count of 0.
    const bool show = data && data->isInGameSpell && (count > 0 || data->showEvenIfHaveNone);
    button->SetActive(show);
    if (!show) continue;
    if (auto* text = button->GetComponentInChildren<eng::Text>(true)) text->set_text(std::to_string(count));
  }
}

bool HudInventory::MayCast(ItemType item) { return Spell::MayCast(item); }

// The checks run before the item is consumed, so a refused cast costs nothing. A decided match or
// a card whose spell is still running ends the click silently, while a spell that may not be cast
// now plays the error sound.
void HudInventory::UseItem(ItemType item) {
  GameController* gc = GameController::instance;
  if (gc && gc->winningTeam) return;
  eng::GameObject* button = nullptr;
  if (auto it = itemToButtons.find(item); it != itemToButtons.end()) button = it->second.get();
  ItemCard* card = button ? button->GetComponent<ItemCard>() : nullptr;
  if (card && !card->CanCast()) return;

  const eng::Vector3 camera = SoundManager::CameraPosition();
  if (!MayCast(item)) {
    SoundManager::PlayRandomSound("Error", camera, 1, false, 128, SoundManager::MixerGroup::DEFAULT);
    return;
  }
  if (StoreServices::ConsumeItem(item)) {
    Spell* prefab = GamePool::GetSpellPrefab(item);
    if (!prefab) {
      eng::LogError("HudInventory: no spell template for {}; the item was used up without effect", ItemTypeName(item));
    } else if (eng::GameObject* go = eng::Instantiate(prefab->gameObject())) {
      if (auto* spell = go->GetComponent<Spell>()) {
        // The spell gets its team before the card takes hold of it, and from then on the card can
        // refuse further casts until that spell is over.
        spell->Init(gc ? gc->friendlyTeam.get() : nullptr);
        if (card) card->AttachSpell(spell);
      }
    }
    // Using the last item brings the count to 0, which hides the button unless the catalogue shows
    // it anyway.
    UpdateInventory();
    SoundManager::PlayRandomSound("SpellActivate", camera, 1, false, 1, SoundManager::MixerGroup::UI);
    return;
  }
  // Reached when the store did not hand over an item. Only a count of 0 points the player to the
  // shop; any other count ends without feedback.
  if (StoreServices::GetNumberOfItemInInventory(item) != 0) return;
  if (shopButtonAnimator) shopButtonAnimator->SetTrigger("Blink");
  SoundManager::PlayRandomSound("Error", camera, 1, false, 1, SoundManager::MixerGroup::UI);
}

}  // namespace game
