#include "engine/core/paths.h"

#include <cstdlib>
#include <optional>

namespace eng {

namespace {
std::optional<std::filesystem::path>& OverrideRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}
}  // namespace

std::filesystem::path DataRoot() {
  if (OverrideRoot()) return *OverrideRoot();
  if (const char* env = std::getenv("SIEGELINE_DATA"); env && *env) return env;
  return SIEGELINE_DATA_DIR;
}

void SetDataRoot(const std::filesystem::path& root) { OverrideRoot() = root; }

std::filesystem::path UserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "siegeline";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "siegeline";
  return std::filesystem::path(".") / "siegeline-data";
}

}  // namespace eng
