#include "engine/core/log.h"

namespace eng {

void SetLogLevel(spdlog::level::level_enum level) { spdlog::set_level(level); }

}  // namespace eng
