#include "game/persistence/register_persistence_components.h"

#include "game/core/achievement_services.h"
#include "game/persistence/achievement_store.h"

namespace game {

void RegisterPersistenceComponents() {
  AchievementServices::unlock = [](AchievementKind kind) { AchievementStore::Unlock(kind); };
}

}  // namespace game
