/*
 * Puts one process-wide PrefsStore behind a mutex and forwards static calls to it. Opening,
 * closing and switching to memory replace the store, while the other operations go through one
 * helper that locks, creates a store if there is none, and runs the call. Values come back as
 * copies, so nothing refers to the store once the lock is released.
 */
#include "engine/persist/player_prefs.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/core/paths.h"
#include "engine/persist/prefs_store.h"

namespace eng {

namespace {

struct Current {
  std::mutex mutex;
  std::unique_ptr<PrefsStore> store;
};

// Built on first use, so it works during static initialization too. Destroying it at exit does not
// save, so Close or Save must have run before.
Current& State() {
  static Current current;
  return current;
}

// Runs `f` on the current store under the lock, creating the in-memory one when needed.
template <class F>
auto WithStore(F&& f) {
  // The mutex is not recursive: `f` must not call PlayerPrefs again, or the thread would deadlock.
  Current& c = State();
  std::lock_guard lock(c.mutex);
  if (!c.store) c.store = std::make_unique<PrefsStore>();
  return f(*c.store);
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& path) {
  Current& c = State();
  std::lock_guard lock(c.mutex);
  // Saving comes before the replacement, as changes held by the old store go with it. A failed
  // save does not stop the switch, and the result returned is about the new file only.
  if (c.store) c.store->Save();
  c.store = std::make_unique<PrefsStore>();
  return c.store->Open(path);
}

std::filesystem::path PlayerPrefs::DefaultPath() {
  // A variable set to an empty text counts as unset.
  if (const char* env = std::getenv("SIEGELINE_STORE"); env && *env) return env;
  return UserDataDir() / "prefs.sqlite";
}

bool PlayerPrefs::OpenDefault() { return Open(DefaultPath()); }

void PlayerPrefs::UseInMemory() {
  Current& c = State();
  std::lock_guard lock(c.mutex);
  c.store = std::make_unique<PrefsStore>();
}

bool PlayerPrefs::Close() {
  Current& c = State();
  std::lock_guard lock(c.mutex);
  // Having no store counts as saved. After a failed save the store is dropped all the same, along
  // with its unsaved changes.
  const bool saved = !c.store || c.store->Save();
  c.store.reset();
  return saved;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  WithStore([&](PrefsStore& s) { s.SetInt(key, value); });
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  WithStore([&](PrefsStore& s) { s.SetFloat(key, value); });
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  WithStore([&](PrefsStore& s) { s.SetString(key, value); });
}
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  return WithStore([&](PrefsStore& s) { return s.GetInt(key, fallback); });
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  return WithStore([&](PrefsStore& s) { return s.GetFloat(key, fallback); });
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return WithStore([&](PrefsStore& s) { return s.GetString(key, fallback); });
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return WithStore([&](PrefsStore& s) { return s.HasKey(key); });
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  WithStore([&](PrefsStore& s) { s.DeleteKey(key); });
}
void PlayerPrefs::DeleteAll() {
  WithStore([](PrefsStore& s) { s.DeleteAll(); });
}
bool PlayerPrefs::Save() {
  // True for an in-memory store too; IsPersistent tells whether a file is behind it.
  return WithStore([](PrefsStore& s) { return s.Save(); });
}
bool PlayerPrefs::IsPersistent() {
  return WithStore([](PrefsStore& s) { return s.IsPersistent(); });
}
std::filesystem::path PlayerPrefs::Path() {
  return WithStore([](PrefsStore& s) { return s.Path(); });
}
std::string PlayerPrefs::Problem() {
  return WithStore([](PrefsStore& s) { return s.Problem(); });
}

}  // namespace eng
