/*
 * Builds the achievement list once, when the scene starts, by copying a card template for each
 * kind and filling the copy from AchievementStore, the translations and the sprite catalog. After
 * that the menu only waits for the back button or Escape, and both end in MainMenuButton.
 */
#include "game/persistence/achievements_menu.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/l10n/localization.h"
#include "engine/render/sprite_catalog.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/shell/back_to_main_menu.h"
#include "game/shell/loading_screen.h"
#include "game/shell/timed_interstitial.h"

namespace game {

void AchievementCard::ReadFields(eng::FieldReader& r) {
  r.ReadRef("title", title);
  r.ReadRef("description", description);
  r.ReadRef("image", image);
  r.ReadRef("check", check);
}

void AchievementsMenu::ReadFields(eng::FieldReader& r) {
  r.ReadRef("achievementPrefab", achievementPrefab);
  r.ReadRef("achievementListTransform", achievementListTransform);
}

void AchievementsMenu::Start() {
  AchievementStore::Load();
  eng::GameObject* templ = achievementPrefab.get();
  // Checking the template for a card here lets the loop use the card of each copy without a null
  // test.
  if (!templ || !templ->GetComponent<AchievementCard>()) {
    eng::LogError("AchievementsMenu on '{}': achievementPrefab is no achievement card; the list stays empty",
                  gameObject()->name());
    return;
  }
  // The copies go under the template's own parent, or to no parent when the template has none.
  eng::Transform* parent = templ->transform()->parent();
  for (std::size_t i = 0; i < kAchievementKindCount; ++i) {
    const auto kind = static_cast<AchievementKind>(i);
    const AchievementDefinition& d = AchievementStore::GetDefinition(kind);
    eng::GameObject* copy = eng::Instantiate(templ, parent ? parent->gameObject() : nullptr);
    copy->set_name(std::string(AchievementKindName(kind)));
    copy->transform()->set_localScale({1, 1, 1});
    auto* card = copy->GetComponent<AchievementCard>();
    // Each reference on a card is optional: a missing one skips that part and the rest is still
    // filled.
    if (card->check) card->check->SetActive(AchievementStore::IsUnlocked(kind));
    if (card->title) card->title->set_text(eng::Localization::Localize(d.title));
    if (card->description) card->description->set_text(eng::Localization::Localize(d.description));
    const std::string picture = AchievementPopup::PictureName(kind);
    // A kind without a sprite in the catalog keeps the picture the template carries.
    if (card->image && eng::SpriteCatalog::Has(picture)) card->image->set_sprite(picture);
  }
  // Hidden only after the loop, so the copies are taken while the template is still as the scene
  // set it up.
  templ->SetActive(false);
}

void AchievementsMenu::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) MainMenuButton();
}

void AchievementsMenu::MainMenuButton() {
  LoadingScreen::LoadLevelAsync(BackToMainMenu::kMainMenuScene, false, BackToMainMenu::kLoadingTime);
  MenuAdverts::TimedInterstitial();
}

bool AchievementsMenu::HandleMessage(std::string_view method, const std::string&) {
  // False tells the caller that the message was not handled here.
  if (method != "MainMenuButton") return false;
  MainMenuButton();
  return true;
}

}  // namespace game
