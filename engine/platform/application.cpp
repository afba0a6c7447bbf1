/*
 * Holds process-wide application settings, works out the system language and runs the quit
 * sequence. All of it rests on one shared state object: simple flags are atomics that can be read
 * without locking, while the language override and the quit hooks sit behind a mutex. An override
 * wins over the locale from the environment, which is otherwise parsed again on each query.
 * Quitting sets a flag once and calls the registered hooks; ending the main loop is left to
 * whoever reads the flag.
 */
#include "engine/platform/application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr RuntimePlatform kBuildPlatform =
#if defined(__ANDROID__)
    RuntimePlatform::Android;
#elif defined(_WIN32)
    RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    RuntimePlatform::OSXPlayer;
#else
    RuntimePlatform::LinuxPlayer;
#endif

struct QuitHook {
  int id;
  std::function<void()> fn;
};

// A developer build counts as the editor: its debug keys and editor-only paths are on.
#ifdef SIEGELINE_DEV_BUILD
constexpr bool kBuildIsEditor = true;
#else
constexpr bool kBuildIsEditor = false;
#endif

struct State {
  std::atomic<RuntimePlatform> platform{kBuildPlatform};
  std::atomic<bool> editor{kBuildIsEditor};
  std::atomic<bool> playing{true};
  std::atomic<bool> runInBackground{false};
  std::atomic<int> targetFrameRate{-1};
  std::atomic<bool> quitRequested{false};

  std::mutex mutex;  // guards the fields below
  std::optional<std::string> languageOverride;
  std::vector<QuitHook> hooks;
  int nextHookId = 1;
};

// Built on first use, so calls from other static initialisers find it ready; C++ makes that first
// construction thread-safe.
State& S() {
  static State state;
  return state;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: passing a negative char to tolower is undefined.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

struct CodeName {
  const char* code;
  const char* name;
};

// ISO 639 codes (including the old ones some systems still report) to language names.
constexpr CodeName kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},      {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},       {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},    {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},      {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},       {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"},  {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},     {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},   {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},     {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},     {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},   {"vi", "Vietnamese"},
};

// Script tags are tested before regions because they are more specific: "-Hant-CN" gives
// ChineseTraditional although the region alone would give ChineseSimplified. With neither, the
// result is plain "Chinese".
std::string ChineseVariant(std::string_view rest) {
  // rest is what follows "zh": a script and/or region, e.g. "_TW", "-Hant-HK", "_CN".
  const std::string r = Lower(rest);
  // Matches whole subtags only, so "tw" is found in "_tw" but not in "_twx". A match needs a
  // separator before it, which is why rest must keep its leading one.
  auto has = [&](std::string_view part) {
    for (std::size_t pos = 0; (pos = r.find(part, pos)) != std::string::npos; pos += part.size()) {
      const bool startOk = pos > 0 && (r[pos - 1] == '_' || r[pos - 1] == '-');
      const std::size_t end = pos + part.size();
      const bool endOk = end == r.size() || r[end] == '_' || r[end] == '-';
      if (startOk && endOk) return true;
    }
    return false;
  };
  if (has("hant")) return "ChineseTraditional";
  if (has("hans")) return "ChineseSimplified";
  if (has("tw") || has("hk") || has("mo")) return "ChineseTraditional";
  if (has("cn") || has("sg")) return "ChineseSimplified";
  return "Chinese";
}

std::optional<std::string> LocaleFromEnvironment() {
  // POSIX precedence: LC_ALL overrides the category variable, and LANG is the fallback. An empty
  // variable counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(var); value && *value) return std::string(value);
  }
  return std::nullopt;
}

}  // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Unknown";
}

RuntimePlatform Application::platform() { return S().platform.load(); }
void Application::SetPlatformForTest(RuntimePlatform platform) { S().platform = platform; }

bool Application::isEditor() { return S().editor.load(); }
void Application::SetEditorForTest(bool editor) { S().editor = editor; }

bool Application::isPlaying() { return S().playing.load(); }
void Application::SetPlaying(bool playing) { S().playing = playing; }

bool Application::runInBackground() { return S().runInBackground.load(); }
void Application::SetRunInBackground(bool run) { S().runInBackground = run; }

int Application::targetFrameRate() { return S().targetFrameRate.load(); }
// All negative rates collapse to -1, the initial value, so -30 is stored as -1; 0 is kept as 0.
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps < 0 ? -1 : fps; }

std::string Application::systemLanguage() {
  {
    std::lock_guard lock(S().mutex);
    // Tests presence, not content, so an override set to an empty string is still returned.
    if (S().languageOverride) return *S().languageOverride;
  }
  return SystemLanguageFromLocale(LocaleFromEnvironment().value_or(""));
}

void Application::SetSystemLanguage(std::string language) {
  std::lock_guard lock(S().mutex);
  S().languageOverride = std::move(language);
}

void Application::ClearSystemLanguageOverride() {
  std::lock_guard lock(S().mutex);
  S().languageOverride.reset();
}

std::string Application::SystemLanguageFromLocale(std::string_view locale) {
  // Drop the codeset and modifier: "de_DE.UTF-8@euro" -> "de_DE".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // With the codeset already cut, "C.UTF-8" also lands here. An unset environment arrives as an
  // empty string and reads as English, while an unlisted code gives "Unknown".
  if (locale.empty() || locale == "C" || locale == "POSIX") return "English";
  const std::size_t sep = locale.find_first_of("_-");
  const std::string code = Lower(locale.substr(0, sep));
  // Keeps the separator: "zh_TW" splits into "zh" and "_TW", as ChineseVariant expects. For other
  // languages the region is ignored, so "pt_BR" is Portuguese.
  const std::string_view rest = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep);
  if (code == "zh") return ChineseVariant(rest);
  for (const CodeName& entry : kLanguages) {
    if (code == entry.code) return entry.name;
  }
  return "Unknown";
}

void Application::Quit() {
  // The exchange lets exactly one caller through, so hooks run once even if several threads quit
  // or a hook calls Quit itself. Later callers return at once, possibly while hooks are still
  // running.
  if (S().quitRequested.exchange(true)) return;
  std::vector<QuitHook> hooks;
  {
    std::lock_guard lock(S().mutex);
    // Hooks run from a copy with the mutex released, since one that adds or removes hooks would
    // otherwise deadlock on it. A hook added during the run is not in the copy and is not called.
    hooks = S().hooks;
  }
  Log("Application quit requested; running {} quit hook(s)", hooks.size());
  for (const QuitHook& hook : hooks) {
    {
      // A hook may remove a later one; that one no longer runs.
      std::lock_guard lock(S().mutex);
      // Compared by id because std::function objects cannot be compared with each other.
      if (std::none_of(S().hooks.begin(), S().hooks.end(), [&](const QuitHook& h) { return h.id == hook.id; }))
        continue;
    }
    try {
      hook.fn();
    } catch (const std::exception& e) {
      // A failing hook is logged and the remaining ones still run.
      LogError("Quit hook {} threw: {}", hook.id, e.what());
    }
  }
}

bool Application::quitRequested() { return S().quitRequested.load(); }

int Application::AddQuitHook(std::function<void()> hook) {
  if (!hook) {
    LogWarning("Application::AddQuitHook given an empty hook; ignored");
    // Real ids start at 1, so 0 means nothing was registered, and passing it to RemoveQuitHook is
    // harmless.
    return 0;
  }
  std::lock_guard lock(S().mutex);
  const int id = S().nextHookId++;
  S().hooks.push_back({id, std::move(hook)});
  return id;
}

void Application::RemoveQuitHook(int id) {
  std::lock_guard lock(S().mutex);
  // An unknown or already removed id matches nothing and is ignored.
  std::erase_if(S().hooks, [id](const QuitHook& h) { return h.id == id; });
}

// Also clears quitRequested, so Quit can run again. nextHookId is left alone: an id kept from
// before the reset cannot remove a hook added after it.
void Application::ResetForTest() {
  State& s = S();
  s.platform = kBuildPlatform;
  s.editor = kBuildIsEditor;
  s.playing = true;
  s.runInBackground = false;
  s.targetFrameRate = -1;
  s.quitRequested = false;
  std::lock_guard lock(s.mutex);
  s.languageOverride.reset();
  s.hooks.clear();
}

}  // namespace eng
