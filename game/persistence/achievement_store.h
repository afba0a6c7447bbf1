#pragma once
// The achievements the player has earned, kept as one JSON object of kind names set to true
// under the preference key "achievements".
#include <functional>
#include <string>

#include "engine/persist/ordered_map.h"
#include "game/core/achievement_kind.h"

namespace game {

struct AchievementDefinition {
  AchievementKind kind = AchievementKind::FINISH_NORMAL;
  std::string title;        // translation term
  std::string description;  // translation term
};

class AchievementStore {
 public:
  static constexpr const char* STORAGE_KEY = "achievements";
  // Where an unreadable stored set is kept before the next unlock replaces it.
  static constexpr const char* BACKUP_KEY = "achievements.unreadable";

  // Called after every first unlock of a kind, once it is saved; the popup sets it.
  static inline std::function<void(AchievementKind)> onUnlocked;

  // Reads the stored set once. While the key is missing nothing is read, and the next call
  // looks again.
  static void Load();
  // Earns a kind: the first time it is saved at once and passed to onUnlocked; afterwards
  // nothing happens.
  static void Unlock(AchievementKind kind);
  static bool IsUnlocked(AchievementKind kind);
  // Writes the set and saves the preference store.
  static void Save();

  static const AchievementDefinition& GetDefinition(AchievementKind kind);
  static bool IsLoaded() { return loaded; }
  // The set as read and written, names that are no kind included.
  static const eng::OrderedMap<bool>& Unlocked() { return unlocked; }

  // Forgets what was read, as at the start of the program (tests). Keeps onUnlocked.
  static void ResetState();

 private:
  static inline bool loaded = false;
  static inline eng::OrderedMap<bool> unlocked;
};

}  // namespace game
