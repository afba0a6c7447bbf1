/*
 * Checks how a term becomes display text: the current language is searched first, then English,
 * and otherwise the result is empty. Localization keeps process-wide state, so the fixture resets
 * it around each test. Texts are set directly, written as files into a private folder, or read
 * from the shipped data when a test sets up neither. Further tests cover the language list,
 * switching with its listeners, and the reading of files on first use. LogCapture counts messages,
 * to show that faulty data is reported and that ordinary lookups stay quiet.
 */
#include "engine/l10n/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/paths.h"
#include "tests/engine/platform/log_capture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { Localization::ResetForTest(); }
  void TearDown() override {
    Localization::ResetForTest();
    // The path is empty unless Folder() ran, and then there is nothing to delete.
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // A private folder of language files for this test.
  fs::path Folder() {
    // The folder is made on the first call, which also points Localization at it. A test that
    // doesn't call this keeps reading the shipped texts.
    if (folder_.empty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      // The process id and the test name keep test runs at the same time out of each other's
      // files.
      folder_ = fs::temp_directory_path() /
                ("siegeline-l10n-" + std::to_string(getpid()) + "-" + info->name());
      // Process ids are reused, so files left by an interrupted run could still be here.
      fs::remove_all(folder_);
      fs::create_directories(folder_);
      Localization::SetTextsFolder(folder_);
    }
    return folder_;
  }
  void WriteFile(const std::string& language, const std::string& contents) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. Opening it also empties an existing file, which lets tests replace a
    // language's texts.
    std::ofstream(Folder() / (language + ".json")) << contents;
  }

  fs::path folder_;
};

TEST_F(LocalizationTest, TwentyThreeDistinctLanguagesIncludingEveryStartUpChoice) {
  const auto& languages = Localization::Languages();
  EXPECT_EQ(languages.size(), 23u);
  // A set drops duplicates, so the same size shows that no name is listed twice.
  EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()).size(), 23u);
  // What the start-up can pick from the system language must all be known names.
  for (const char* name :
       {"Arabic", "Chinese (Simplified)", "Chinese (Traditional)", "Czech", "Dutch", "French", "German", "Greek",
        "Indonesian", "Italian", "Japanese", "Korean", "Polish", "Portuguese (Brazil)", "Romanian", "Russian",
        "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "English"}) {
    EXPECT_TRUE(Localization::IsKnownLanguage(name)) << name;
  }
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, TheLanguageListIsDataAndABadOneStillOffersEnglish) {
  // Ties the list to the shipped file: a language added there appears without a code change,
  // though the count of 23 in the test above must follow.
  EXPECT_EQ(Localization::Languages(), Localization::ReadLanguageList(DataRoot() / "i18n" / "languages.json"));
  EXPECT_EQ(Localization::Languages().front(), "Arabic");
  EXPECT_EQ(Localization::Languages().back(), "Vietnamese");
  struct Case {
    const char* name;
    const char* contents;  // null: no file
    std::vector<std::string> expected;
    int errors;
  };
  // An unusable file gives one error and a list with just English. Within a usable list, a bad
  // entry costs one error and only itself: "bad entries" lists five, keeps two in file order and
  // logs three errors. A list without English gets it appended, also with an error.
  const Case cases[] = {
      {"good", R"({"languages": ["French", "English", "German"]})", {"French", "English", "German"}, 0},
      {"missing", nullptr, {"English"}, 1},
      {"not json", "{languages", {"English"}, 1},
      {"no list", R"({"langs": []})", {"English"}, 1},
      {"bad entries", R"({"languages": ["French", 7, "", "French", "English"]})", {"French", "English"}, 3},
      {"without English", R"({"languages": ["Thai"]})", {"Thai", "English"}, 1},
  };
  for (const Case& c : cases) {
    const fs::path file = Folder() / (std::string(c.name) + ".json");
    if (c.contents) std::ofstream(file) << c.contents;
    // A fresh capture per case starts the count at zero.
    testing::LogCapture log;
    EXPECT_EQ(Localization::ReadLanguageList(file), c.expected) << c.name;
    EXPECT_EQ(log.Errors({file.filename().string()}), c.errors) << c.name;
  }
}

TEST_F(LocalizationTest, MissingTermsFallBackToEnglishAndOtherwiseAreEmpty) {
  Localization::SetTextsForTest("English", {{"Yes", "Yes"}, {"No", "No"}, {"Back", "Back"}, {"Blank", ""}});
  Localization::SetTextsForTest("French", {{"Yes", "Oui"}, {"No", ""}, {"OnlyFrench", "Seulement"}});
  // German has a table with no entries, so its lookups go on to English.
  Localization::SetTextsForTest("German", {});
  struct Case {
    const char* language;
    const char* term;
    const char* expected;
  };
  const Case cases[] = {
      {"French", "Yes", "Oui"},
      {"French", "Back", "Back"},  // not translated: English
      {"French", "No", "No"},      // an empty translation counts as missing
      {"French", "OnlyFrench", "Seulement"},
      {"French", "Nowhere", ""},
      {"French", "Blank", ""},
      {"German", "Yes", "Yes"},
      {"English", "OnlyFrench", ""},  // no fallback away from English
      {"English", "Nowhere", ""},
      {"English", "", ""},
  };
  // The capture spans the whole table, unknown terms included. A missing term shows in the empty
  // result, not in the log.
  testing::LogCapture log;
  for (const Case& c : cases) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
    EXPECT_EQ(Localization::Localize(c.term), c.expected) << c.language << " / \"" << c.term << "\"";
  }
  EXPECT_EQ(log.Warnings() + log.Errors(), 0) << "lookups log nothing";
}

TEST_F(LocalizationTest, ShippedTextsLoadAndShowTheFallback) {
  struct Case {
    const char* language;
    const char* term;
    const char* expected;
  };
  // These rows quote the shipped files, so rewording a translation there means changing it here.
  const Case cases[] = {
      // Japanese has no texts of its own: English shows.
      {"English", "Loading", "Loading"}, {"French", "Yes", "Oui"},     {"French", "Back", "Retour"},
      {"German", "Back", "Zurück"},      {"German", "Play", "Spielen"}, {"Japanese", "No", "No"},
  };
  testing::LogCapture log;
  for (const Case& c : cases) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
    EXPECT_EQ(Localization::Localize(c.term), c.expected) << c.language << " / " << c.term;
  }
  // This includes the Japanese row: falling back to English is normal and gives no warning.
  EXPECT_EQ(log.Warnings() + log.Errors(), 0);
}

TEST_F(LocalizationTest, LanguageChangeNotifiesListenersInOrderOnlyOnARealChange) {
  std::vector<std::string> heard;
  const int first = Localization::AddLanguageChangedListener([&](const std::string& l) { heard.push_back("1:" + l); });
  Localization::AddLanguageChangedListener([&](const std::string& l) {
    heard.push_back("2:" + l + "/" + Localization::CurrentLanguage());  // already switched when told
  });

  EXPECT_TRUE(Localization::SetCurrentLanguage("French"));
  EXPECT_EQ(heard, (std::vector<std::string>{"1:French", "2:French/French"}));

  heard.clear();
  EXPECT_TRUE(Localization::SetCurrentLanguage("French"));
  EXPECT_TRUE(heard.empty()) << "same language again is not a change";

  Localization::RemoveLanguageChangedListener(first);
  // RefreshAll notifies without a change of language, so the remaining listener hears French again
  // while the removed one stays silent.
  Localization::RefreshAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"2:French/French"}));
}

TEST_F(LocalizationTest, ListenersMayAddAndRemoveListenersWhileBeingNotified) {
  std::vector<std::string> heard;
  // Captured by reference because the id is known only after the second listener is added. The
  // remover has to be registered first so that it runs before its victim.
  int victim = 0;
  Localization::AddLanguageChangedListener([&](const std::string&) {
    heard.push_back("remover");
    Localization::RemoveLanguageChangedListener(victim);
    Localization::AddLanguageChangedListener([&](const std::string&) { heard.push_back("added"); });
  });
  victim = Localization::AddLanguageChangedListener([&](const std::string&) { heard.push_back("victim"); });

  Localization::SetCurrentLanguage("German");
  // The victim is removed before its turn and is skipped, and the listener added during this round
  // waits for the next one. On the switch to Thai that listener runs, while the one added in that
  // round waits in turn. Removing the same id again does no harm.
  EXPECT_EQ(heard, (std::vector<std::string>{"remover"}));
  heard.clear();
  Localization::SetCurrentLanguage("Thai");
  EXPECT_EQ(heard, (std::vector<std::string>{"remover", "added"}));
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedWithAWarningAndNoEvent) {
  // Starting from a language other than the default shows that a refused name leaves the choice
  // alone instead of falling back to English.
  Localization::SetCurrentLanguage("Korean");
  int events = 0;
  Localization::AddLanguageChangedListener([&](const std::string&) { ++events; });
  // Names must match exactly, so case, a trailing space and the part in brackets all count.
  for (const char* name : {"Klingon", "french", "Chinese", "Portuguese", "English ", ""}) {
    testing::LogCapture log;
    EXPECT_FALSE(Localization::SetCurrentLanguage(name)) << "\"" << name << "\"";
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    EXPECT_EQ(log.Warnings({"unknown language"}), 1) << "\"" << name << "\"";
  }
  EXPECT_EQ(events, 0);
  testing::LogCapture log;
  // An empty listener is refused with id 0 and a warning.
  EXPECT_EQ(Localization::AddLanguageChangedListener(nullptr), 0);
  EXPECT_EQ(log.Warnings({"empty"}), 1);
}

TEST_F(LocalizationTest, MalformedFileIsAnErrorNamingItAndTheLanguageShowsEnglish) {
  struct Case {
    const char* what;
    const char* contents;
  };
  const Case cases[] = {
      {"truncated", "{ \"Yes\": \"Oui\""},
      {"not JSON", "Yes = Oui"},
      {"array", "[\"Oui\"]"},
      {"string", "\"Oui\""},
      {"empty file", ""},
  };
  // A good English file gives the fallback an answer, and leaves French as the one source of
  // errors.
  WriteFile("English", R"({"Yes": "Yes"})");
  for (const Case& c : cases) {
    WriteFile("French", c.contents);
    // Without the reload, the result of the previous case would still be in memory and the new
    // contents would not be read.
    Localization::ReloadTexts();
    ASSERT_TRUE(Localization::SetCurrentLanguage("French"));
    // The capture starts after the switch, so the error counted below shows that the file is read
    // by the first lookup, not by SetCurrentLanguage.
    testing::LogCapture log;
    EXPECT_EQ(Localization::Localize("Yes"), "Yes") << c.what;
    EXPECT_EQ(log.Errors({"French.json"}), 1) << c.what;
    EXPECT_EQ(Localization::Localize("Yes"), "Yes") << c.what;
    EXPECT_EQ(log.Errors(), 1) << c.what << ": a bad file is reported once, not per lookup";
  }
}

TEST_F(LocalizationTest, NonTextEntriesAreSkippedAndTheRestOfTheFileKept) {
  // English has the two terms that French gets wrong, so a skipped entry shows up as the English
  // text.
  WriteFile("English", R"({"Yes": "Yes", "Count": "Count", "Nested": "Nested"})");
  WriteFile("French", R"({"Yes": "Oui", "Count": 3, "Nested": {"a": "b"}})");
  Localization::SetCurrentLanguage("French");
  testing::LogCapture log;
  EXPECT_EQ(Localization::Localize("Yes"), "Oui");
  EXPECT_EQ(Localization::Localize("Count"), "Count");
  EXPECT_EQ(Localization::Localize("Nested"), "Nested");
  // The message names both the file and the key, and there is one for each skipped entry, although
  // three lookups were made.
  EXPECT_EQ(log.Errors({"French.json", "\"Count\""}), 1);
  EXPECT_EQ(log.Errors({"French.json", "\"Nested\""}), 1);
}

TEST_F(LocalizationTest, FilesAreReadOnFirstUseAndAgainOnlyAfterReload) {
  WriteFile("English", R"({"Play": "Play"})");
  Localization::SetCurrentLanguage("Italian");
  WriteFile("Italian", R"({"Play": "Gioca"})");  // written after the switch, before first use
  EXPECT_EQ(Localization::Localize("Play"), "Gioca");
  WriteFile("Italian", R"({"Play": "Giocare"})");
  // The file has changed, but the texts already in memory still answer until ReloadTexts drops
  // them.
  EXPECT_EQ(Localization::Localize("Play"), "Gioca");
  Localization::ReloadTexts();
  EXPECT_EQ(Localization::Localize("Play"), "Giocare");
}

TEST_F(LocalizationTest, MissingFilesAreQuietExceptForEnglish) {
  // Called for its side effect: the texts folder is now an empty one, with neither an English nor
  // a Greek file.
  Folder();
  Localization::SetCurrentLanguage("Greek");
  {
    testing::LogCapture log;
    EXPECT_EQ(Localization::Localize("Play"), "");
    // English is the last fallback, so its absence is worth a warning. Another language may lack a
    // file, since English stands in for it.
    EXPECT_EQ(log.Warnings({"English.json"}), 1);
    EXPECT_EQ(log.Warnings({"Greek"}), 0);
  }
}

TEST_F(LocalizationTest, NamesWithSpacesAndTextsInUtf8RoundTrip) {
  // The language name is used unchanged as the file name, spaces and brackets included.
  WriteFile("Chinese (Simplified)", R"({"Yes": "是", "Back": "返回"})");
  WriteFile("English", R"({"Yes": "Yes", "Back": "Back"})");
  Localization::SetCurrentLanguage("Chinese (Simplified)");
  EXPECT_EQ(Localization::Localize("Yes"), "是");
  EXPECT_EQ(Localization::Localize("Back"), "返回");
}

}  // namespace
}  // namespace eng
