/*
 * Checks the process-wide Application state: the language derived from locale strings and
 * environment variables, the platform and frame settings, and the quit request with its hooks.
 * Because that state is static, the stateful tests share a fixture that resets it before and after
 * each of them. Language tests also swap the locale variables through a scoped helper that puts
 * the old values back. The quit tests register hooks, call Quit and then compare the order in
 * which the hooks ran, including hooks that throw, call Quit again or remove one another.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/platform/log_capture.h"

namespace eng {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  // Resetting before as well as after keeps a test independent of whatever ran earlier in the
  // process.
  void SetUp() override { Application::ResetForTest(); }
  void TearDown() override { Application::ResetForTest(); }
};

// ---- system language -------------------------------------------------------------------

struct LocaleCase {
  const char* locale;
  const char* language;
};

class SystemLanguageFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageFromLocaleTest, MapsLocaleToLanguageName) {
  EXPECT_EQ(Application::SystemLanguageFromLocale(GetParam().locale), GetParam().language)
      << "locale \"" << GetParam().locale << "\"";
}

// No name generator is given, so GoogleTest numbers the cases. Locales such as "" or "zh-Hans"
// could not be test names, and the failure message prints the locale instead.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguageFromLocaleTest,
    ::testing::Values(
        // codeset and modifier are ignored, case of the code too
        LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"EN_gb", "English"}, LocaleCase{"fr_FR.UTF-8", "French"},
        LocaleCase{"de_DE.ISO-8859-15@euro", "German"}, LocaleCase{"es-419", "Spanish"},
        LocaleCase{"sr_RS@latin", "SerboCroatian"}, LocaleCase{"ja_JP.eucJP", "Japanese"},
        // every language the game distinguishes
        LocaleCase{"ar_EG", "Arabic"}, LocaleCase{"cs_CZ", "Czech"}, LocaleCase{"nl_BE", "Dutch"},
        LocaleCase{"el_GR", "Greek"}, LocaleCase{"id_ID", "Indonesian"}, LocaleCase{"it_IT", "Italian"},
        LocaleCase{"ko_KR", "Korean"}, LocaleCase{"pl_PL", "Polish"}, LocaleCase{"ro_RO", "Romanian"},
        LocaleCase{"ru_RU", "Russian"}, LocaleCase{"sv_SE", "Swedish"}, LocaleCase{"th_TH", "Thai"},
        LocaleCase{"tr_TR", "Turkish"}, LocaleCase{"uk_UA", "Ukrainian"}, LocaleCase{"vi_VN", "Vietnamese"},
        // both Portuguese variants are one language
        LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"pt_PT", "Portuguese"},
        // Chinese by script first, then by region
        LocaleCase{"zh_CN.UTF-8", "ChineseSimplified"}, LocaleCase{"zh_SG", "ChineseSimplified"},
        LocaleCase{"zh-Hans", "ChineseSimplified"}, LocaleCase{"zh_TW.UTF-8", "ChineseTraditional"},
        LocaleCase{"zh_HK", "ChineseTraditional"}, LocaleCase{"zh_MO", "ChineseTraditional"},
        LocaleCase{"zh-Hant-CN", "ChineseTraditional"}, LocaleCase{"zh-Hans-HK", "ChineseSimplified"},
        LocaleCase{"zh", "Chinese"}, LocaleCase{"zh_XX", "Chinese"},
        // old codes still reported by some systems
        LocaleCase{"iw_IL", "Hebrew"}, LocaleCase{"in_ID", "Indonesian"}, LocaleCase{"nb_NO", "Norwegian"},
        LocaleCase{"hi_IN", "Hindi"},
        // neutral locales read as English; anything unmapped is Unknown, never a prefix match
        LocaleCase{"", "English"}, LocaleCase{"C", "English"}, LocaleCase{"POSIX", "English"},
        LocaleCase{"C.UTF-8", "English"}, LocaleCase{"xx_YY", "Unknown"}, LocaleCase{"ukr", "Unknown"},
        LocaleCase{"e", "Unknown"}));

// Sets or unsets the locale variables for one case and restores them afterwards.
class ScopedLocaleEnv {
 public:
  // A null argument removes the variable, while an empty string sets it to empty. The two are
  // different inputs to the language lookup.
  ScopedLocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      // The value is copied because a later setenv may invalidate the pointer from getenv. nullopt
      // records that the variable was unset, so it is not restored as an empty one.
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
    }
    // All three old values must be saved before the first change here, or the destructor would
    // restore a test value.
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~ScopedLocaleEnv() {
    // Entries in saved_ follow the order of kNames, so the index alone pairs each old value with
    // its variable.
    for (std::size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(ApplicationTest, SystemLanguageReadsTheMostSpecificLocaleVariable) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG. The third row sets all three and expects Japanese
  // from LC_ALL; the last sets none and falls back to English.
  const Case cases[] = {
      {nullptr, nullptr, "fr_FR.UTF-8", "French"},
      {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "German"},
      {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "Japanese"},
      {"", "", "zh_TW.UTF-8", "ChineseTraditional"},  // empty variables do not count
      {nullptr, nullptr, nullptr, "English"},
  };
  for (const Case& c : cases) {
    // Built and destroyed once per row, so the real environment is back before the next row saves
    // it.
    ScopedLocaleEnv env(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.expected)
        << "LC_ALL=" << (c.lcAll ? c.lcAll : "-") << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-")
        << " LANG=" << (c.lang ? c.lang : "-");
  }
}

TEST_F(ApplicationTest, SystemLanguageOverrideWinsUntilCleared) {
  ScopedLocaleEnv env("ru_RU.UTF-8", nullptr, nullptr);
  Application::SetSystemLanguage("Hindi");
  EXPECT_EQ(Application::systemLanguage(), "Hindi");
  Application::ClearSystemLanguageOverride();
  // The environment is still Russian here, so clearing the override must bring back the locale's
  // language rather than keep the old answer or a default.
  EXPECT_EQ(Application::systemLanguage(), "Russian");
}

// ---- settings and platform -------------------------------------------------------------

TEST_F(ApplicationTest, DesktopBuildDefaultsAndSettersRoundTrip) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::runInBackground());
  EXPECT_EQ(Application::targetFrameRate(), -1);

  // Each value differs from its default above, so a setter that did nothing would be caught.
  Application::SetPlatformForTest(RuntimePlatform::Android);
  Application::SetPlaying(false);
  Application::SetRunInBackground(true);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_TRUE(Application::runInBackground());
  EXPECT_EQ(Application::targetFrameRate(), 60);

  Application::SetTargetFrameRate(-30);  // any negative value means "no cap"
  EXPECT_EQ(Application::targetFrameRate(), -1);

  Application::ResetForTest();
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(ApplicationTest, EditorFlagFollowsTheDeveloperBuildUntilATestFlipsIt) {
#ifdef SIEGELINE_DEV_BUILD
  const bool built = true;
#else
  const bool built = false;
#endif
  EXPECT_EQ(Application::isEditor(), built);
  // Set to the opposite of the build's own value, so the override shows in both kinds of build.
  Application::SetEditorForTest(!built);
  EXPECT_EQ(Application::isEditor(), !built);
  Application::ResetForTest();
  EXPECT_EQ(Application::isEditor(), built);
}

TEST(RuntimePlatformNameTest, EveryPlatformHasItsOwnName) {
  const std::pair<RuntimePlatform, const char*> cases[] = {
      {RuntimePlatform::LinuxPlayer, "LinuxPlayer"}, {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
      {RuntimePlatform::OSXPlayer, "OSXPlayer"},     {RuntimePlatform::Android, "Android"},
      {RuntimePlatform::IPhonePlayer, "IPhonePlayer"}};
  // EXPECT_STREQ compares the text; EXPECT_EQ on two C strings would compare their addresses.
  for (const auto& [platform, name] : cases) EXPECT_STREQ(RuntimePlatformName(platform), name);
}

// ---- quit ------------------------------------------------------------------------------

TEST_F(ApplicationTest, QuitSetsTheRequestAndRunsHooksOnceInOrder) {
  std::vector<int> ran;
  Application::AddQuitHook([&] { ran.push_back(1); });
  Application::AddQuitHook([&] { ran.push_back(2); });
  Application::AddQuitHook([&] { ran.push_back(3); });

  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

  // A second request must not run the hooks again, so the recorded list stays at three entries.
  Application::Quit();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(ApplicationTest, QuitHookEdgeCases) {
  testing::LogCapture log;
  std::vector<std::string> ran;
  const int removedEarly = Application::AddQuitHook([&] { ran.push_back("removed early"); });
  Application::AddQuitHook([&] {
    ran.push_back("reentrant");
    // If this nested call ran the hooks, it would reach this one again and recurse without end.
    Application::Quit();  // must not start the hooks over
  });
  Application::AddQuitHook([&] {
    ran.push_back("throws");
    // The exception must be caught and logged for each hook, so that the hooks after it still run.
    throw std::runtime_error("disk full");
  });
  // The remover is registered before the hook it removes, so the id is not known yet. Capturing
  // this variable by reference lets the remover read the id assigned below when Quit runs.
  int removedByHook = 0;
  Application::AddQuitHook([&] {
    ran.push_back("remover");
    // Removes a hook that is still waiting its turn while the hooks are running. It must be
    // skipped, and "last" behind it must not be lost.
    Application::RemoveQuitHook(removedByHook);
  });
  removedByHook = Application::AddQuitHook([&] { ran.push_back("removed by hook"); });
  Application::AddQuitHook([&] { ran.push_back("last"); });
  Application::RemoveQuitHook(removedEarly);

  // An empty function is refused with a warning, and the id 0 means that nothing was registered.
  EXPECT_EQ(Application::AddQuitHook(nullptr), 0);
  EXPECT_EQ(log.Warnings({"empty"}), 1);

  Application::Quit();
  EXPECT_EQ(ran, (std::vector<std::string>{"reentrant", "throws", "remover", "last"}));
  EXPECT_EQ(log.Errors({"disk full"}), 1);
}

TEST_F(ApplicationTest, ResetForTestForgetsQuitAndHooks) {
  int runs = 0;
  Application::AddQuitHook([&] { ++runs; });
  Application::Quit();
  Application::ResetForTest();
  EXPECT_FALSE(Application::quitRequested());
  // Quit must work again after a reset. If the old hook had survived, it would run a second time
  // and the count would be 2.
  Application::Quit();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace eng
