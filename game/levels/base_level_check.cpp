/*
 * Loads a level by name and rejects it with an error naming the spot when a template the battle
 * needs is absent. ReadPlayableLevel resolves the file, reads it into LevelData and passes both
 * sides and the desperation group through one TemplateCheck, which loads the unit templates once
 * and reuses them. PlayableLevelProblem takes the same path and turns the exceptions into text.
 */
#include "game/levels/base_level_check.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/paths.h"
#include "engine/resources/resources.h"
#include "game/core/game_controller.h"
#include "game/core/statue.h"
#include "game/core/unit.h"

namespace game {

namespace {

constexpr const char* kUnitFolder = "Units";

// The unit templates as the object pool sees them: by the type they are pooled under.
std::map<UnitType, const Unit*> UnitTemplates() {
  std::map<UnitType, const Unit*> templates;
  // emplace keeps the first template of a type, so a later one with the same prefabType is
  // ignored.
  for (const Unit* u : eng::Resources::LoadAll<Unit>(kUnitFolder)) templates.emplace(u->prefabType, u);
  return templates;
}

class TemplateCheck {
 public:
  explicit TemplateCheck(std::string file) : file_(std::move(file)), units_(UnitTemplates()) {}

  void Team(const TeamVariables& t, const std::string& team) const {
    Statue(t.statue, team + ".statue");
    Units(t.unitTypes, team + ".unitTypes");
    Units(t.startingUnits, team + ".startingUnits");
    for (size_t i = 0; i < t.spawnGroups.size(); ++i)
      Units(t.spawnGroups[i].units, team + ".spawnGroups[" + std::to_string(i) + "].units");

    // Must follow the Units call on startingUnits, since at() throws std::out_of_range for a type
    // without a template. Repeated types count each time: three units of population 2 add 6, and a
    // sum equal to the cap still passes.
    int population = 0;
    for (UnitType type : t.startingUnits) population += units_.at(type)->population;
    if (population > GameController::POPULATION_LIMIT)
      throw eng::DataError(file_, team + ".startingUnits",
                           "the starting units' population " + std::to_string(population) + " is above the cap of " +
                               std::to_string(GameController::POPULATION_LIMIT));
  }

  void Units(const std::vector<UnitType>& types, const std::string& where) const {
    for (size_t i = 0; i < types.size(); ++i)
      if (!units_.count(types[i]))
        throw eng::DataError(file_, where + "[" + std::to_string(i) + "]",
                             "no unit template for " + std::string(UnitTypeName(types[i])) + " in " + kUnitFolder);
  }

 private:
  void Statue(const std::string& path, const std::string& where) const {
    if (eng::Resources::Resolve(path).empty())
      throw eng::DataError(file_, where, "no statue template '" + path + "'");
    // The game:: qualifier is needed because this method's name hides the type.
    if (!eng::Resources::Load<game::Statue>(path))
      throw eng::DataError(file_, where, "the template '" + path + "' carries no statue");
  }

  std::string file_;
  std::map<UnitType, const Unit*> units_;
};

}  // namespace

LevelData ReadPlayableLevel(const std::string& name) {
  const std::string file = eng::Resources::Resolve("Levels/" + name);
  if (file.empty()) throw eng::DataError("Levels/" + name, "", "no such level; the levels are " + eng::NameList(LevelNames()));
  LevelData d = ReadLevelFile(file);
  const TemplateCheck check(file);
  check.Team(d.friendlyTeam, "friendlyTeam");
  check.Team(d.enemyTeam, "enemyTeam");
  check.Units(d.desperationSpawnGroup.units, "desperationSpawnGroup.units");
  return d;
}

std::string PlayableLevelProblem(const std::string& name) {
  try {
    ReadPlayableLevel(name);
  } catch (const eng::DataError& e) {
    return e.what();
  } catch (const nlohmann::json::exception& e) {
    // A JSON exception does not name the level, so the name is put in front here.
    return "Levels/" + name + ": " + eng::JsonErrorText(e.what());
  }
  return {};
}

}  // namespace game
