/*
 * Connects code that does not know each other through two static hooks: an unlock requested
 * through AchievementServices reaches the store, and the store's onUnlocked passes a first unlock
 * on to the popup.
 */
#include "game/persistence/register_persistence_components.h"

#include "engine/core/component_registry.h"
#include "game/core/achievement_services.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/persistence/achievements_menu.h"

namespace game {

void RegisterPersistenceComponents() {
  eng::ComponentRegistry::Register<AchievementPopup>("AchievementPopup");
  eng::ComponentRegistry::Register<AchievementCard>("AchievementCard");
  eng::ComponentRegistry::Register<AchievementsMenu>("AchievementsMenu");

  // Plain assignment, so calling this again replaces the hooks instead of stacking them.
  AchievementServices::unlock = [](AchievementKind kind) { AchievementStore::Unlock(kind); };
  // Every first unlock of a kind is shown in the popup.
  AchievementStore::onUnlocked = [](AchievementKind kind) { AchievementPopup::AddShowAchievement(kind); };
}

}  // namespace game
