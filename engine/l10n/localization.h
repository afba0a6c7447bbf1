#pragma once
// Display languages, the current one, and translated texts by term.
//
// The display languages are listed in <data>/i18n/languages.json. Texts live in
// <data>/i18n/<Language>.json, one flat object of term -> text per language, loaded the first
// time a language is needed. A term missing (or empty) in the current
// language falls back to English; missing in both, it translates to "".
// Main thread only, like the texts it feeds.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Localization {
 public:
  using LanguageChangedListener = std::function<void(const std::string& language)>;

  static constexpr const char* kDefaultLanguage = "English";

  // The display languages in the order the list gives them (read once).
  static const std::vector<std::string>& Languages();
  static bool IsKnownLanguage(std::string_view name);
  // A language list file: {"languages": [names...]}. Without a usable list (the file missing
  // or malformed, logged with the file and member) only English is offered; bad or repeated
  // entries are logged and skipped, and English is always in the list.
  static std::vector<std::string> ReadLanguageList(const std::filesystem::path& file);

  static std::string CurrentLanguage();
  // Unknown names are warned about and leave the language unchanged (returns false).
  // Listeners hear of a real change only; setting the current language again is quiet.
  static bool SetCurrentLanguage(const std::string& name);

  static std::string Localize(std::string_view term);

  // Listeners run in the order they were added; the id is for removal. A listener may add or
  // remove listeners; one removed during a notification is not called afterwards.
  static int AddLanguageChangedListener(LanguageChangedListener listener);
  static void RemoveLanguageChangedListener(int id);
  // Tells every listener to re-read its text, as if the language had changed.
  static void RefreshAll();

  // Where the language files are read from; an empty path means <data>/i18n. Drops loaded texts.
  static void SetTextsFolder(const std::filesystem::path& folder);
  // Forgets every loaded language so the files are read again on next use.
  static void ReloadTexts();

  // Replaces a language's texts without reading its file.
  static void SetTextsForTest(const std::string& language, std::map<std::string, std::string> texts);
  // English, no listeners, default folder, nothing loaded.
  static void ResetForTest();
};

}  // namespace eng
