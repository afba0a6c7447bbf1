/*
 * Looks up texts by term in the current language, falling back to the default language and then to
 * an empty string. Each language's JSON file is read on first use and kept in a shared State,
 * whose mutex guards the language, folder, texts and listeners. A language change is stored under
 * the lock, and the listeners are called after it is released, so they can call back into
 * Localization.
 */
#include "engine/l10n/localization.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

constexpr const char* kLanguageListFile = "languages.json";

struct Listener {
  int id;
  Localization::LanguageChangedListener fn;
};

struct State {
  std::mutex mutex;  // guards everything below; never held while listeners run
  std::string current = Localization::kDefaultLanguage;
  std::filesystem::path folder;  // empty: DataRoot()/i18n
  // Filled on demand by TextsLocked. A language whose file failed to load gets an empty entry, so
  // the file isn't read and logged again on each lookup.
  std::map<std::string, Texts, std::less<>> loaded;
  std::vector<Listener> listeners;
  // Starts at 1 because 0 is what a refused listener gets.
  int nextListenerId = 1;
};

State& S() {
  static State state;
  return state;
}

// The caller must hold the mutex, as for TextsLocked and Lookup.
std::filesystem::path FolderLocked() { return S().folder.empty() ? DataRoot() / "i18n" : S().folder; }

// A missing file is normal for a language nobody translated yet; it then shows English.
Texts ReadFile(const std::string& language, const std::filesystem::path& file) {
  Texts texts;
  std::ifstream in(file);
  if (!in) {
    if (language == Localization::kDefaultLanguage)
      LogWarning("Localization: {} not found; untranslated terms will show empty", file.string());
    else
      Log("Localization: no texts for {} ({} not found); English is shown", language, file.string());
    return texts;
  }
  // With exceptions off, a syntax error gives a discarded value, which is tested next.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    LogError("Localization: {} is not valid JSON; language {} has no texts", file.string(), language);
    return texts;
  }
  if (!json.is_object()) {
    LogError("Localization: {} must hold an object of term -> text; language {} has no texts", file.string(),
             language);
    return texts;
  }
  for (const auto& [term, text] : json.items()) {
    if (!text.is_string()) {
      LogError("Localization: {}: the text of term \"{}\" is not a string; skipped", file.string(), term);
      continue;
    }
    texts.emplace(term, text.get<std::string>());
  }
  return texts;
}

// The file is read with the mutex held, so other callers wait during a first load. The reference
// survives the loading of more languages, as map nodes don't move, but not a clear of loaded.
const Texts& TextsLocked(const std::string& language) {
  auto it = S().loaded.find(language);
  if (it == S().loaded.end()) {
    it = S().loaded.emplace(language, ReadFile(language, FolderLocked() / (language + ".json"))).first;
  }
  return it->second;
}

std::optional<std::string> Lookup(const std::string& language, std::string_view term) {
  const Texts& texts = TextsLocked(language);
  const auto it = texts.find(term);
  // An empty text counts as untranslated, so Localize goes on to the default language.
  if (it == texts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

// Works on a copy, so listeners may add or remove listeners while it runs. One added during the
// run is not called until the next change.
void Notify(const std::string& language) {
  std::vector<Listener> snapshot;
  {
    std::lock_guard lock(S().mutex);
    snapshot = S().listeners;
  }
  for (const Listener& listener : snapshot) {
    {
      std::lock_guard lock(S().mutex);
      const auto& live = S().listeners;
      // Skips a listener that an earlier one in this run has removed.
      if (std::none_of(live.begin(), live.end(), [&](const Listener& l) { return l.id == listener.id; })) continue;
    }
    // Must run unlocked: std::mutex is not recursive, so a listener calling Localize would
    // otherwise deadlock.
    listener.fn(language);
  }
}

}  // namespace

std::vector<std::string> Localization::ReadLanguageList(const std::filesystem::path& file) {
  const std::vector<std::string> fallback{Localization::kDefaultLanguage};
  std::ifstream in(file);
  if (!in) {
    LogError("Localization: {} not found; only {} is offered", file.string(), Localization::kDefaultLanguage);
    return fallback;
  }
  nlohmann::json json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  // The order matters: contains comes before the index, because indexing a non-const object with a
  // missing key would insert it.
  if (json.is_discarded() || !json.is_object() || !json.contains("languages") || !json["languages"].is_array()) {
    LogError("Localization: {}: \"languages\" must be an array of names; only {} is offered", file.string(),
             Localization::kDefaultLanguage);
    return fallback;
  }
  std::vector<std::string> names;
  const nlohmann::json& list = json["languages"];
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& name = list[i];
    if (!name.is_string() || name.get<std::string>().empty()) {
      LogError("Localization: {}: languages[{}] is not a language name; skipped", file.string(), i);
      continue;
    }
    // The first mention keeps its place. With A not the default, the list A, "", A yields A
    // followed by the default language, and three errors are logged.
    if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end()) {
      LogError("Localization: {}: languages[{}] \"{}\" is listed twice; skipped", file.string(), i,
               name.get<std::string>());
      continue;
    }
    names.push_back(name.get<std::string>());
  }
  if (std::find(names.begin(), names.end(), Localization::kDefaultLanguage) == names.end()) {
    LogError("Localization: {}: \"languages\" lacks {}; added", file.string(), Localization::kDefaultLanguage);
    names.push_back(Localization::kDefaultLanguage);
  }
  return names;
}

// Read once, on the first call, and kept for the whole run. It uses DataRoot(), so SetTextsFolder
// doesn't affect it.
const std::vector<std::string>& Localization::Languages() {
  static const std::vector<std::string> languages = ReadLanguageList(DataRoot() / "i18n" / kLanguageListFile);
  return languages;
}

// An exact, case-sensitive match.
bool Localization::IsKnownLanguage(std::string_view name) {
  const auto& all = Languages();
  return std::find(all.begin(), all.end(), name) != all.end();
}

std::string Localization::CurrentLanguage() {
  std::lock_guard lock(S().mutex);
  return S().current;
}

bool Localization::SetCurrentLanguage(const std::string& name) {
  if (!IsKnownLanguage(name)) {
    // CurrentLanguage takes the mutex itself, so this call has to stay outside the locked block.
    LogWarning("Localization: unknown language \"{}\"; staying in {}", name, CurrentLanguage());
    return false;
  }
  {
    std::lock_guard lock(S().mutex);
    // Choosing the current language again succeeds without calling the listeners.
    if (S().current == name) return true;
    S().current = name;
  }
  Notify(name);
  return true;
}

std::string Localization::Localize(std::string_view term) {
  std::lock_guard lock(S().mutex);
  if (auto text = Lookup(S().current, term)) return *text;
  // Skipped when the default is already current, as the same lookup has just failed.
  if (S().current != kDefaultLanguage) {
    if (auto text = Lookup(kDefaultLanguage, term)) return *text;
  }
  return {};
}

int Localization::AddLanguageChangedListener(LanguageChangedListener listener) {
  // Refused here, since calling an empty std::function throws.
  if (!listener) {
    LogWarning("Localization: empty language-changed listener ignored");
    return 0;
  }
  std::lock_guard lock(S().mutex);
  const int id = S().nextListenerId++;
  S().listeners.push_back({id, std::move(listener)});
  return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
  std::lock_guard lock(S().mutex);
  // An unknown id, including 0, matches nothing and is ignored.
  std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

// Calls the listeners with the language unchanged, for instance after ReloadTexts, which doesn't
// notify them itself.
void Localization::RefreshAll() { Notify(CurrentLanguage()); }

void Localization::SetTextsFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(S().mutex);
  S().folder = folder;
  // The cached texts came from the previous folder; the next lookup reads from the new one.
  S().loaded.clear();
}

void Localization::ReloadTexts() {
  std::lock_guard lock(S().mutex);
  S().loaded.clear();
}

void Localization::SetTextsForTest(const std::string& language, std::map<std::string, std::string> texts) {
  std::lock_guard lock(S().mutex);
  // Replaces all texts of the language. As the entry now exists, its file isn't read until loaded
  // is cleared.
  S().loaded[language] = Texts(std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
}

void Localization::ResetForTest() {
  std::lock_guard lock(S().mutex);
  S().current = kDefaultLanguage;
  S().folder.clear();
  S().loaded.clear();
  // nextListenerId keeps counting, so an id handed out before the reset can't remove a later
  // listener.
  S().listeners.clear();
}

}  // namespace eng
