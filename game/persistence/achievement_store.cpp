/*
 * Keeps the earned achievements as a static map of kind names and mirrors it in the preference
 * store as JSON. Unlock and IsUnlocked load the map on demand; a first unlock changes the map,
 * then saves it, then calls onUnlocked. The definitions are a separate table, indexed by kind
 * value and built on first use.
 */
#include "game/persistence/achievement_store.h"

#include <array>

#include "engine/core/log.h"
#include "engine/persist/json_record.h"
#include "engine/persist/player_prefs.h"

namespace game {

namespace {

const std::array<AchievementDefinition, kAchievementKindCount>& Definitions() {
  static const auto defs = [] {
    std::array<AchievementDefinition, kAchievementKindCount> d;
    for (std::size_t i = 0; i < d.size(); ++i)
      d[i] = {static_cast<AchievementKind>(i), std::string(kAchievementTerms[i].title),
              std::string(kAchievementTerms[i].description)};
    return d;
  }();
  return defs;
}

}  // namespace

void AchievementStore::Load() {
  if (loaded) return;
  // Leaves loaded false, so after the first unlock on an empty store the next call reads back what
  // Save wrote.
  if (!eng::PlayerPrefs::HasKey(STORAGE_KEY)) return;
  unlocked.clear();
  eng::OrderedMap<bool> stored;
  const std::string text = eng::PlayerPrefs::GetString(STORAGE_KEY);
  // Parsed into a local map, so a text that fails half way leaves no partial entries in the set.
  if (eng::FromJson(text, stored, STORAGE_KEY)) {
    unlocked = std::move(stored);
  } else {
    // The next unlock rewrites the key: the damaged text is kept where that does not reach.
    eng::LogError("stored achievements unreadable: starting from none; the text is kept under '{}'", BACKUP_KEY);
    eng::PlayerPrefs::SetString(BACKUP_KEY, text);
  }
  loaded = true;
}

void AchievementStore::Unlock(AchievementKind kind) {
  if (!loaded) Load();
  const std::string_view name = AchievementKindName(kind);
  // An unnamed kind must stop here, or an empty name would be stored.
  if (name.empty()) {
    eng::LogError("unlock of an unknown achievement kind {}", static_cast<int>(kind));
    return;
  }
  if (unlocked.Contains(name)) return;
  unlocked[name] = true;
  Save();
  if (onUnlocked) onUnlocked(kind);
}

bool AchievementStore::IsUnlocked(AchievementKind kind) {
  if (!loaded) Load();
  const bool* value = unlocked.Find(AchievementKindName(kind));
  // A name stored as false reads as not earned.
  return value && *value;
}

void AchievementStore::Save() {
  eng::PlayerPrefs::SetString(STORAGE_KEY, eng::ToJson(unlocked));
  if (!eng::PlayerPrefs::Save()) eng::LogError("achievements not saved: the preference store failed");
}

const AchievementDefinition& AchievementStore::GetDefinition(AchievementKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // A value outside the enumeration gets the first definition instead of reading past the table.
  return Definitions()[i < kAchievementKindCount ? i : 0];
}

void AchievementStore::ResetState() {
  loaded = false;
  unlocked.clear();
}

}  // namespace game
