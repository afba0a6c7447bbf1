/*
 * Shows earned achievements one at a time from a static queue that is separate from the popup
 * object. ShowAchievement either creates the popup, whose Start then takes the front entry, or
 * reuses the hidden one. Update counts the display time, hides the popup and asks for the next
 * entry.
 */
#include "game/persistence/achievement_popup.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/l10n/localization.h"
#include "engine/render/sprite_catalog.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/localize.h"
#include "engine/ui/text.h"
#include "game/persistence/achievement_store.h"

namespace game {

void AchievementPopup::AddShowAchievement(AchievementKind kind) {
  // Compares waiting kinds only; the one on screen has already left the queue and could be queued
  // again.
  if (std::find(achievementsToShow.begin(), achievementsToShow.end(), kind) != achievementsToShow.end()) return;
  achievementsToShow.push_back(kind);
  ShowAchievement();
}

void AchievementPopup::ShowAchievement() {
  if (!instance) {
    // The new popup shows the queue when it starts.
    eng::GameObject* prefab = eng::Resources::Load(kPrefabPath);
    // On this failure and the next the queue keeps its entries, so a later call tries them again.
    if (!prefab) {
      eng::LogError("AchievementPopup: no popup template at '{}'; earned achievements are not shown", kPrefabPath);
      return;
    }
    if (!prefab->GetComponent<AchievementPopup>()) {
      eng::LogError("AchievementPopup: '{}' has no AchievementPopup component; earned achievements are not shown",
                    kPrefabPath);
      return;
    }
    eng::Instantiate(prefab);
    return;
  }
  if (instance->gameObject()->activeSelf()) return;  // one is on screen
  if (achievementsToShow.empty()) return;
  const AchievementKind kind = achievementsToShow.front();
  achievementsToShow.erase(achievementsToShow.begin());
  instance->Show(kind);
}

void AchievementPopup::Show(AchievementKind kind) {
  const AchievementDefinition& d = AchievementStore::GetDefinition(kind);
  if (title) {
    // The title label either translates the term itself (a Localize beside it) or shows it.
    if (auto* localize = title->gameObject()->GetComponent<eng::Localize>())
      localize->set_term(d.title);
    else
      title->set_text(d.title);
  }
  if (description) description->set_text(eng::Localization::Localize(d.description));
  if (achievementImage) {
    const std::string picture = PictureName(kind);
    if (eng::SpriteCatalog::Has(picture))
      achievementImage->set_sprite(picture);
    else
      eng::LogWarning("AchievementPopup: no picture '{}'; the popup keeps its own", picture);
  }
  shownTime = 0;
  gameObject()->SetActive(true);
}

void AchievementPopup::FinishShowingAchievement() {
  gameObject()->SetActive(false);
  // Whatever was earned while this one was visible comes next.
  ShowAchievement();
}

void AchievementPopup::ReadFields(eng::FieldReader& r) {
  r.ReadRef("title", title);
  r.ReadRef("description", description);
  r.ReadRef("achievementImage", achievementImage);
}

void AchievementPopup::Start() {
  // A second popup removes itself and leaves the registered one in charge.
  if (instance && instance.get() != this) {
    eng::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::DontDestroyOnLoad(gameObject());
  // Has to come before ShowAchievement below, which takes an active object for a popup already on
  // screen and would return without showing anything.
  gameObject()->SetActive(false);
  AchievementStore::Load();
  ShowAchievement();
}

void AchievementPopup::Update() {
  // Unscaled time lets the popup run out even while game time is slowed or stopped.
  shownTime += eng::Time::unscaledDeltaTime();
  if (shownTime >= SHOW_TIME) FinishShowingAchievement();
}

void AchievementPopup::OnDestroy() {
  // A duplicate destroyed by Start must not clear the registration of the popup that stays.
  if (instance.get() == this) instance = nullptr;
}

std::string AchievementPopup::PictureName(AchievementKind kind) {
  return kPicturePrefix + std::string(AchievementKindName(kind));
}

void AchievementPopup::ResetState() {
  if (instance) eng::Destroy(instance->gameObject());
  instance = nullptr;
  achievementsToShow.clear();
}

}  // namespace game
