/*
 * Exercises the static PlayerPrefs facade: its in-memory fallback, switching between store files,
 * the default path and use from several threads. The facade's state is shared by the whole
 * process, so the fixture resets it to memory around each test. What reached the disk is checked
 * by opening the same path with a separate PrefsStore once the facade has let go of it.
 */
#include "engine/persist/player_prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/persist/prefs_store.h"
#include "tests/engine/persist/persist_test_support.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The name is kept as a pointer, not copied, so it must outlive this object. A null value unsets
  // the variable, while "" sets it to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the setenv call below may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // The optional tells "was not set" apart from "was set to an empty string", so both are
    // restored as they were.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::UseInMemory(); }
  // Runs before dir_ is destroyed, so the facade has dropped its store by the time the folder is
  // removed.
  void TearDown() override { PlayerPrefs::UseInMemory(); }
  persist_test::TempDir dir_;
};

TEST_F(PlayerPrefsTest, WorksBeforeAnythingIsOpened) {
  PlayerPrefs::Close();  // back to "nothing opened"
  EXPECT_FALSE(PlayerPrefs::HasKey("hasSeenTheTutorial"));
  PlayerPrefs::SetInt("hasSeenTheTutorial", 1);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("name", "x");
  EXPECT_EQ(PlayerPrefs::GetInt("hasSeenTheTutorial"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
  // The key exists but holds a float, so a string read gives the caller's default.
  EXPECT_EQ(PlayerPrefs::GetString("volume", "typed"), "typed");
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::IsPersistent());
  PlayerPrefs::DeleteKey("name");
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, CloseSavesToTheFile) {
  const fs::path path = dir_ / "prefs.sqlite";
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(PlayerPrefs::IsPersistent());
  EXPECT_EQ(PlayerPrefs::Path(), path);
  PlayerPrefs::SetInt("isMusicEnabled", 0);
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("isMusicEnabled")) << "after Close the facade is back in memory";

  PrefsStore check(path);
  EXPECT_TRUE(check.HasKey("isMusicEnabled"));
  // The default of 1 differs from the saved 0, so a missing row couldn't pass for the stored
  // value.
  EXPECT_EQ(check.GetInt("isMusicEnabled", 1), 0);
}

TEST_F(PlayerPrefsTest, OpeningAnotherStoreSavesTheFirst) {
  const fs::path first = dir_ / "first.sqlite";
  const fs::path second = dir_ / "second.sqlite";
  ASSERT_TRUE(PlayerPrefs::Open(first));
  PlayerPrefs::SetString("k", "one");
  // No Save comes before this: Open itself must write the pending "one" to the first file, as the
  // reopening below proves. The same goes for "two" when the first file is opened again.
  ASSERT_TRUE(PlayerPrefs::Open(second));
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  PlayerPrefs::SetString("k", "two");
  ASSERT_TRUE(PlayerPrefs::Open(first));
  EXPECT_EQ(PlayerPrefs::GetString("k"), "one");
  PlayerPrefs::Close();
  EXPECT_EQ(PrefsStore(second).GetString("k"), "two");
}

TEST_F(PlayerPrefsTest, UseInMemoryDropsUnsavedChanges) {
  const fs::path path = dir_ / "prefs.sqlite";
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("saved", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 1);
  // Unlike Close, this throws pending changes away: "saved" reached the file through the explicit
  // Save, "unsaved" never does.
  PlayerPrefs::UseInMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
  PrefsStore check(path);
  EXPECT_TRUE(check.HasKey("saved"));
  EXPECT_FALSE(check.HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, DefaultPathComesFromTheEnvironment) {
  // SIEGELINE_STORE wins when it has content. Unset or empty, it gives way to XDG_DATA_HOME, under
  // which siegeline/prefs.sqlite is used.
  const struct {
    const char* store;
    const char* xdg;
    fs::path expected;
  } cases[] = {
      {"/somewhere/custom.sqlite", "/xdg", "/somewhere/custom.sqlite"},
      {nullptr, "/xdg", fs::path("/xdg") / "siegeline" / "prefs.sqlite"},
      {"", "/xdg", fs::path("/xdg") / "siegeline" / "prefs.sqlite"},
  };
  for (const auto& c : cases) {
    ScopedEnv store("SIEGELINE_STORE", c.store);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), c.expected);
  }
}

TEST_F(PlayerPrefsTest, OpenDefaultUsesTheConfiguredStore) {
  // The "nested" folder doesn't exist yet, so opening has to create it.
  const fs::path path = dir_ / "nested" / "store.sqlite";
  {
    ScopedEnv store("SIEGELINE_STORE", path.c_str());
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    EXPECT_EQ(PlayerPrefs::Path(), path);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::Close();
  }
  EXPECT_EQ(PrefsStore(path).GetFloat("f"), 2.5f);

  // An in-memory store chosen on purpose counts as a successful open, though nothing will persist.
  ScopedEnv memory("SIEGELINE_STORE", ":memory:");
  ASSERT_TRUE(PlayerPrefs::OpenDefault());
  EXPECT_FALSE(PlayerPrefs::IsPersistent());
}

TEST_F(PlayerPrefsTest, CallsFromSeveralThreadsAreSerialized) {
  constexpr int kThreads = 8;
  constexpr int kKeysEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kKeysEach; ++i) {
        const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        // Each of the 4000 keys gets its own value: thread 3 with i = 7 stores 3 * 500 + 7 = 1507.
        // A lost or mixed-up write shows up below as -1 or another key's number.
        PlayerPrefs::SetInt(key, t * kKeysEach + i);
        (void)PlayerPrefs::GetInt(key);
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kKeysEach; ++i) {
      ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), t * kKeysEach + i);
    }
  }
}

}  // namespace
}  // namespace eng
