// The battle HUD's item buttons in the scene: a click uses up one item, casts its spell for
// the player's side, and the button's cooldown image shows the spell's remaining time.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/hud_inventory.h"
#include "game/store/inventory_card.h"
#include "game/store/shop_data.h"
#include "tests/game/spells/spells_fixture.h"

namespace game::testing {
namespace {

class HudItemCastTest : public SpellsFixture {
 protected:
  void TearDown() override {
    SpellsFixture::TearDown();
    ShopData::Reset();  // the store's state is process-wide
  }
};

TEST_F(HudItemCastTest, AnItemButtonCastsItsSpellAndShowsItsCooldown) {
  HudInventory* bar = HudInventory::instance;
  ASSERT_NE(bar, nullptr);
  const ItemType item = ItemType::RUDIVOZA_RAIN;
  ShopData::GiveItem(item, 2);
  bar->UpdateInventory();
  eng::GameObject* button = bar->itemToButtons[item].get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy()) << "an owned item's button shows";
  auto* card = button->GetComponent<InventoryCard>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->cooldownImage) << "the button's cooldown image is its own copy";
  EXPECT_EQ(card->cooldownImage->gameObject()->transform()->parent(), button->transform());
  EXPECT_FLOAT_EQ(card->cooldownImage->fillAmount(), 0);

  button->GetComponent<eng::Button>()->Press();
  eng::Ref<Spell> spell = Friendly()->GetSpell(item);
  ASSERT_TRUE(spell) << "cast for the player's side";
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(item), 1);
  Step();
  EXPECT_NEAR(card->cooldownImage->fillAmount(), 1, 0.01f);
  const float duration = spell->cooldown;
  StepSeconds(duration / 2);
  EXPECT_NEAR(card->cooldownImage->fillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(card->CanCast());

  StepUntilGone(spell, duration);
  Step();
  EXPECT_TRUE(card->CanCast());
  EXPECT_LT(card->cooldownImage->fillAmount(), 0.02f);
  button->GetComponent<eng::Button>()->Press();
  EXPECT_TRUE(Friendly()->HasSpell(item)) << "cast again once the time is over";
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(item), 0);
}

}  // namespace
}  // namespace game::testing
