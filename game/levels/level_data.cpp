/*
 * Turns level JSON into LevelData in two grades of strictness. The Parse functions fill a record
 * from the members that are present and leave the others at their defaults, while the Read
 * functions also demand the members a battle needs and check the values. Both go through the same
 * nested record readers, which hand the warnUnknown choice down in a Context. Problems travel up
 * as exceptions as far as LoadLevelDataFile, which logs them and returns nothing.
 */
#include "game/levels/level_data.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/resources/resources.h"

namespace game {

namespace {

using Json = nlohmann::json;
using eng::FieldReader;

// Every record warns of members it does not know when asked to.
struct Context {
  bool warnUnknown;
};

SpawnGroup ReadSpawnGroup(const FieldReader& r, const Context& c) {
  SpawnGroup g;
  r.Has("hasSpawned");  // run-time state: accepted, never taken from data
  r.Read("time", g.time);
  r.ReadEnums("units", g.units, UnitTypeNames());
  r.ReadRecords("spawnGroupOverrides", g.spawnGroupOverrides,
                [&](const FieldReader& e) { return ReadUnitOverrides(e, c.warnUnknown); });
  // Has to follow the reads above, since a member nobody has asked for yet would count as unknown.
  if (c.warnUnknown) r.WarnUnread();
  return g;
}

AiBuildTarget ReadBuildTarget(const FieldReader& r, const Context& c) {
  AiBuildTarget t;
  r.ReadEnum("unitType", t.unitType, UnitTypeNames());
  r.Read("numberOfUnit", t.numberOfUnit);
  if (c.warnUnknown) r.WarnUnread();
  return t;
}

TeamVariables ReadTeamVariables(const FieldReader& r, const Context& c) {
  TeamVariables t;
  r.Read("statue", t.statue);
  r.Read("statueHealth", t.statueHealth);
  r.Read("startingGold", t.startingGold);
  r.Read("aiAttackMilitaryPopulationTarget", t.aiAttackMilitaryPopulationTarget);
  r.ReadEnums("unitTypes", t.unitTypes, UnitTypeNames());
  r.ReadEnums("startingUnits", t.startingUnits, UnitTypeNames());
  r.ReadRecords("customUnits", t.customUnits, [&](const FieldReader& e) { return ReadUnitOverrides(e, c.warnUnknown); });
  r.ReadRecords("buildTargets", t.buildTargets, [&](const FieldReader& e) { return ReadBuildTarget(e, c); });
  r.ReadRecords("spawnGroups", t.spawnGroups, [&](const FieldReader& e) { return ReadSpawnGroup(e, c); });
  r.Read("sash", t.sash);
  if (c.warnUnknown) r.WarnUnread();
  return t;
}

// Reads the whole file in binary mode, so the parser sees the bytes as stored, without line-end
// translation. A file that cannot be opened becomes a DataError and reaches the caller the same
// way as malformed content.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw eng::DataError(file.string(), "", "cannot open the level file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- what a level file must give -------------------------------------------------------------

constexpr const char* kTeams[] = {"friendlyTeam", "enemyTeam"};

// Looks at the raw JSON because a parsed record no longer tells an absent member from one that
// gives the default value. The first loop must finish before the second, whose at() would
// otherwise raise the JSON library's own exception for an absent team instead of a DataError
// naming it.
void RequireMembers(const Json& j, const std::string& file) {
  for (const char* name : {"levelType", "friendlyTeam", "enemyTeam"})
    if (!j.contains(name))
      throw eng::DataError(file, name, "missing; a level gives its levelType and both teams");
  for (const char* team : kTeams)
    for (const char* name : {"statue", "statueHealth", "unitTypes", "startingUnits"})
      if (!j.at(team).contains(name))
        throw eng::DataError(file, std::string(team) + "." + name,
                             "missing; each team gives its statue, statueHealth, unitTypes and startingUnits");
}

// STATUE and BARRICADE are values of UnitType like the trainable units, so they are refused here
// by value. The index becomes part of the reported place: a BARRICADE as the second starting unit
// of the enemy is reported at enemyTeam.startingUnits[1].
void CheckUnits(const std::vector<UnitType>& units, const std::string& file, const std::string& where) {
  for (size_t i = 0; i < units.size(); ++i)
    if (units[i] == UnitType::STATUE || units[i] == UnitType::BARRICADE)
      throw eng::DataError(file, where + "[" + std::to_string(i) + "]",
                           std::string(UnitTypeName(units[i])) + " is a structure, not a unit to train or spawn");
}

void CheckSpawnGroup(const SpawnGroup& g, const std::string& file, const std::string& where) {
  // NaN compares false with everything and would slip past the test for below 0, so finiteness is
  // tested as well; this also refuses infinity.
  if (!std::isfinite(g.time) || g.time < 0)
    throw eng::DataError(file, where + ".time", "must be 0 or more seconds, not " + std::to_string(g.time));
  CheckUnits(g.units, file, where + ".units");
}

// Checks the parsed record, so a member the file leaves out is checked at its default; the
// desperation spawn group is checked even when no level member asks for it. The first failure
// throws, so a file with several bad values reports them one at a time.
void CheckValues(const LevelData& d, const std::string& file) {
  const float p = d.castleHealthPercentageToSpawnDesperationSpawnGroup;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. The ends
  // 0 and 1 are allowed.
  if (!(p >= 0 && p <= 1))
    throw eng::DataError(file, "castleHealthPercentageToSpawnDesperationSpawnGroup",
                         "must be a fraction from 0 to 1, not " + std::to_string(p));
  CheckSpawnGroup(d.desperationSpawnGroup, file, "desperationSpawnGroup");
  for (const char* name : kTeams) {
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses.
    const TeamVariables& t = std::string_view(name) == "friendlyTeam" ? d.friendlyTeam : d.enemyTeam;
    const std::string team(name);
    if (t.statue.empty()) throw eng::DataError(file, team + ".statue", "empty; the side needs a statue template");
    if (t.statueHealth <= 0)
      throw eng::DataError(file, team + ".statueHealth", "must be above 0, not " + std::to_string(t.statueHealth));
    if (t.startingGold < 0)
      throw eng::DataError(file, team + ".startingGold", "must not be negative: " + std::to_string(t.startingGold));
    if (t.aiAttackMilitaryPopulationTarget < 0)
      throw eng::DataError(file, team + ".aiAttackMilitaryPopulationTarget",
                           "must not be negative: " + std::to_string(t.aiAttackMilitaryPopulationTarget));
    CheckUnits(t.unitTypes, file, team + ".unitTypes");
    CheckUnits(t.startingUnits, file, team + ".startingUnits");
    for (size_t i = 0; i < t.buildTargets.size(); ++i)
      if (t.buildTargets[i].numberOfUnit < 0)
        throw eng::DataError(file, team + ".buildTargets[" + std::to_string(i) + "].numberOfUnit",
                             "must not be negative: " + std::to_string(t.buildTargets[i].numberOfUnit));
    for (size_t i = 0; i < t.spawnGroups.size(); ++i)
      CheckSpawnGroup(t.spawnGroups[i], file, team + ".spawnGroups[" + std::to_string(i) + "]");
  }
}

}  // namespace

LevelData ParseLevelData(const FieldReader& r, bool warnUnknown) {
  const Context c{warnUnknown};
  LevelData d;
  r.Read("name", d.name);
  r.Read("title", d.title);
  r.Read("description", d.description);
  r.Read("toWin", d.toWin);
  r.Read("tip", d.tip);
  r.Read("winMessage", d.winMessage);
  r.Read("objective", d.objective);
  r.ReadEnum("levelType", d.levelType, LevelTypeNames());
  // The correct spelling is accepted beside the field's own.
  r.ReadEnum("goldDistributionType", d.goldDistrubtionType, GoldDistributionTypeNames());
  // Read second into the same field, so this spelling wins when a file gives both; when it is
  // absent, the value read from the other spelling stays.
  r.ReadEnum("goldDistrubtionType", d.goldDistrubtionType, GoldDistributionTypeNames());
  r.ReadRecord("friendlyTeam", d.friendlyTeam, [&](const FieldReader& t) { return ReadTeamVariables(t, c); });
  r.ReadRecord("enemyTeam", d.enemyTeam, [&](const FieldReader& t) { return ReadTeamVariables(t, c); });
  r.Read("backgroundMusic", d.backgroundMusic);
  r.Read("backgroundPrefab", d.backgroundPrefab);
  r.Read("middlegroundPrefab", d.middlegroundPrefab);
  r.Read("foregroundPrefab", d.foregroundPrefab);
  r.Read("isDebugLevel", d.isDebugLevel);
  r.Read("hasInstantBuild", d.hasInstantBuild);
  r.Read("castleHealthPercentageToSpawnDesperationSpawnGroup", d.castleHealthPercentageToSpawnDesperationSpawnGroup);
  r.ReadRecord("desperationSpawnGroup", d.desperationSpawnGroup,
               [&](const FieldReader& g) { return ReadSpawnGroup(g, c); });
  r.Read("clubManSprite", d.clubManSprite);
  r.Read("hasBarricades", d.hasBarricades);
  r.Read("personality", d.personality);
  if (warnUnknown) r.WarnUnread();
  return d;
}

LevelData ParseLevelData(const Json& fields, const std::string& file, const std::string& where, bool warnUnknown) {
  // Checked before a FieldReader is built on the value, so a file holding an array, for example,
  // fails with its place and the kind found.
  if (!fields.is_object()) throw eng::DataError(file, where, "expected an object, found " + FieldReader::KindOf(fields));
  return ParseLevelData(FieldReader(fields, file, where, nullptr), warnUnknown);
}

LevelData ParseLevelDataText(std::string_view text, const std::string& file) {
  LevelData d = ParseLevelData(eng::ParseDataJson(text, file), file);
  if (d.name.empty()) d.name = std::filesystem::path(file).stem().string();
  return d;
}

// Keeps the parsed JSON beside the record because the two checks need different forms:
// RequireMembers the members as written, CheckValues the values as read. ParseLevelData runs
// first, so a document that is not an object has been refused before RequireMembers looks into it.
LevelData ReadLevelDataText(std::string_view text, const std::string& file) {
  const Json j = eng::ParseDataJson(text, file);
  LevelData d = ParseLevelData(j, file);
  if (d.name.empty()) d.name = std::filesystem::path(file).stem().string();
  RequireMembers(j, file);
  CheckValues(d, file);
  return d;
}

LevelData ReadLevelFile(const std::filesystem::path& file) { return ReadLevelDataText(ReadFile(file), file.string()); }

// Catches the two kinds of data exception and turns each into a log line and an empty result; any
// other exception passes through to the caller.
std::optional<LevelData> LoadLevelDataFile(const std::filesystem::path& file) {
  try {
    return ReadLevelFile(file);
  } catch (const eng::DataError& e) {
    eng::LogError("level data not loaded: {}", e.what());
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's exceptions do not know the file, so its name is added here; a DataError
    // already carries it.
    eng::LogError("level data not loaded: {}: {}", file.string(), eng::JsonErrorText(e.what()));
  }
  return std::nullopt;
}

std::optional<LevelData> LoadLevelData(const std::string& name) {
  const std::string file = eng::Resources::Resolve("Levels/" + name);
  // An empty path means the name did not resolve, so it is logged as requested and no file is
  // opened.
  if (file.empty()) {
    eng::LogError("no level data 'Levels/{}'", name);
    return std::nullopt;
  }
  return LoadLevelDataFile(file);
}

std::vector<std::string> LevelNames() { return eng::JsonFileStems(eng::DataRoot() / "Levels"); }

}  // namespace game
