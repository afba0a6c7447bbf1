/*
 * Resolves the data and user folders and lists JSON files by name. A root given to SetDataRoot
 * wins over the environment, which is otherwise read again on each DataRoot call.
 */
#include "engine/core/paths.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace eng {

namespace {
// The local static is built on first use, so it is ready even for calls made during static
// initialization.
std::optional<std::filesystem::path>& OverrideRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}
}  // namespace

std::filesystem::path DataRoot() {
  if (OverrideRoot()) return *OverrideRoot();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("SIEGELINE_DATA"); env && *env) return env;
  return SIEGELINE_DATA_DIR;
}

void SetDataRoot(const std::filesystem::path& root) { OverrideRoot() = root; }

std::vector<std::string> JsonFileStems(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // With an error code, a folder that cannot be opened yields an empty range instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list.empty() ? "none" : list;
}

std::filesystem::path UserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "siegeline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "siegeline";
  return std::filesystem::path(".") / "siegeline-data";
}

}  // namespace eng
