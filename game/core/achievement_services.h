#pragma once
// Where the battle reports an earned achievement; the achievement store installs itself when
// the persistence library registers. Unset, nothing is recorded.
#include <functional>

#include "game/core/achievement_kind.h"

namespace game {

struct AchievementServices {
  static inline std::function<void(AchievementKind)> unlock;

  static void Unlock(AchievementKind kind) {
    if (unlock) unlock(kind);
  }
};

}  // namespace game
