#pragma once
// Diagnostics for engine and game code. Nothing secret goes through here.
#include <spdlog/spdlog.h>

namespace eng {

template <class... A>
void Log(spdlog::format_string_t<A...> fmt, A&&... args) {
  spdlog::info(fmt, std::forward<A>(args)...);
}
template <class... A>
void LogWarning(spdlog::format_string_t<A...> fmt, A&&... args) {
  spdlog::warn(fmt, std::forward<A>(args)...);
}
template <class... A>
void LogError(spdlog::format_string_t<A...> fmt, A&&... args) {
  spdlog::error(fmt, std::forward<A>(args)...);
}

// Messages at or above this level are printed (tests and the simulator keep it at warn).
void SetLogLevel(spdlog::level::level_enum level);
// Diagnostics go to standard error, so a command's own output on standard out stays clean.
void LogToStderr();

}  // namespace eng
