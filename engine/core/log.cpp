/*
 * Applies the level and the output stream to spdlog's global state, which the header's templates
 * log through.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace eng {

void SetLogLevel(spdlog::level::level_enum level) { spdlog::set_level(level); }

void LogToStderr() {
  auto logger = spdlog::stderr_color_mt("siegeline");
  logger->set_level(spdlog::get_level());
  spdlog::set_default_logger(logger);
}

}  // namespace eng
