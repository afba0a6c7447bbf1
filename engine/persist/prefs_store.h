#pragma once
// Typed key/value preferences on SQLite. Reads and writes go to memory; Save commits every
// pending change in one transaction, so a crash keeps the last saved state intact.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

class PrefsStore {
 public:
  // An empty in-memory store.
  PrefsStore();
  explicit PrefsStore(const std::filesystem::path& path);
  // Closing never saves: only an explicit Save persists changes.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens or creates the store file (and its parent folders); "" or ":memory:" gives an
  // in-memory store. Unsaved changes of the previous file are dropped. A store of ours that
  // is damaged (failed integrity check, unreadable pages) is logged, renamed to
  // "<name>.corrupt-<N>" and replaced by an empty store. Anything else that cannot be used (a
  // folder, a missing link target, a file that is not ours or cannot be read, a store of a
  // newer version, a busy file) is logged and left as it is. Returns false when the file is
  // not in use; the store then runs in memory and Problem() says why. A read-only store is
  // read into memory, and false is returned.
  bool Open(const std::filesystem::path& path);
  // Drops unsaved changes and leaves an empty in-memory store.
  void Close();

  // True when Save writes to a file.
  bool IsPersistent() const { return persistent_; }
  const std::filesystem::path& Path() const { return path_; }
  // Why the file asked for is not in use; empty when it is (or memory was asked for).
  const std::string& Problem() const { return problem_; }

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // A key holding a value of another type reads as the default.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits all pending changes atomically. On failure nothing is written, the error is
  // logged and the changes stay pending for the next Save.
  bool Save();
  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
  // All keys, sorted.
  std::vector<std::string> Keys() const;

 private:
  using Value = std::variant<int, float, std::string>;
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;

  enum class OpenResult { Opened, ReadOnly, Damaged, Refused };

  void Reset();
  bool OpenInMemory();
  // Runs in memory, leaving `path` alone, and says why.
  bool Refuse(const std::filesystem::path& path, const std::string& reason);
  // Opens `path` as a store and loads it. `ours`: the file's header says it is a store of
  // ours. ReadOnly: loaded, but it cannot be written; Damaged: a store of ours that cannot be
  // read; Refused: anything else that cannot be used, to be left as it is.
  OpenResult TryOpenFile(const std::filesystem::path& path, bool create, bool ours, bool writable,
                         std::string& reason);
  bool LoadValues(sqlite3* db, std::string& reason);
  void Set(std::string_view key, Value value);

  Db db_;
  std::filesystem::path path_;
  bool persistent_ = false;
  std::map<std::string, Value, std::less<>> values_;  // the current view, saved or not
  std::set<std::string, std::less<>> dirty_;         // keys changed since the last Save
  bool clearAll_ = false;                            // DeleteAll since the last Save
  bool needsStamp_ = false;                          // a store from before the application id
  std::string problem_;
};

}  // namespace eng
