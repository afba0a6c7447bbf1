#pragma once
// Reading the level data of a battle from level files (data/Levels/<Name>.json) and from the
// fields of a level script.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/level_data.h"

namespace eng {
class FieldReader;
}

namespace game {

// Reads level data from a record's fields: a level file, or the fields of a level script
// component. Absent members keep the defaults of a new record. Throws eng::DataError naming
// file and path on a malformed member; unknown members are logged as warnings when
// `warnUnknown` is set (a component's own "type" member never is).
LevelData ParseLevelData(const eng::FieldReader& fields, bool warnUnknown = true);
// The same on a JSON object; `file` and `where` name the place in errors ("" for a whole file).
LevelData ParseLevelData(const nlohmann::json& fields, const std::string& file, const std::string& where = "",
                         bool warnUnknown = true);
// Parses JSON text first; a syntax error is a DataError too.
LevelData ParseLevelDataText(std::string_view text, const std::string& file);

// The text of a level file, read and checked as a battle needs it: besides what
// ParseLevelDataText refuses, a missing levelType or team, a team without its statue,
// statueHealth, unitTypes or startingUnits, a statue health of 0 or less, negative gold or
// counts, a spawn time below 0, a desperation fraction outside 0..1, and a structure (STATUE,
// BARRICADE) among the units to train or spawn are each a DataError naming file and member.
LevelData ReadLevelDataText(std::string_view text, const std::string& file);
LevelData ReadLevelFile(const std::filesystem::path& file);

// Reads and checks a level file. A missing, malformed or failing file is logged with its name
// and gives nothing.
std::optional<LevelData> LoadLevelDataFile(const std::filesystem::path& file);
// The level data of "Levels/<name>" under the data folder (name case-insensitive).
std::optional<LevelData> LoadLevelData(const std::string& name);

// The names of the level files under the data folder, sorted.
std::vector<std::string> LevelNames();

}  // namespace game
