/*
 * Keeps preferences in a map and mirrors them to a small SQLite file. Opening inspects the path
 * first, then checks and loads the whole file; after that, reads and writes touch only the map and
 * a set of changed keys, until Save writes those keys in one transaction. A file that cannot be
 * used is left in place and replaced by an in-memory store, with the cause kept as the problem
 * text. Only a damaged file already known to be a preference store is renamed out of the way and
 * started afresh.
 */
#include "engine/persist/prefs_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace eng {

namespace {

// Raising this needs an upgrade step in TryOpenFile as well: without one, existing stores stamped
// with the old version would count as damaged and be moved aside.
constexpr int kSchemaVersion = 1;
// Written into the file's header, so that a damaged store can be told from another program's
// file: only a store of ours is ever moved aside.
constexpr std::uint32_t kApplicationId = 0x534C5046;
// HasOurTable compares this text with the one SQLite recorded, so even a change of spacing stops
// older unstamped stores from being recognised. The value column has no type, so SQLite keeps
// integers, reals and text as they were bound.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr int kBusyTimeoutMs = 1000;

// These numbers are stored in the file, so existing ones must keep their meaning.
enum Kind : int { kIntKind = 1, kFloatKind = 2, kStringKind = 3 };

// A prepared statement that finalizes itself.
class Statement {
 public:
  // When preparing fails, stmt_ stays null, which sqlite3_finalize accepts. Check Prepared before
  // stepping.
  Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return rc_ == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }
  int Step() { return rc_ = sqlite3_step(stmt_); }
  int Code() const { return rc_; }
  std::string Error() const { return sqlite3_errmsg(db_); }
  // Runs a statement that returns no rows and readies it for the next bindings.
  bool Run() {
    const int rc = Step();
    // Resetting is needed even after a failure, since SQLite refuses to bind to a statement that
    // is still in the middle of a run.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc == SQLITE_DONE;
  }
  std::string Text(int column) const {
    // Read by pointer and byte count, so text with embedded NULs survives. A NULL column gives an
    // empty string.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // SQLite may fail without allocating a message, in which case the connection's own text is used.
  // An allocated one must be released with sqlite3_free, which also accepts null.
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call. A null data
  // pointer would bind NULL instead of an empty text; the calls here pass std::string, which has
  // no null data.
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Errors that say the file's content is unreadable, as opposed to it being busy or the
// machine being short of memory or disk.
bool MeansDamaged(int code) {
  // The low byte is the primary code, and extended codes add detail above it: 267 (a form of
  // SQLITE_CORRUPT) & 0xFF gives 11, SQLITE_CORRUPT itself.
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // missing table or column
      return true;
    default:
      return false;
  }
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
  // Widening to an unsigned 32-bit value before the shift keeps a first byte of 0x80 or more from
  // overflowing a signed int. The bytes 0, 0, 1, 2 give 258.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// What the path holds, found before SQLite is let near it: SQLite would create a missing
// link target and report an unreadable file like a damaged one.
struct Inspection {
  enum Kind { Missing, Empty, Sqlite, Refused } kind = Missing;
  bool ours = false;      // the header carries this store's application id
  bool writable = true;
  std::string reason;     // Refused: why the file is left alone
};

Inspection Inspect(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  Inspection in;
  std::error_code ec;
  // Looks at the link itself, not its target, so that a dangling link is told apart from a path
  // where nothing exists.
  const fs::file_status link = fs::symlink_status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    in.kind = Inspection::Refused;
    in.reason = "cannot look at it: " + ec.message();
    return in;
  }
  if (!fs::exists(link)) return in;
  const fs::file_status target = fs::status(path, ec);
  if (fs::is_symlink(link) && !fs::exists(target)) {
    in.kind = Inspection::Refused;
    in.reason = "it is a link to '" + fs::read_symlink(path, ec).string() + "', which does not exist";
    return in;
  }
  if (fs::is_directory(target)) {
    in.kind = Inspection::Refused;
    in.reason = "it is a folder";
    return in;
  }
  // This must come before the fopen below, which could block on a pipe.
  if (!fs::is_regular_file(target)) {
    in.kind = Inspection::Refused;
    in.reason = "it is not a regular file";
    return in;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    in.kind = Inspection::Refused;
    in.reason = std::string("cannot read it: ") + std::strerror(errno);
    return in;
  }
  unsigned char header[100] = {};
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  // Saving writes the file and a journal beside it; effective ids, as the open will use.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  in.writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
                ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
  // SQLite takes a file of zero bytes as a new database, so an empty file may be filled in place.
  if (got == 0) {
    in.kind = Inspection::Empty;
    return in;
  }
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  // A database starts with a 100-byte header, so a shorter file is refused without being changed,
  // even if it begins like one.
  if (got < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    in.kind = Inspection::Refused;
    in.reason = "it is not a preference store (not an SQLite database)";
    return in;
  }
  const std::uint32_t applicationId = BigEndian32(header + 68);
  // Zero means that no id was set, which may be a store from before the id was written. It passes
  // here with `ours` false, and TryOpenFile decides by looking at the table.
  if (applicationId != 0 && applicationId != kApplicationId) {
    in.kind = Inspection::Refused;
    in.reason = "it is another program's database";
    return in;
  }
  in.kind = Inspection::Sqlite;
  in.ours = applicationId == kApplicationId;
  return in;
}

// Moves `path` (with any journal files SQLite keeps beside it) to the first free
// "<name>.corrupt-<N>". Returns the new path, or nothing when the rename failed.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = path;
    aside += ".corrupt-" + std::to_string(n);
    // The journal name must be free as well, or an old journal could end up beside a database it
    // does not belong to.
    if (!fs::exists(aside, ec) && !fs::exists(fs::path(aside) += "-journal", ec)) break;
  }
  // exists follows links, so the second test catches a dangling one. If the path itself is gone,
  // only leftover journal files are moved.
  if (fs::exists(path, ec) || fs::is_symlink(path, ec)) {
    fs::rename(path, aside, ec);
    if (ec) {
      LogError("prefs store '{}': cannot move it aside to '{}': {}", path.string(), aside.string(), ec.message());
      return std::nullopt;
    }
  }
  // A journal left behind would be taken as belonging to the new database created at this path. A
  // failure here is logged but does not undo the rename of the main file.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path from = path;
    from += suffix;
    if (!fs::exists(from, ec)) continue;
    fs::path to = aside;
    to += suffix;
    fs::rename(from, to, ec);
    if (ec) LogError("prefs store '{}': cannot move '{}' aside: {}", path.string(), from.string(), ec.message());
  }
  return aside;
}

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// Starting in memory makes a store usable before any file is opened.
PrefsStore::PrefsStore() { OpenInMemory(); }

PrefsStore::PrefsStore(const std::filesystem::path& path) { Open(path); }

// Does not save: changes since the last Save are lost with the object.
PrefsStore::~PrefsStore() = default;

void PrefsStore::Reset() {
  // Also drops unsaved changes, so whoever opens another path must call Save first, as
  // PlayerPrefs::Open does.
  db_.reset();
  path_.clear();
  persistent_ = false;
  values_.clear();
  dirty_.clear();
  clearAll_ = false;
  needsStamp_ = false;
  problem_.clear();
}

bool PrefsStore::OpenInMemory() {
  Reset();
  std::string reason;
  if (TryOpenFile(":memory:", true, false, true, reason) != OpenResult::Opened) {
    // Without SQLite the store still works as a plain map; Save then has nothing to do.
    LogError("prefs store: cannot create an in-memory database: {}", reason);
  }
  path_.clear();
  persistent_ = false;
  return true;
}

bool PrefsStore::Open(const std::filesystem::path& path) {
  Reset();
  if (path.empty() || path == ":memory:") return OpenInMemory();

  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return Refuse(path, "cannot create its folder: " + ec.message());

  const Inspection inspection = Inspect(path);
  if (inspection.kind == Inspection::Refused) return Refuse(path, inspection.reason);
  std::string reason;
  // Creation is allowed only when nothing was at the path. If the file vanishes after the
  // inspection, opening fails instead of making a new one.
  switch (TryOpenFile(path, inspection.kind == Inspection::Missing, inspection.ours, inspection.writable, reason)) {
    case OpenResult::Opened:
      return true;
    case OpenResult::Refused:
      return Refuse(path, reason);
    case OpenResult::ReadOnly: {
      // OpenInMemory clears values_, so the loaded values are moved out and put back afterwards.
      // They are not marked as changed. The problem text is set last for the same reason, as Reset
      // clears it too.
      auto values = std::move(values_);
      OpenInMemory();
      values_ = std::move(values);
      problem_ = "'" + path.string() + "' is read-only";
      LogError("prefs store '{}' is read-only: its preferences are read, but changes are kept in memory only and "
               "will be lost",
               path.string());
      return false;
    }
    case OpenResult::Damaged:
      break;
  }
  const auto aside = SetAside(path);
  if (!aside) return Refuse(path, reason);
  LogError("prefs store '{}' is damaged ({}); moved it to '{}' and starting with an empty store", path.string(), reason,
           aside->string());
  // With `ours` false a second failure can only come back as refused, so at most one file is moved
  // aside per call.
  if (TryOpenFile(path, true, false, true, reason) == OpenResult::Opened) return true;
  return Refuse(path, "cannot create a new store: " + reason);
}

bool PrefsStore::Refuse(const std::filesystem::path& path, const std::string& reason) {
  // Must come first, because it resets problem_.
  OpenInMemory();
  problem_ = "'" + path.string() + "' cannot be used: " + reason;
  LogError("prefs store '{}' is left as it is: {}; preferences are kept in memory only and will not be saved",
           path.string(), reason);
  return false;
}

// Unsaved changes are dropped, and the store stays usable in memory.
void PrefsStore::Close() { OpenInMemory(); }

// A store written before stores carried the application id is known by its table.
static bool HasOurTable(sqlite3* db) {
  Statement st(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  return st.Prepared() && st.Step() == SQLITE_ROW && st.Text(0) == kCreateTable;
}

// Opens, checks and loads one database, and takes over the connection only if every step succeeds.
// On Refused or Damaged `reason` says why, and the file is closed again on return. ReadOnly also
// closes it but leaves the loaded values in values_ for Open to pick up. `ours` comes in as what
// the header said and may turn true on the way.
PrefsStore::OpenResult PrefsStore::TryOpenFile(const std::filesystem::path& path, bool create, bool ours,
                                               bool writable, std::string& reason) {
  const bool inMemory = path == ":memory:";
  values_.clear();
  // Only a file known to be ours is damaged; anything else that cannot be read is left alone.
  const auto fail = [&](int code, std::string message) {
    reason = std::move(message);
    return MeansDamaged(code) && ours ? OpenResult::Damaged : OpenResult::Refused;
  };

  sqlite3* raw = nullptr;
  int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  if (create) flags |= SQLITE_OPEN_CREATE;
  const int openCode = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite usually returns a handle even when opening fails, and it has to be closed. Taking
  // ownership at once covers every early return below.
  Db db(raw);
  if (openCode != SQLITE_OK) return fail(openCode, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Keeps what the header said, before the table check can turn `ours` true; the difference
  // decides needsStamp_.
  const bool stamped = ours;
  if (!ours) ours = HasOurTable(raw);

  {
    // Runs in its own block so that the statement is finalized before the schema is created. The
    // first row is "ok" for a sound file, otherwise it holds the first problems found.
    Statement check(raw, "PRAGMA integrity_check");
    if (!check.Prepared() || check.Step() != SQLITE_ROW) return fail(check.Code(), check.Error());
    if (std::string verdict = check.Text(0); verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');
      return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict);
    }
  }

  int version = 0;
  {
    Statement st(raw, "PRAGMA user_version");
    if (!st.Prepared() || st.Step() != SQLITE_ROW) return fail(st.Code(), st.Error());
    version = sqlite3_column_int(st.get(), 0);
  }
  // Zero is SQLite's default, so it can mean a blank database. One that already has tables or
  // indexes is not blank and is never filled in.
  if (version == 0) {
    Statement st(raw, "SELECT count(*) FROM sqlite_master");
    if (!st.Prepared() || st.Step() != SQLITE_ROW) return fail(st.Code(), st.Error());
    if (sqlite3_column_int(st.get(), 0) != 0) {
      return fail(SQLITE_FORMAT, ours ? "a store without a version" : "it is another program's database");
    }
    if (!writable) return fail(SQLITE_READONLY, "it is empty and read-only");
    std::string error;
    // Table, id and version go into one transaction, so an interruption leaves either a blank file
    // or a complete store, not a table without a version.
    const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable + ";PRAGMA application_id = " +
                               std::to_string(kApplicationId) + ";PRAGMA user_version = " +
                               std::to_string(kSchemaVersion) + ";COMMIT;";
    if (!Exec(raw, create.c_str(), error)) {
      std::string ignored;
      Exec(raw, "ROLLBACK", ignored);
      return fail(sqlite3_extended_errcode(raw), "cannot create the store: " + error);
    }
    ours = true;
  } else if (!ours) {
    return fail(SQLITE_FORMAT, "it is another program's database");
  } else if (version > kSchemaVersion) {
    // Reading it could lose what the newer game keeps in it.
    reason = "it was written by a newer version of the game (store version " + std::to_string(version) + ")";
    return OpenResult::Refused;
  } else if (version != kSchemaVersion) {
    return fail(SQLITE_FORMAT, "unknown store version " + std::to_string(version));
  }

  // A missing table or column fails with SQLITE_ERROR, which MeansDamaged counts as damage.
  if (!LoadValues(raw, reason)) return fail(sqlite3_extended_errcode(raw), reason);

  if (!inMemory && !writable) return OpenResult::ReadOnly;
  db_ = std::move(db);
  path_ = inMemory ? std::filesystem::path() : path;
  persistent_ = !inMemory;
  // True for a store at the current version that was recognised by its table alone. Save then
  // writes the id in the same transaction as the values.
  needsStamp_ = !inMemory && !stamped && version == kSchemaVersion && !create;
  return OpenResult::Opened;
}

bool PrefsStore::LoadValues(sqlite3* db, std::string& reason) {
  Statement st(db, "SELECT key, kind, value FROM prefs");
  if (!st.Prepared()) {
    reason = "not a preference store: " + st.Error();
    return false;
  }
  int rc = SQLITE_OK;
  while ((rc = st.Step()) == SQLITE_ROW) {
    std::string key = st.Text(0);
    const int kind = sqlite3_column_int(st.get(), 1);
    // The type is read before the value, because SQLite leaves it undefined once a column has been
    // converted.
    const int type = sqlite3_column_type(st.get(), 2);
    std::optional<Value> value;
    if (kind == kIntKind && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st.get(), 2);
      // SQLite integers have 64 bits: a stored 3000000000 does not fit an int, so the row is
      // skipped rather than wrapped.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) value = static_cast<int>(v);
    } else if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      value = static_cast<float>(sqlite3_column_double(st.get(), 2));
    } else if (kind == kFloatKind && type == SQLITE_NULL) {
      value = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
    } else if (kind == kStringKind && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
      value = st.Text(2);
    }
    if (!value) {
      LogWarning("prefs store: skipping key '{}' with a malformed value (kind {}, column type {})", key, kind, type);
      // One bad row costs only that key. It is not marked as changed, so an ordinary Save leaves
      // the row in the file.
      continue;
    }
    values_.insert_or_assign(std::move(key), std::move(*value));
  }
  // An error partway discards the rows read so far, since a partial set would pass for the whole
  // store.
  if (rc != SQLITE_DONE) {
    reason = "cannot read the store: " + st.Error();
    values_.clear();
    return false;
  }
  return true;
}

void PrefsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // The key is marked even if the value is the same as before. Only the key is kept: Save looks up
  // the value at that time, so several writes to one key cost one row.
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  // Kinds are not converted: after SetFloat("v", 1), GetInt("v", 7) gives 7, although HasKey("v")
  // is true.
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // A key marked as changed but absent from values_ is how Save knows to delete its row.
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  // Earlier marks are not needed, as Save empties the table first. SetInt("a", 1), DeleteAll,
  // SetInt("b", 2) leaves only "b" marked, and the file ends up with just that row.
  dirty_.clear();
  clearAll_ = true;
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool PrefsStore::Save() {
  if (!HasUnsavedChanges()) return true;
  // There is no database only when SQLite could not create one in memory; the map is then the
  // whole store.
  if (!db_) {
    dirty_.clear();
    clearAll_ = false;
    return true;
  }
  sqlite3* db = db_.get();
  const std::string where = persistent_ ? path_.string() : std::string(":memory:");
  std::string error;
  const auto failed = [&](const std::string& what) {
    std::string ignored;
    // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing, so a rollback
    // is sent only while a transaction is open. The change marks are left alone, so the next Save
    // tries the same work again.
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK", ignored);
    LogError("prefs store '{}': save failed, nothing written ({}): {}", where, what, error);
    return false;
  };

  // IMMEDIATE takes the write lock at the start, so a file that stays busy past the timeout fails
  // here, before anything is changed.
  if (!Exec(db, "BEGIN IMMEDIATE", error)) return failed("begin");
  const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId);
  if (needsStamp_ && !Exec(db, stamp.c_str(), error)) return failed("application id");
  // Has to run before the loop below, or it would delete the rows just written.
  if (clearAll_ && !Exec(db, "DELETE FROM prefs", error)) return failed("delete all");
  {
    Statement upsert(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.Prepared() || !remove.Prepared()) {
      error = sqlite3_errmsg(db);
      return failed("prepare");
    }
    for (const std::string& key : dirty_) {
      const auto it = values_.find(key);
      if (it == values_.end()) {
        if (!BindText(remove.get(), 1, key) || !remove.Run()) {
          error = remove.Error();
          return failed("delete '" + key + "'");
        }
        continue;
      }
      sqlite3_stmt* st = upsert.get();
      bool bound = BindText(st, 1, key);
      if (const int* i = std::get_if<int>(&it->second)) {
        bound = bound && sqlite3_bind_int(st, 2, kIntKind) == SQLITE_OK && sqlite3_bind_int(st, 3, *i) == SQLITE_OK;
      } else if (const float* f = std::get_if<float>(&it->second)) {
        // A float fits a double exactly, so it reads back unchanged. SQLite turns a bound NaN into
        // NULL, which LoadValues maps back to NaN.
        bound = bound && sqlite3_bind_int(st, 2, kFloatKind) == SQLITE_OK &&
                sqlite3_bind_double(st, 3, static_cast<double>(*f)) == SQLITE_OK;
      } else {
        bound = bound && sqlite3_bind_int(st, 2, kStringKind) == SQLITE_OK &&
                BindText(st, 3, std::get<std::string>(it->second));
      }
      if (!bound || !upsert.Run()) {
        error = upsert.Error();
        return failed("write '" + key + "'");
      }
    }
  }
  if (!Exec(db, "COMMIT", error)) return failed("commit");
  // The marks are cleared only after the commit has succeeded; any earlier and a failed save would
  // forget the changes.
  needsStamp_ = false;
  dirty_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace eng
