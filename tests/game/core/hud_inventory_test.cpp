// The battle HUD's item bar built in code: one button per castable kind, shown by the
// catalogue flags and the inventory, and clicks that use up an item and cast its spell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/hud_inventory.h"
#include "game/store/inventory_card.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/spells/spell.h"
#include "game/store/shop_data.h"
#include "engine/persist/player_prefs.h"
#include "game/persistence/protected_player_prefs.h"
#include "tests/game/register_game.h"

namespace game {
namespace {

// These tests build the item bar, a match and a shop catalogue by hand and drive them with fixed
// frames of 1/60 s. SetUp resets the static stores and makes a controller with two bare teams; a
// test then sets flags, owned counts and spell templates, and calls BuildHud, whose last step
// starts the bar. A click goes to the button's own handler, which may take an item from ShopData,
// save, and put a running Spell on the friendly team and on the card. The later tests exercise
// Spell timing and ShopData directly, without a bar.
constexpr float kDt = 1.f / 60;
// At kDt this is 600 frames, long enough to click again while a cast is still running.
constexpr float kCooldown = 10;

void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) eng::Engine::Frame(kDt);
}
// Rounds to the nearest frame, so 5 s gives 300 frames even if the float division lands just below
// 300. A negative time runs no frames.
void StepSeconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }

// SetUp writes this name into the catalogue and the build test expects it on the button, so both
// sides share one rule.
std::string SpriteOf(ItemType item) { return "item_" + std::string(ItemTypeName(item)); }

// The order is part of the expectation: it is compared with the bar's map and with the positions
// of the buttons.
const std::vector<ItemType>& ButtonKinds() {
  static const std::vector<ItemType> kinds = {
      ItemType::MINER_GOLD_RUSH, ItemType::SWORDSMAN_RAGE, ItemType::RUDIVOZA_RAIN,  ItemType::SPEARMAN_MADNESS,
      ItemType::SPAWN_RURUZ,     ItemType::STATUE_TURRET,  ItemType::GOLDEN_SPEARMAN, ItemType::THE_ELITE,
      ItemType::THE_ANCIENT_GIANT, ItemType::BASIC_LOOT_BOX,
  };
  return kinds;
}

// Set up the catalogue, inventory and spell pool before BuildHud, because the bar reads them when
// it starts. A later change of the inventory reaches the buttons with the bar's next update.
class HudInventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration belongs to the process, not to the test, so the flag is static and survives the
    // new fixture object made for each test.
    static bool registered = false;
    if (!registered) {
      registered = true;
      eng::InstallEngineServices();
      RegisterCoreComponents();
      RegisterModeLibraries();
    }
    eng::ResetEngine(20240611, 1000.0);
    // These stores are static and would carry items, spells and pointers over from the previous
    // test.
    ShopData::Reset();
    GamePool::ResetAll();
    SoundManager::ResetAll();
    SoundManager::hasInit = true;  // no manager: sounds stay silent
    HudInventory::instance = nullptr;

    // Every kind in the catalogue, an in-game spell shown only when owned, unless a test
    // says otherwise. The stored state starts empty.
    eng::PlayerPrefs::UseInMemory();
    ShopCatalogue catalogue;
    // Entries are added in enum order, so an entry's index equals its enum value. Data() depends
    // on this.
    for (std::size_t i = 0; i < kItemTypeCount; ++i) {
      ItemData d;
      d.item = static_cast<ItemType>(i);
      d.cost = 5;
      d.image = SpriteOf(d.item);
      catalogue.items.push_back(d);
    }
    // The catalogue is put in place before Load, and the preferences were switched to memory
    // above, so loading touches neither real shop data nor a player's saved state.
    ShopData::UseCatalogue(std::move(catalogue));
    ShopData::Load();

    // The match: two sides and no winner yet. The controller is a template so none of its
    // hooks run; the teams are built by hand.
    controller_ = eng::GameObject::CreateAsset("Match")->AddComponent<GameController>();
    controller_->friendlyTeam.reset(new Team(nullptr, nullptr, 1, nullptr, TeamVariables{}));
    controller_->enemyTeam.reset(new Team(nullptr, nullptr, -1, nullptr, TeamVariables{}));
    // Set by hand because the template's hooks do not run; TearDown clears it again.
    GameController::instance = controller_;
  }

  // Two tests also call TearDown and SetUp inside a loop to get a fresh match per case, so the
  // pair must work repeatedly within one test. After such a call hud_, content_ and shopButton_
  // are stale until BuildHud runs again.
  void TearDown() override {
    eng::World::Get().Clear();
    GameController::instance = nullptr;
    HudInventory::instance = nullptr;
    GamePool::ResetAll();
    SoundManager::ResetAll();
    ShopData::Reset();
  }

  // Valid while the catalogue has one entry per kind in enum order. Once an entry is erased the
  // later ones move down, and this would return the wrong kind.
  ItemData& Data(ItemType item) { return ShopData::data.items[static_cast<std::size_t>(item)]; }
  // Writes the entry directly, without saving. A count of 0 still makes an entry, which differs
  // from never having owned the item.
  static void Own(ItemType item, int count) { ShopData::inventory[ItemTypeName(item)] = count; }
  static int Owned(ItemType item) { return ShopData::GetNumberOfItemInInventory(item); }
  Team* Friendly() const { return controller_->friendlyTeam.get(); }

  // A spell template of the kind in the pool, lasting kCooldown seconds.
  static Spell* RegisterSpell(ItemType item) {
    // Made as an asset, so it acts as a template: a cast instantiates a copy, and LiveSpells()
    // does not count the template itself.
    auto* spell = eng::GameObject::CreateAsset("Spell" + std::string(ItemTypeName(item)))->AddComponent<Spell>();
    spell->item = item;
    spell->cooldown = kCooldown;
    GamePool::spells.emplace_back(spell);
    return spell;
  }

  // The bar as the scene lays it out: the button template first, the shop button last.
  void BuildHud(bool withShopAnimator = true) {
    eng::GameObject* root = eng::GameObject::Create("InventoryHud");
    content_ = eng::GameObject::Create("Content", root);
    eng::GameObject* button = eng::GameObject::Create("InventoryButton", content_);
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>();
    eng::GameObject* count = eng::GameObject::Create("Count", button);
    count->AddComponent<eng::Text>();
    eng::GameObject* activated = eng::GameObject::Create("Activated", button);
    auto* card = button->AddComponent<InventoryCard>();
    card->activated = activated;
    // Created after the template, which makes it the last child. The bar has to insert its buttons
    // between the two.
    shopButton_ = eng::GameObject::Create("ShopButton", content_);

    // The fields are filled in after the component is added but before the Step at the end, which
    // is when the bar starts and uses them.
    hud_ = root->AddComponent<HudInventory>();
    hud_->inventoryPrefab = button;
    hud_->content = content_;
    if (withShopAnimator) {
      auto* animator = shopButton_->AddComponent<eng::Animator>();
      // "Blink" lasts 100 s and has no transition back, so one trigger stays visible to Blinked()
      // for the rest of a test. With a short state a late check could miss it.
      animator->set_controller(eng::AnimatorController::LoadFromText(
          R"({"parameters": [{"name": "Blink", "type": "trigger"}],
              "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Blink", "length": 100}],
              "transitions": [{"from": "Idle", "to": "Blink", "trigger": "Blink"}]})",
          "ShopButtonTest"));
      hud_->shopButtonAnimator = animator;
    }
    Step();  // starts the bar
  }

  // Null means that the bar made no button for the kind; a button that exists but is hidden is
  // still returned.
  eng::GameObject* ButtonOf(ItemType item) const {
    auto it = hud_->itemToButtons.find(item);
    return it == hud_->itemToButtons.end() ? nullptr : it->second.get();
  }
  InventoryCard* CardOf(ItemType item) const {
    eng::GameObject* b = ButtonOf(item);
    return b ? b->GetComponent<InventoryCard>() : nullptr;
  }
  std::string CountTextOf(ItemType item) const {
    eng::GameObject* b = ButtonOf(item);
    // The true includes inactive objects, so the count of a hidden button can be read as well.
    auto* t = b ? b->GetComponentInChildren<eng::Text>(true) : nullptr;
    return t ? t->text() : "<no text>";
  }
  // Presses the button component directly, with no pointer input or layout involved. A failed
  // assertion here leaves just this helper, and the calling test goes on.
  void Click(ItemType item) const {
    eng::GameObject* b = ButtonOf(item);
    ASSERT_NE(b, nullptr);
    b->GetComponent<eng::Button>()->Press();
  }
  // Also false when the shop button has no animator, which lets one expectation cover both
  // set-ups.
  bool Blinked() const {
    auto* animator = shopButton_->GetComponent<eng::Animator>();
    return animator && animator->IsInState("Blink");
  }
  std::vector<Spell*> LiveSpells() const {
    std::vector<Spell*> live;
    for (Spell* s : eng::FindObjectsOfType<Spell>())
      if (s->gameObject()->activeInHierarchy()) live.push_back(s);
    return live;
  }

  // Plain pointers that own nothing; the objects belong to the engine's world or its assets.
  GameController* controller_ = nullptr;
  HudInventory* hud_ = nullptr;
  eng::GameObject* content_ = nullptr;
  eng::GameObject* shopButton_ = nullptr;
  // The stored state: it changes with every save that changes something.
  static std::string Saved() { return eng::PlayerPrefs::GetString(ShopData::STORAGE_KEY); }
};

// ---- building the bar ------------------------------------------------------------------------

TEST_F(HudInventoryTest, StartMakesOneButtonPerKindButTheExcludedInDeclarationOrder) {
  Own(ItemType::SWORDSMAN_RAGE, 3);
  BuildHud();
  EXPECT_EQ(HudInventory::instance, hud_);

  std::vector<ItemType> made;
  for (auto& [item, button] : hud_->itemToButtons) made.push_back(item);
  EXPECT_EQ(made, ButtonKinds());
  for (std::size_t i = 0; i < kItemTypeCount; ++i) {
    const auto item = static_cast<ItemType>(i);
    // Runs over the whole enum, so the rule is tested both ways: an excluded kind has no button,
    // and a kind that is not excluded has one.
    EXPECT_EQ(HudInventory::IsExcluded(item), ButtonOf(item) == nullptr) << ItemTypeName(item);
  }

  // Template first and hidden, the buttons in order, the shop button still last.
  const eng::Transform* bar = content_->transform();
  // Ten kinds plus the template and the shop button make 12 children.
  ASSERT_EQ(bar->childCount(), static_cast<int>(ButtonKinds().size()) + 2);
  EXPECT_FALSE(hud_->inventoryPrefab->activeSelf());
  EXPECT_EQ(bar->GetChild(0)->gameObject(), hud_->inventoryPrefab.get());
  EXPECT_EQ(bar->GetChild(bar->childCount() - 1)->gameObject(), shopButton_);
  for (std::size_t i = 0; i < ButtonKinds().size(); ++i) {
    const ItemType item = ButtonKinds()[i];
    eng::GameObject* b = ButtonOf(item);
    ASSERT_NE(b, nullptr);
    // Shifted by one because the template holds index 0.
    EXPECT_EQ(bar->GetChild(static_cast<int>(i) + 1)->gameObject(), b) << ItemTypeName(item);
    EXPECT_EQ(b->GetComponent<eng::Image>()->sprite(), SpriteOf(item));
    EXPECT_FALSE(CardOf(item)->activated->activeSelf()) << ItemTypeName(item);
    EXPECT_EQ(b->transform()->localPosition().z, 0.f);
    // Exactly one listener: with two, a single click would use the item twice.
    EXPECT_EQ(b->GetComponent<eng::Button>()->onClick.listenerCount(), 1);
  }
  EXPECT_EQ(CountTextOf(ItemType::SWORDSMAN_RAGE), "3");
}

// The rows spell out the rule: shown when the kind is an in-game spell and is either owned at
// least once or flagged to show anyway. Five owned STATUE_TURRET stay hidden because the first
// condition fails.
TEST_F(HudInventoryTest, ButtonShowsExactlyForAnOwnedOrAlwaysShownInGameSpell) {
  struct Case {
    ItemType item;
    bool isInGameSpell, showEvenIfHaveNone;
    int owned;  // -1: no inventory entry
    bool shown;
  };
  const Case cases[] = {
      {ItemType::MINER_GOLD_RUSH, true, false, -1, false},
      {ItemType::SWORDSMAN_RAGE, true, false, 0, false},
      {ItemType::RUDIVOZA_RAIN, true, false, 2, true},
      {ItemType::SPEARMAN_MADNESS, true, true, -1, true},
      {ItemType::SPAWN_RURUZ, true, true, 4, true},
      {ItemType::STATUE_TURRET, false, false, 5, false},
      {ItemType::GOLDEN_SPEARMAN, false, true, 5, false},
      {ItemType::THE_ELITE, false, true, 0, false},
  };
  for (const Case& c : cases) {
    Data(c.item).isInGameSpell = c.isInGameSpell;
    Data(c.item).showEvenIfHaveNone = c.showEvenIfHaveNone;
    if (c.owned >= 0) Own(c.item, c.owned);
  }
  BuildHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ItemTypeName(c.item)));
    ASSERT_NE(ButtonOf(c.item), nullptr);
    EXPECT_EQ(ButtonOf(c.item)->activeSelf(), c.shown);
    if (c.shown) {
      // A missing entry reads as "0", as with SPEARMAN_MADNESS, which is shown by its flag alone.
      EXPECT_EQ(CountTextOf(c.item), std::to_string(c.owned < 0 ? 0 : c.owned));
    }
  }

  // A change of the inventory shows on the next update, both ways.
  Own(ItemType::MINER_GOLD_RUSH, 1);
  Own(ItemType::RUDIVOZA_RAIN, 0);
  Own(ItemType::STATUE_TURRET, 9);
  // The owned count of MINER_GOLD_RUSH goes from no entry to 1 and that of RUDIVOZA_RAIN from 2 to
  // 0, so one call has to both show and hide.
  hud_->UpdateInventory();
  EXPECT_TRUE(ButtonOf(ItemType::MINER_GOLD_RUSH)->activeSelf());
  EXPECT_EQ(CountTextOf(ItemType::MINER_GOLD_RUSH), "1");
  EXPECT_FALSE(ButtonOf(ItemType::RUDIVOZA_RAIN)->activeSelf());
  EXPECT_FALSE(ButtonOf(ItemType::STATUE_TURRET)->activeSelf()) << "not an in-game spell, whatever is owned";
}

TEST_F(HudInventoryTest, KindWithoutCatalogueEntryGetsAHiddenButton) {
  // Owning two does not help here: with no catalogue entry there are no flags to permit showing
  // the button, yet it must exist.
  std::erase_if(ShopData::data.items, [](const ItemData& d) { return d.item == ItemType::THE_ELITE; });
  Own(ItemType::THE_ELITE, 2);
  BuildHud();
  ASSERT_NE(ButtonOf(ItemType::THE_ELITE), nullptr);
  EXPECT_FALSE(ButtonOf(ItemType::THE_ELITE)->activeSelf());
}

// ---- using an item ---------------------------------------------------------------------------

TEST_F(HudInventoryTest, ClickUsesOneItemAndCastsItsSpellForTheFriendlySide) {
  // Two items, so the first use leaves the button visible and the second one hides it.
  Own(ItemType::GOLDEN_SPEARMAN, 2);
  const Spell* templ = RegisterSpell(ItemType::GOLDEN_SPEARMAN);
  BuildHud();
  const std::string savedBefore = Saved();

  Click(ItemType::GOLDEN_SPEARMAN);
  EXPECT_EQ(Owned(ItemType::GOLDEN_SPEARMAN), 1);
  EXPECT_NE(Saved(), savedBefore) << "the use is saved";
  EXPECT_EQ(CountTextOf(ItemType::GOLDEN_SPEARMAN), "1");
  std::vector<Spell*> live = LiveSpells();
  ASSERT_EQ(live.size(), 1u);
  Spell* cast = live.front();
  // The cast must be a copy. Running the template itself would use it up and leave nothing for the
  // next cast.
  EXPECT_NE(cast, templ);
  EXPECT_EQ(cast->team.get(), Friendly());
  EXPECT_EQ(Friendly()->GetSpell(ItemType::GOLDEN_SPEARMAN), cast);
  EXPECT_FALSE(controller_->enemyTeam->HasSpell(ItemType::GOLDEN_SPEARMAN));
  InventoryCard* card = CardOf(ItemType::GOLDEN_SPEARMAN);
  EXPECT_EQ(card->GetAttachedSpell(), cast);
  EXPECT_TRUE(card->activated->activeSelf());
  // The attached spell is what blocks the card, so the block lasts exactly as long as that spell
  // does.
  EXPECT_FALSE(card->CanCast());

  // While the spell runs, clicks do nothing.
  StepSeconds(kCooldown / 2);
  Click(ItemType::GOLDEN_SPEARMAN);
  EXPECT_EQ(Owned(ItemType::GOLDEN_SPEARMAN), 1);
  EXPECT_EQ(LiveSpells().size(), 1u);

  // Once it is over and gone, the card casts again and the last item hides the button.
  StepSeconds(kCooldown / 2 + 0.1f);
  EXPECT_TRUE(LiveSpells().empty());
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::GOLDEN_SPEARMAN));
  EXPECT_EQ(card->GetAttachedSpell(), nullptr);
  EXPECT_TRUE(card->CanCast());
  Click(ItemType::GOLDEN_SPEARMAN);
  EXPECT_EQ(Owned(ItemType::GOLDEN_SPEARMAN), 0);
  EXPECT_EQ(LiveSpells().size(), 1u);
  EXPECT_FALSE(ButtonOf(ItemType::GOLDEN_SPEARMAN)->activeSelf());
  // Using up the last item is an ordinary use; the shop hint is for a click with none left.
  EXPECT_FALSE(Blinked());
}

TEST_F(HudInventoryTest, NoneLeftBlinksTheShopButtonAndUsesNothing) {
  struct Case {
    const char* name;
    int owned;  // -1: no inventory entry
    bool withShopAnimator;
  };
  const Case cases[] = {
      {"never owned", -1, true},
      {"used up", 0, true},
      {"no shop animator", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a clean match, as the blink state and the inventory would otherwise
    // carry over.
    TearDown();
    SetUp();
    // Without this flag a kind with none owned would be hidden and could not be clicked by a
    // player.
    Data(ItemType::THE_ELITE).showEvenIfHaveNone = true;
    if (c.owned >= 0) Own(ItemType::THE_ELITE, c.owned);
    // With a template in the pool, the absence of a live spell proves a refusal and not just a
    // missing template.
    RegisterSpell(ItemType::THE_ELITE);
    BuildHud(c.withShopAnimator);
    ASSERT_TRUE(ButtonOf(ItemType::THE_ELITE)->activeSelf());
    const std::string savedBefore = Saved();

    Click(ItemType::THE_ELITE);
    // The trigger takes effect when the animator next updates, so a frame must pass before the
    // state is read.
    Step();
    EXPECT_EQ(Blinked(), c.withShopAnimator);
    EXPECT_TRUE(LiveSpells().empty());
    EXPECT_EQ(Owned(ItemType::THE_ELITE), 0);
    // Looking up or refusing an item must not insert a zero entry, which would then be written by
    // the next save.
    EXPECT_EQ(ShopData::inventory.Contains("THE_ELITE"), c.owned >= 0) << "no entry is made";
    EXPECT_EQ(Saved(), savedBefore);
    EXPECT_EQ(CardOf(ItemType::THE_ELITE)->GetAttachedSpell(), nullptr);
  }
}

TEST_F(HudInventoryTest, BoostWithoutALivingUnitToBoostUsesNothing) {
  const ItemType boosts[] = {ItemType::MINER_GOLD_RUSH, ItemType::SWORDSMAN_RAGE, ItemType::SPEARMAN_MADNESS};
  for (ItemType item : boosts) {
    // The item is owned and its spell exists, so the lack of a unit is the one thing left to stop
    // the cast.
    Own(item, 1);
    RegisterSpell(item);
    EXPECT_FALSE(HudInventory::MayCast(item)) << ItemTypeName(item);
  }
  EXPECT_TRUE(HudInventory::MayCast(ItemType::RUDIVOZA_RAIN)) << "other kinds may always be cast";
  BuildHud();
  for (ItemType item : boosts) {
    SCOPED_TRACE(std::string(ItemTypeName(item)));
    Click(item);
    Step();
    EXPECT_EQ(Owned(item), 1);
    EXPECT_FALSE(Friendly()->HasSpell(item));
    // The player has the item, so being refused for want of a unit must not point to the shop.
    EXPECT_FALSE(Blinked());
  }
  EXPECT_TRUE(LiveSpells().empty());
}

TEST_F(HudInventoryTest, ABoostMayBeCastWhileItsUnitKindLivesOnTheFriendlySide) {
  const struct {
    ItemType item;
    UnitType boosted;
    UnitType other;  // a living unit of this kind does not help
  } cases[] = {
      {ItemType::MINER_GOLD_RUSH, UnitType::MINER, UnitType::SWORDSMAN},
      {ItemType::SWORDSMAN_RAGE, UnitType::SWORDSMAN, UnitType::SPEARMAN},
      {ItemType::SPEARMAN_MADNESS, UnitType::SPEARMAN, UnitType::MINER},
  };
  // Puts a living unit of the given kind straight into a team's list, without training or a
  // prefab.
  auto field = [](Team* team, UnitType type) {
    Unit* u = eng::GameObject::Create(std::string(UnitTypeName(type)))->AddComponent<Unit>();
    u->type = type;
    u->health = u->maxHealth = 10;
    team->units.emplace_back(u);
    return u;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ItemTypeName(c.item)));
    // Leftovers from the previous row would count: its boosted SWORDSMAN, for one, is not wanted
    // when SPEARMAN_MADNESS is tried.
    Friendly()->units.clear();
    controller_->enemyTeam->units.clear();
    field(Friendly(), c.other);
    field(controller_->enemyTeam.get(), c.boosted);  // the enemy's do not count either
    EXPECT_FALSE(HudInventory::MayCast(c.item));
    Unit* boosted = field(Friendly(), c.boosted);
    EXPECT_TRUE(HudInventory::MayCast(c.item));
    // The unit stays in the team's list with no health, so MayCast has to look at health and not
    // just at the kind.
    boosted->health = 0;
    EXPECT_FALSE(HudInventory::MayCast(c.item)) << "a dead unit is no one to boost";
  }
  // The lists are emptied before TearDown clears the world that holds the units.
  Friendly()->units.clear();
  controller_->enemyTeam->units.clear();
}

TEST_F(HudInventoryTest, NothingHappensOnceASideHasWon) {
  for (bool friendlyWon : {true, false}) {
    SCOPED_TRACE(friendlyWon ? "friendly side won" : "enemy side won");
    TearDown();
    SetUp();
    Own(ItemType::RUDIVOZA_RAIN, 1);
    Data(ItemType::THE_ELITE).showEvenIfHaveNone = true;
    RegisterSpell(ItemType::RUDIVOZA_RAIN);
    BuildHud();
    controller_->winningTeam = friendlyWon ? controller_->friendlyTeam.get() : controller_->enemyTeam.get();

    // One owned item and one with none left cover both outcomes of a use, the cast and the shop
    // hint; a decided match must stop them before either happens.
    hud_->UseItem(ItemType::RUDIVOZA_RAIN);
    hud_->UseItem(ItemType::THE_ELITE);
    Step();
    EXPECT_EQ(Owned(ItemType::RUDIVOZA_RAIN), 1);
    EXPECT_TRUE(LiveSpells().empty());
    EXPECT_FALSE(Blinked()) << "not even the shop hint";
  }
}

// The item is spent even though nothing can be cast, and the card stays free because no spell was
// attached to it.
TEST_F(HudInventoryTest, UsedItemWithoutSpellTemplateIsConsumedWithoutCrashing) {
  Own(ItemType::SPAWN_RURUZ, 1);
  BuildHud();
  Click(ItemType::SPAWN_RURUZ);
  EXPECT_EQ(Owned(ItemType::SPAWN_RURUZ), 0);
  EXPECT_TRUE(LiveSpells().empty());
  EXPECT_TRUE(CardOf(ItemType::SPAWN_RURUZ)->CanCast());
}

// ---- the spell's time --------------------------------------------------------------------------

TEST_F(HudInventoryTest, CastSpellRunsItsCooldownThenUnregisters) {
  Spell* templ = RegisterSpell(ItemType::STATUE_TURRET);
  auto* spell = eng::Instantiate(templ->gameObject())->GetComponent<Spell>();
  // Init ties the copy to the team without going through the bar, so no item is used. Until the
  // first frame the remaining ratio is a full 1.
  spell->Init(Friendly());
  EXPECT_FLOAT_EQ(spell->GetCooldownRatioRemaining(), 1.f);
  Step();
  // The spell's clock starts with its first frame, not with Init, so the times below are counted
  // from here.
  const float start = eng::Time::time();
  EXPECT_FLOAT_EQ(spell->startTime, start);

  const struct {
    float at;  // seconds after the start
    float ratio;
  } checks[] = {{2.5f, 0.75f}, {5, 0.5f}, {7.5f, 0.25f}};
  for (const auto& c : checks) {
    // The wait is worked out from the clock each time, so rounding to frames does not add up over
    // the checks. At 2.5 s of 10 the remaining ratio is 1 - 0.25 = 0.75; one frame is worth about
    // 0.0017, well inside the tolerance.
    StepSeconds(start + c.at - eng::Time::time());
    EXPECT_NEAR(spell->GetCooldownRatioRemaining(), c.ratio, 0.01f) << "at " << c.at << " s";
    EXPECT_TRUE(Friendly()->HasSpell(ItemType::STATUE_TURRET));
  }
  // The spell destroys itself during the next wait, so it is watched through a handle that turns
  // false; the raw pointer must not be used after that.
  eng::Ref<Spell> handle(spell);
  StepSeconds(start + kCooldown + kDt - eng::Time::time());
  EXPECT_FALSE(handle) << "destroyed once its time is over";
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::STATUE_TURRET));
  EXPECT_TRUE(templ->gameObject()) << "the template stays";
}

// The casts overlap: the first runs from 0 to 10 s and the second from 5 to 15 s. When the first
// ends it may remove the team's entry only if that entry is still its own.
TEST_F(HudInventoryTest, EndOfAnEarlierCastKeepsTheLaterOneRegistered) {
  Spell* templ = RegisterSpell(ItemType::STATUE_TURRET);
  auto* first = eng::Instantiate(templ->gameObject())->GetComponent<Spell>();
  first->Init(Friendly());
  StepSeconds(kCooldown / 2);
  auto* second = eng::Instantiate(templ->gameObject())->GetComponent<Spell>();
  second->Init(Friendly());
  EXPECT_EQ(Friendly()->GetSpell(ItemType::STATUE_TURRET), second);
  // About 10.1 s in, the first cast is over and the second has roughly half its time left.
  StepSeconds(kCooldown / 2 + 0.1f);
  EXPECT_EQ(Friendly()->GetSpell(ItemType::STATUE_TURRET), second);
  StepSeconds(kCooldown / 2);
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::STATUE_TURRET));
}

// ---- the inventory ---------------------------------------------------------------------------

TEST_F(HudInventoryTest, ConsumeItemTakesOneWhileAnyAreLeft) {
  const struct {
    const char* name;
    bool hasEntry;
    int owned;
    bool consumed;
    int after;
    bool saved;
  } cases[] = {
      {"no entry", false, 0, false, 0, false},
      {"entry at zero", true, 0, false, 0, false},
      {"negative entry", true, -2, false, -2, false},
      {"one left", true, 1, true, 0, true},
      {"several", true, 7, true, 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShopData::inventory.clear();
    if (c.hasEntry) Own(ItemType::HEAL, c.owned);
    // Taken after the entry is set, so a difference can come from ConsumeItem alone.
    const std::string savedBefore = Saved();
    EXPECT_EQ(ShopData::ConsumeItem(ItemType::HEAL), c.consumed);
    EXPECT_EQ(Owned(ItemType::HEAL), c.after);
    EXPECT_EQ(Saved() != savedBefore, c.saved);
  }
  // The entry brought to zero stays.
  Own(ItemType::HEAL, 1);
  ASSERT_TRUE(ShopData::ConsumeItem(ItemType::HEAL));
  EXPECT_TRUE(ShopData::inventory.Contains("HEAL"));
}

TEST_F(HudInventoryTest, LoadRunsOnceBeforeTheFirstLookup) {
  // Drops what SetUp loaded, so that the lookup below is again the first and has to load by
  // itself.
  ShopData::Reset();
  ShopCatalogue catalogue;
  catalogue.items = {ItemData{ItemType::HEAL, 3, "t", "d", "heal", true, false}};
  ShopData::UseCatalogue(catalogue);
  // Stored before the first lookup, with one name that is not an item kind, to see whether loading
  // drops it.
  ProtectedPlayerPrefs::SetString(ShopData::STORAGE_KEY, R"({"gems":3,"inventory":{"HEAL":2,"NOT_AN_ITEM":4}})");
  ASSERT_NE(ShopData::GetItemData(ItemType::HEAL), nullptr);
  EXPECT_EQ(ShopData::GetItemData(ItemType::HEAL)->image, "heal");
  EXPECT_EQ(ShopData::GetItemData(ItemType::THE_ELITE), nullptr);
  // Read once: a later change of the stored text is not read again.
  ProtectedPlayerPrefs::SetString(ShopData::STORAGE_KEY, R"({"gems":3,"inventory":{"HEAL":9}})");
  // The loaded 2 becomes 1. Had the newer text been read, the count would go from 9 to 8.
  EXPECT_TRUE(ShopData::ConsumeItem(ItemType::HEAL));
  EXPECT_EQ(ShopData::GetNumberOfItemInInventory(ItemType::HEAL), 1);
  ASSERT_NE(ShopData::inventory.Find("NOT_AN_ITEM"), nullptr);
  EXPECT_EQ(*ShopData::inventory.Find("NOT_AN_ITEM"), 4) << "unknown names are kept";
  // A save writes the whole state held in memory, so it replaces the newer stored text. Fields
  // missing from the loaded text appear with their defaults, and the exact comparison also fixes
  // the order of the keys.
  EXPECT_EQ(Saved(), R"({"gems":3,"hasDisabledAds":false,"inventory":{"HEAL":1,"NOT_AN_ITEM":4},)"
                     R"("purchaseVideoCount":{},"oncePurchaseItem":[]})");
}

}  // namespace
}  // namespace game
