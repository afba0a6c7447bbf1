#pragma once
// The process-wide preference store. Until a store is opened, calls go to an in-memory one,
// so they never fail; Close (or an explicit Save) is what writes to disk.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class PlayerPrefs {
 public:
  // Saves and closes the current store, then opens `path` (see PrefsStore::Open).
  static bool Open(const std::filesystem::path& path);
  // $SIEGELINE_STORE when set, else DefaultPath().
  static bool OpenDefault();
  static std::filesystem::path DefaultPath();
  // A fresh, empty in-memory store (tests, the simulator). The current store is closed
  // without saving.
  static void UseInMemory();
  // Saves and closes; later calls use a fresh in-memory store. False when the save failed.
  static bool Close();

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  static bool IsPersistent();
  static std::filesystem::path Path();
  // Why the file last opened is not in use (see PrefsStore::Problem); empty when it is.
  static std::string Problem();
};

}  // namespace eng
