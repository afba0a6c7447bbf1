#pragma once
// Reading the level data of a battle from level files (data/Levels/<Name>.json) and from the
// fields of a level script.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/level_data.h"

namespace game {

// Reads level data from a JSON object. `file` and `where` name the place in errors ("" for a
// whole file). Throws eng::DataError naming file and path on a malformed member; unknown
// members are logged as warnings when `warnUnknown` is set (a component's own "type" member
// never is).
LevelData ParseLevelData(const nlohmann::json& fields, const std::string& file, const std::string& where = "",
                         bool warnUnknown = true);
// Parses JSON text first; a syntax error is a DataError too.
LevelData ParseLevelDataText(std::string_view text, const std::string& file);

// Reads a level file. A missing or malformed file is logged with its name and gives nothing.
std::optional<LevelData> LoadLevelDataFile(const std::filesystem::path& file);
// The level data of "Levels/<name>" under the data folder (name case-insensitive).
std::optional<LevelData> LoadLevelData(const std::string& name);

}  // namespace game
