/*
 * Checks that PrefsStore keeps typed values across reopening, saves everything or nothing, and
 * copes with files it can't use. The file tests typically fill and save a store in an inner block
 * so that it is closed, alter the file through raw SQLite or byte edits, then reopen it and
 * inspect both store and file. A damaged store is renamed to a numbered .corrupt file and replaced
 * by an empty one. A file that isn't recognised or can't be read stays untouched while the store
 * runs in memory. Two tables of cases drive those last two groups.
 */
#include "engine/persist/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/engine/persist/persist_test_support.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using persist_test::LogCapture;
using persist_test::ReadFile;
using persist_test::TempDir;
using persist_test::WriteFile;

// Runs SQL through a separate connection, as another process would.
void RawExec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which the cases that build another program's database
  // rely on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied and the connection closed before the final assertion, since a failing
  // ASSERT returns at once and would leave both behind. That return ends only this helper; callers
  // that must stop check HasFatalFailure.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

using Typed = std::variant<int, float, std::string>;

// One key with its value; the alternative held by the variant decides which setter and getter are
// used.
struct Entry {
  std::string key;
  Typed value;
};

void Put(PrefsStore& store, const Entry& e) {
  if (const int* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
  if (const float* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
  if (const std::string* s = std::get_if<std::string>(&e.value)) store.SetString(e.key, *s);
}

void ExpectStored(const PrefsStore& store, const Entry& e) {
  SCOPED_TRACE(e.key);
  ASSERT_TRUE(store.HasKey(e.key));
  if (const int* i = std::get_if<int>(&e.value)) {
    // Flipping the lowest bit gives a default that always differs from the expected value, 501 for
    // 500 for example, and can't overflow even at the int limits.
    EXPECT_EQ(store.GetInt(e.key, *i ^ 1), *i);
  }
  if (const float* f = std::get_if<float>(&e.value)) {
    // Compares bits, because == treats -0.f and 0.f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(e.key, 12345.f)), std::bit_cast<std::uint32_t>(*f));
  }
  if (const std::string* s = std::get_if<std::string>(&e.value)) {
    EXPECT_EQ(store.GetString(e.key, "not this"), *s);
  }
}

// Values chosen for their edges: the int limits, negative zero, the smallest denormal, infinity,
// an embedded NUL (hence the explicit length 3), SQL inside a key and a value far larger than one
// database page. Keys must stay unique, since a test compares this list's size with the number of
// stored keys.
std::vector<Entry> Entries() {
  return {
      {"campaign0", std::string(R"({"level":3,"upgrades":{"swordsman_sword":2}})")},
      {"gold", 500},
      {"min", std::numeric_limits<int>::min()},
      {"max", std::numeric_limits<int>::max()},
      {"zero", 0},
      {"health", 0.1f},
      {"negzero", -0.f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"inf", std::numeric_limits<float>::infinity()},
      {"empty", std::string()},
      {"nul", std::string("a\0b", 3)},
      {"unicode \xC3\xA9\xE2\x82\xAC", std::string("\xF0\x9F\x98\x80")},
      {"'); DROP TABLE prefs; --", std::string("\"quoted\" 'single'")},
      {"", std::string("empty key")},
      {"big", std::string(200000, 'z')},
  };
}

class PrefsStoreFile : public ::testing::Test {
 protected:
  // Must be declared before path_, whose initializer uses it; members are initialized in
  // declaration order.
  TempDir dir_;
  fs::path path_ = dir_ / "prefs.sqlite";
};

TEST_F(PrefsStoreFile, ValuesSurviveReopen) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Path(), path_);
    for (const Entry& e : Entries()) Put(store, e);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  PrefsStore reopened(path_);
  for (const Entry& e : Entries()) ExpectStored(reopened, e);
  // Catches extra rows, which the loop over the expected entries wouldn't notice.
  EXPECT_EQ(reopened.Keys().size(), Entries().size());
}

// Kept apart from Entries() because that check compares exact bits, while here any NaN will do.
// SQLite turns a NaN bound as a REAL into NULL, so the store can't treat it like other floats.
TEST_F(PrefsStoreFile, NaNSurvivesReopen) {
  {
    PrefsStore store(path_);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Save());
  }
  PrefsStore reopened(path_);
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 1.f)));
}

TEST_F(PrefsStoreFile, UnsavedChangesAreLostOnReopen) {
  {
    PrefsStore store(path_);
    store.SetInt("kept", 1);
    store.SetInt("deleted later", 2);
    store.SetString("changed later", "old");
    ASSERT_TRUE(store.Save());
    // From here on there is one pending change of each sort: an overwrite, a deletion, a changed
    // string and a new key. The block ends without Save, and the destructor must not save them.
    store.SetInt("kept", 100);
    store.DeleteKey("deleted later");
    store.SetString("changed later", "new");
    store.SetFloat("never saved", 3.f);
    EXPECT_EQ(store.GetInt("kept"), 100) << "reads see pending changes";
    EXPECT_FALSE(store.HasKey("deleted later"));
  }
  PrefsStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("kept"), 1);
  EXPECT_EQ(reopened.GetInt("deleted later"), 2);
  EXPECT_EQ(reopened.GetString("changed later"), "old");
  EXPECT_FALSE(reopened.HasKey("never saved"));

  // Close drops pending changes too.
  reopened.SetInt("kept", 5);
  reopened.Close();
  EXPECT_FALSE(reopened.IsPersistent());
  EXPECT_FALSE(reopened.HasKey("kept"));
  // A temporary store reads the file afresh; 1 shows that the pending 5 was dropped by Close, not
  // written.
  EXPECT_EQ(PrefsStore(path_).GetInt("kept"), 1);
}

TEST_F(PrefsStoreFile, DeletionsArePersisted) {
  {
    PrefsStore store(path_);
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("b");
    // Deleting an absent key must neither fail nor spoil the save that follows.
    store.DeleteKey("never existed");
    ASSERT_TRUE(store.Save());
  }
  {
    PrefsStore store(path_);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    // The order matters: the clear and the later set go into one save, and the clear must not
    // swallow the key set after it.
    store.DeleteAll();
    store.SetString("after clear", "x");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after clear"}));
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(path_);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after clear"}));
}

TEST_F(PrefsStoreFile, SetThenDeleteBeforeSaveLeavesNothing) {
  PrefsStore store(path_);
  store.SetInt("ghost", 1);
  // The key has never been in the file, so the save has to cope with a deletion that matches no
  // row.
  store.DeleteKey("ghost");
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(PrefsStore(path_).HasKey("ghost"));
}

// A failure part-way through Save (here a trigger refusing the second row) must leave the
// file exactly as it was: all of the save or none of it.
TEST_F(PrefsStoreFile, FailedSaveWritesNothingAndKeepsChangesPending) {
  {
    PrefsStore store(path_);
    store.SetInt("a", 1);
    store.SetInt("z", 1);
    ASSERT_TRUE(store.Save());
  }
  // RAISE(ABORT) undoes only the refused statement and leaves the transaction open, so rows
  // written earlier stay unless the store rolls back itself. The trigger is added after the first
  // store has closed and before the next one opens.
  RawExec(path_,
          "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

  PrefsStore store(path_);
  store.SetInt("a", 2);        // written before the refused row
  store.DeleteKey("z");        // deleted after it
  store.SetInt("poison", 1);
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_NE(log.Text().find(path_.string()), std::string::npos) << log.Text();
  }
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("a"), 2) << "memory keeps the new values";

  {
    // A second store reads the file while the first still holds its pending changes, so it sees
    // only what was committed: the old "a" and the undeleted "z".
    PrefsStore other(path_);
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_TRUE(other.HasKey("z"));
    EXPECT_FALSE(other.HasKey("poison"));
  }

  // With the trigger gone the same pending set goes through, which shows that the failed Save
  // forgot neither the writes nor the deletion.
  RawExec(path_, "DROP TRIGGER refuse;");
  ASSERT_TRUE(store.Save()) << "the pending changes are retried";
  PrefsStore after(path_);
  EXPECT_EQ(after.GetInt("a"), 2);
  EXPECT_FALSE(after.HasKey("z"));
  EXPECT_EQ(after.GetInt("poison"), 1);
}

TEST_F(PrefsStoreFile, UncommittedWriteFromAnotherConnectionIsDiscarded) {
  {
    PrefsStore store(path_);
    store.SetInt("gold", 500);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "BEGIN; UPDATE prefs SET value = 1 WHERE key = 'gold';"
                         "INSERT INTO prefs VALUES('half', 1, 7);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // SQLite rolls back an open transaction when its connection closes, so neither the update nor
  // the new row survives.
  sqlite3_close(db);  // closing without COMMIT

  PrefsStore reopened(path_);
  EXPECT_EQ(reopened.GetInt("gold"), 500);
  EXPECT_FALSE(reopened.HasKey("half"));
}

// A process killed inside a transaction after SQLite already spilled pages into the file:
// the next open must roll the file back from its journal.
class PrefsStoreCrashDeathTest : public PrefsStoreFile {};

TEST_F(PrefsStoreCrashDeathTest, CrashMidTransactionRollsBackOnNextOpen) {
  {
    PrefsStore store(path_);
    store.SetInt("gold", 500);
    for (int i = 0; i < 50; ++i) store.SetString("row" + std::to_string(i), std::string(1000, 'o'));
    ASSERT_TRUE(store.Save());
  }
  // Taken after the store has closed; compared below to prove that the crash really changed the
  // file.
  const std::string before = ReadFile(path_);
  ASSERT_FALSE(before.empty());

  // Forked, so the child sees this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) std::_Exit(2);
        // A one-page cache forces SQLite to write changed pages to the file mid-transaction.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE prefs SET value = 1 WHERE key = 'gold';", nullptr,
                     nullptr, nullptr);
        for (int i = 0; i < 400; ++i) {
          // 400 rows of 1500 bytes make about 600,000 bytes, far more than the tiny cache holds,
          // so pages reach the file before any commit.
          const std::string sql = "INSERT INTO prefs VALUES('junk" + std::to_string(i) + "', 3, '" +
                                  std::string(1500, 'j') + "')";
          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        std::_Exit(0);  // no COMMIT, no close
      },
      ::testing::ExitedWithCode(0), "");

  // Both checks must come before the reopening, which rolls the file back. The += works on a copy
  // of path_ and appends without a separator, giving "prefs.sqlite-journal".
  ASSERT_TRUE(fs::exists(fs::path(path_) += "-journal")) << "the crash left a hot journal";
  EXPECT_NE(ReadFile(path_), before) << "the crash left the file half-written";

  PrefsStore reopened(path_);
  EXPECT_TRUE(reopened.IsPersistent());
  EXPECT_EQ(reopened.GetInt("gold"), 500);
  EXPECT_FALSE(reopened.HasKey("junk0"));
  // "gold" plus the 50 "row" keys; none of the 400 junk rows may remain.
  EXPECT_EQ(reopened.Keys().size(), 51u);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.corrupt-1")) << "a rolled-back file is not corrupt";
}

TEST_F(PrefsStoreFile, CreatesParentFolders) {
  const fs::path nested = dir_ / "a" / "b" / "c" / "prefs.sqlite";
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(nested));
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(PrefsStore(nested).GetInt("x"), 1);
}

TEST_F(PrefsStoreFile, MalformedRowIsSkippedNotFatal) {
  {
    PrefsStore store(path_);
    store.SetInt("good", 1);
    ASSERT_TRUE(store.Save());
  }
  // The columns are key, kind and value; kind 1 is read as an int and 2 as a float. The first row
  // has text for an int, the second exceeds the int maximum of 2147483647 and the third has a kind
  // the store doesn't know, so those three are dropped. The last is accepted, since a whole number
  // is a valid float: 4 reads as 4.f.
  RawExec(path_,
          "INSERT INTO prefs VALUES('text as int', 1, 'abc');"
          "INSERT INTO prefs VALUES('int too big', 1, 9999999999);"
          "INSERT INTO prefs VALUES('unknown kind', 9, 1);"
          "INSERT INTO prefs VALUES('float as int', 2, 4);");
  PrefsStore store(path_);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("good"), 1);
  EXPECT_FALSE(store.HasKey("text as int"));
  EXPECT_FALSE(store.HasKey("int too big"));
  EXPECT_FALSE(store.HasKey("unknown kind"));
  EXPECT_EQ(store.GetFloat("float as int"), 4.f);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.corrupt-1"));
}

// One way to spoil a store. The plain function pointer takes only functions and lambdas without
// captures, so everything a case needs comes in through the path.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& path);
};

void FillStore(const fs::path& path) {
  PrefsStore store(path);
  // 300 values of 200 bytes make at least 60,000 bytes, so the file extends well past 5 * 4096 =
  // 20480, the furthest offset the damage cases overwrite.
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  ASSERT_TRUE(store.Save());
}

// Overwrites the bytes [from, to) of the file at `path`.
void Overwrite(const fs::path& path, std::size_t from, std::size_t to) {
  std::string bytes = ReadFile(path);
  // Stops before the loop could write past the end of the buffer, and makes sure the damage lies
  // within the file.
  ASSERT_GT(bytes.size(), to);
  for (std::size_t i = from; i < to; ++i) bytes[i] = 'Z';
  WriteFile(path, bytes);
}

// Stores of ours that cannot be read: set aside.
const Damage kDamages[] = {
    {"damaged pages",
     [](const fs::path& p) {
       FillStore(p);
       // Overwrites bytes 8192 to 20479 and leaves the start of the file alone, so the header
       // still identifies the store and only its content is broken.
       Overwrite(p, 2 * 4096, 5 * 4096);
     }},
    {"damaged schema page",
     [](const fs::path& p) {
       FillStore(p);
       // SQLite's file header is the first 100 bytes. It stays intact while the rest of the first
       // page, where the schema is stored, is destroyed.
       Overwrite(p, 100, 4096);
     }},
    {"truncated",
     [](const fs::path& p) {
       FillStore(p);
       // The header survives but half the pages it accounts for are gone.
       fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"damaged store from before the application id",
     [](const fs::path& p) {
       FillStore(p);
       // Runs while the file is still sound, since SQL could fail after the overwrite. With the id
       // cleared, the store has to be recognised as ours by other means.
       RawExec(p, "PRAGMA application_id = 0;");
       Overwrite(p, 2 * 4096, 5 * 4096);
     }},
};

class PrefsStoreDamage : public PrefsStoreFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsStoreDamage, FileIsSetAsideAndStoreStartsEmpty) {
  GetParam().apply(path_);
  // An ASSERT that fails inside apply returns only from that helper, so the test has to stop
  // itself.
  if (HasFatalFailure()) return;
  // Read before Open, which moves the file away.
  const std::string damaged = ReadFile(path_);
  const fs::path aside = dir_ / "prefs.sqlite.corrupt-1";

  LogCapture log;
  PrefsStore store;
  // Open reports success because a usable file-backed store results; the loss is reported only in
  // the log, and Problem() stays empty.
  EXPECT_TRUE(store.Open(path_));
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.Problem().empty()) << store.Problem();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_NE(log.Text().find("[error]"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find(path_.string()), std::string::npos) << "the error names the file: " << log.Text();

  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadFile(aside), damaged) << "the damaged file is kept byte for byte";

  store.SetInt("fresh", 1);
  ASSERT_TRUE(store.Save());
  // Proves that the replacement is a real store on disk, holding nothing recovered from the
  // damaged one.
  PrefsStore reopened(path_);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"fresh"}));
}

// Googletest accepts only letters, digits and underscores in parameter names, so "damaged pages"
// becomes "damaged_pages". Names must still differ after this replacement.
std::string CaseName(std::string name) {
  for (char& c : name) {
    // The cast is needed because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return CaseName(info.param.name); });

TEST_F(PrefsStoreFile, EachCorruptionGetsItsOwnName) {
  for (int n = 1; n <= 3; ++n) {
    FillStore(path_);
    Overwrite(path_, 2 * 4096, 5 * 4096);
    if (HasFatalFailure()) return;
    // The marker at the end tells the three files apart; the damage itself is the same each time.
    WriteFile(path_, ReadFile(path_) + "corrupt number " + std::to_string(n));
    PrefsStore store(path_);
    EXPECT_TRUE(store.Keys().empty());
  }
  // Number 1 must still hold the first file: a later corruption takes the next free number and
  // doesn't overwrite an earlier copy.
  for (int n = 1; n <= 3; ++n) {
    const fs::path aside = dir_ / ("prefs.sqlite.corrupt-" + std::to_string(n));
    EXPECT_TRUE(ReadFile(aside).ends_with("corrupt number " + std::to_string(n))) << aside;
  }
}

// Runs as an unprivileged user while it lives when the tests run as root (who may read and
// write every file); otherwise does nothing.
class AsAnotherUser {
 public:
  AsAnotherUser() : root_(::geteuid() == 0) {
    if (root_) {
      // The group goes first, because once the user id is dropped the process may no longer change
      // its group. The destructor restores them in the opposite order for the same reason.
      EXPECT_EQ(::setegid(65534), 0);
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~AsAnotherUser() {
    if (root_) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
  }
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;

 private:
  bool root_;
};

// One thing that may sit at the store's path without being a damaged store of ours. A mode other
// than unknown also makes the test open the path as another user.
struct Foreign {
  const char* name;
  void (*make)(const fs::path& path);
  fs::perms mode = fs::perms::unknown;  // given to the file before it is opened
};

// What is at `path`, to see that it was left alone.
std::string Snapshot(const fs::path& path) {
  std::error_code ec;
  // symlink_status doesn't follow links, so a dangling link is described as itself and not as a
  // missing file.
  const fs::file_status st = fs::symlink_status(path, ec);
  if (fs::is_symlink(st)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_directory(st)) {
    std::string listing = "folder:";
    for (const auto& e : fs::directory_iterator(path)) listing += " " + e.path().filename().string();
    return listing;
  }
  return "file: " + ReadFile(path);
}

// Anything that is not a damaged store of ours: left where and as it is.
const Foreign kForeign[] = {
    {"garbage bytes",
     [](const fs::path& p) {
       // A fixed formula gives the same bytes on each run. The first byte is 0, so the content
       // can't pass for an SQLite header, which starts with text.
       std::string bytes;
       for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
       WriteFile(p, bytes);
     }},
    {"text file", [](const fs::path& p) { WriteFile(p, "hello, this is not a database"); }},
    {"another program's database",
     [](const fs::path& p) { RawExec(p, "CREATE TABLE other(x); INSERT INTO other VALUES(1);"); }},
    {"another program's database with a version",
     [](const fs::path& p) { RawExec(p, "CREATE TABLE other(x); PRAGMA user_version = 1;"); }},
    {"prefs table of another shape",
     [](const fs::path& p) { RawExec(p, "CREATE TABLE prefs(a, b); PRAGMA user_version = 1;"); }},
    {"another program's application id",
     [](const fs::path& p) {
       // Starts as a genuine store, so only the changed application id marks it as someone else's.
       FillStore(p);
       RawExec(p, "PRAGMA application_id = 1234;");
     }},
    {"newer store version",
     [](const fs::path& p) {
       // A sound store with only its version changed: it must be left for a program that
       // understands it, not set aside as corrupt.
       FillStore(p);
       RawExec(p, "PRAGMA user_version = 7;");
     }},
    {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    {"dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); }},
    {"link to a folder",
     [](const fs::path& p) {
       fs::create_directories(p.parent_path() / "elsewhere");
       fs::create_symlink(p.parent_path() / "elsewhere", p);
     }},
    {"unreadable store", FillStore, fs::perms::none},
    {"unreadable text", [](const fs::path& p) { WriteFile(p, "private"); }, fs::perms::none},
};

class PrefsStoreForeign : public PrefsStoreFile, public ::testing::WithParamInterface<Foreign> {};

TEST_P(PrefsStoreForeign, IsLeftAloneAndTheStoreRunsInMemory) {
  GetParam().make(path_);
  if (HasFatalFailure()) return;
  // The mode is changed only after the file has been made, since the helpers need to write it
  // first.
  if (GetParam().mode != fs::perms::unknown) fs::permissions(path_, GetParam().mode);
  const std::string before = Snapshot(path_);

  LogCapture log;
  PrefsStore store;
  {
    // Root reads every file: the unreadable ones are opened as another user.
    std::optional<AsAnotherUser> user;
    // The optional limits the switch to cases with a mode. Its block ends right after Open, so the
    // original user is back before the file is examined again.
    if (GetParam().mode != fs::perms::unknown) user.emplace();
    // False here means "not backed by this file", not "unusable": the store works on in memory, as
    // the calls below show.
    EXPECT_FALSE(store.Open(path_));
  }
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_NE(store.Problem().find(path_.string()), std::string::npos) << store.Problem();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_NE(log.Text().find(path_.string()), std::string::npos) << "the error names the file: " << log.Text();
  EXPECT_NE(log.Text().find("kept in memory only"), std::string::npos) << log.Text();

  store.SetInt("x", 1);
  EXPECT_TRUE(store.Save()) << "memory takes the changes";
  EXPECT_EQ(store.GetInt("x"), 1);
  EXPECT_EQ(Snapshot(path_), before) << "untouched";
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.corrupt-1"));
  // Opening a database through a dangling link would create the missing target.
  EXPECT_FALSE(fs::exists(dir_ / "gone")) << "no file made at a link's target";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreForeign, ::testing::ValuesIn(kForeign),
                         [](const ::testing::TestParamInfo<Foreign>& info) { return CaseName(info.param.name); });

TEST_F(PrefsStoreFile, AReadOnlyStoreIsReadButNotWritten) {
  {
    PrefsStore store(path_);
    store.SetInt("gold", 500);
    ASSERT_TRUE(store.Save());
  }
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = ReadFile(path_);
  LogCapture log;
  PrefsStore store;
  {
    // File permissions don't hold root back, so without this switch a run as root could write the
    // file.
    AsAnotherUser user;
    EXPECT_FALSE(store.Open(path_));
    // Unlike the foreign files, a store that can be read but not written still has its values
    // loaded, even though Open returns false.
    EXPECT_EQ(store.GetInt("gold"), 500) << "the saved values are there to play with";
    store.SetInt("gold", 600);
    // Succeeds because only memory takes the 600; the file is compared byte for byte below.
    EXPECT_TRUE(store.Save());
  }
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_NE(store.Problem().find("read-only"), std::string::npos) << store.Problem();
  EXPECT_NE(log.Text().find(path_.string()), std::string::npos) << log.Text();
  EXPECT_EQ(ReadFile(path_), before);
}

TEST_F(PrefsStoreFile, AStoreFromBeforeTheApplicationIdOpensAndGetsItOnSave) {
  const auto applicationId = [&] {
    const std::string bytes = ReadFile(path_);
    // SQLite keeps the application id in the four bytes at offset 68 of its header. Reading them
    // from the file avoids opening another connection.
    return bytes.substr(68, 4);
  };
  {
    PrefsStore store(path_);
    store.SetInt("gold", 500);
    ASSERT_TRUE(store.Save());
  }
  // Learned from a freshly saved store, so the test needn't repeat the constant.
  const std::string ours = applicationId();
  EXPECT_NE(ours, std::string(4, '\0'));
  RawExec(path_, "PRAGMA application_id = 0;");
  {
    PrefsStore store(path_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("gold"), 500);
    // Checked while the store is open and has no changes, so a write made just by opening would
    // show.
    EXPECT_EQ(applicationId(), std::string(4, '\0')) << "opening writes nothing";
    store.SetInt("gold", 600);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(applicationId(), ours);
  EXPECT_EQ(PrefsStore(path_).GetInt("gold"), 600);
}

TEST_F(PrefsStoreFile, AnEmptyFileBecomesAStore) {
  // A file of zero bytes counts as a new store, unlike the text file among the foreign cases,
  // which is refused.
  WriteFile(path_, "");
  PrefsStore store;
  EXPECT_TRUE(store.Open(path_));
  store.SetInt("x", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PrefsStore(path_).GetInt("x"), 1);
}

TEST_F(PrefsStoreFile, UnusableFolderFallsBackToMemory) {
  WriteFile(dir_ / "blocker", "a file where a folder should be");
  PrefsStore store;
  LogCapture log;
  // "blocker" is a plain file, so no folder can be created at that place in the path.
  EXPECT_FALSE(store.Open(dir_ / "blocker" / "prefs.sqlite"));
  EXPECT_FALSE(store.IsPersistent());
  store.SetInt("x", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("x"), 1);
  EXPECT_NE(log.Text().find("blocker"), std::string::npos) << log.Text();
  EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where a folder should be");
}

TEST(PrefsStoreTypes, ReadingAnotherTypeGivesTheDefault) {
  PrefsStore store;
  store.SetInt("int", 5);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "7");
  // Each row is read with all three getters, and only the one matching the stored type may return
  // the value. Nothing is converted: the string "7" doesn't read as the int 7, nor the int 5 as a
  // float.
  const struct {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  } cases[] = {
      {"int", 5, -1.f, "dflt"},
      {"float", -1, 2.5f, "dflt"},
      {"string", -1, -1.f, "7"},
      {"missing", -1, -1.f, "dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString);
  }
  // Without an explicit default, a missing key gives zero or an empty string.
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.f);
  EXPECT_EQ(store.GetString("missing"), "");

  store.SetString("int", "now text");  // a write changes the type
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now text");
}

TEST(PrefsStoreMemory, InMemoryStoresNeverTouchDisk) {
  for (const char* path : {"", ":memory:"}) {
    PrefsStore store;
    // Returns true because memory was asked for, whereas falling back to memory after a failure
    // returns false.
    EXPECT_TRUE(store.Open(path));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.Path().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 1);
    // Catches a store that took the name literally and created such a file in the working
    // directory.
    EXPECT_FALSE(fs::exists(":memory:"));
  }
  PrefsStore fresh;
  EXPECT_FALSE(fresh.IsPersistent());
  EXPECT_TRUE(fresh.Keys().empty());
}

}  // namespace
}  // namespace eng
