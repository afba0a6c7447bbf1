#pragma once
// Process-wide facts about the running application: which platform it is, whether it plays,
// frame pacing hints, the user's system language, and the quit request the main loop reads.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

const char* RuntimePlatformName(RuntimePlatform platform);

class Application {
 public:
  // The platform this build runs on (LinuxPlayer on the desktop here). Tests may pretend
  // to be a phone to exercise the phone-only paths.
  static RuntimePlatform platform();
  static void SetPlatformForTest(RuntimePlatform platform);

  // True in a developer build (the SIEGELINE_DEV_BUILD option), where editor-only paths and
  // debug keys are on; false in a release. Tests may flip it.
  static bool isEditor();
  static void SetEditorForTest(bool editor);

  static bool isPlaying();
  static void SetPlaying(bool playing);

  static bool runInBackground();
  static void SetRunInBackground(bool run);

  // -1 means "no cap": the backend paces frames as it likes.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The user's language as a plain name ("English", "French", "ChineseSimplified",
  // "Portuguese", "Hindi", ... or "Unknown"), read from LC_ALL, LC_MESSAGES, LANG in that order.
  static std::string systemLanguage();
  static void SetSystemLanguage(std::string language);  // overrides the environment
  static void ClearSystemLanguageOverride();
  // "pt_BR.UTF-8" -> "Portuguese"; "" / "C" / "POSIX" -> "English"; unmapped -> "Unknown".
  static std::string SystemLanguageFromLocale(std::string_view locale);

  // Sets the quit request and runs the quit hooks once, in registration order, on the calling
  // thread. Later calls only keep the request set.
  static void Quit();
  static bool quitRequested();
  // Returns an id for RemoveQuitHook.
  static int AddQuitHook(std::function<void()> hook);
  static void RemoveQuitHook(int id);

  // Back to the start-up state: not quit, no hooks, no overrides, default settings.
  static void ResetForTest();
};

}  // namespace eng
