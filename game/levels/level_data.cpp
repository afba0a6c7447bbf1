#include "game/levels/level_data.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace game {

namespace {

using Json = nlohmann::json;

// One JSON object being read into a record: every member asked for is remembered so that the
// rest can be reported as unknown.
class Fields {
 public:
  Fields(const Json& j, const std::string& file, std::string path) : j_(j), file_(file), path_(std::move(path)) {
    if (!j_.is_object()) throw eng::DataError(file_, path_, "expected an object, found " + Kind(j_));
  }

  std::string Where(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  }
  static std::string At(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw eng::DataError(file_, where, what);
  }
  const std::string& file() const { return file_; }

  // The member, or null when absent (a JSON null counts as absent).
  const Json* Find(std::string_view name) {
    known_.insert(std::string(name));
    auto it = j_.find(name);
    if (it == j_.end() || it->is_null()) return nullptr;
    return &*it;
  }

  void Read(std::string_view name, std::string& out) {
    if (const Json* v = Find(name)) out = String(*v, Where(name));
  }
  void Read(std::string_view name, bool& out) {
    const Json* v = Find(name);
    if (!v) return;
    if (!v->is_boolean()) Fail(Where(name), "expected true or false, found " + Kind(*v));
    out = v->get<bool>();
  }
  void Read(std::string_view name, float& out) {
    const Json* v = Find(name);
    if (!v) return;
    if (!v->is_number()) Fail(Where(name), "expected a number, found " + Kind(*v));
    out = v->get<float>();
  }
  void Read(std::string_view name, int& out) {
    if (const Json* v = Find(name)) out = Int(*v, Where(name));
  }

  template <class E, std::size_t N>
  void ReadEnum(std::string_view name, E& out, const std::array<std::string_view, N>& names) {
    if (const Json* v = Find(name)) out = Enum<E>(*v, Where(name), names);
  }
  template <class E, std::size_t N>
  void ReadEnums(std::string_view name, std::vector<E>& out, const std::array<std::string_view, N>& names) {
    ReadList(name, out, [&](const Json& e, const std::string& where) { return Enum<E>(e, where, names); });
  }

  // A list whose elements `one(element, where)` reads.
  template <class T, class F>
  void ReadList(std::string_view name, std::vector<T>& out, F one) {
    const Json* v = Find(name);
    if (!v) return;
    const std::string where = Where(name);
    if (!v->is_array()) Fail(where, "expected an array, found " + Kind(*v));
    out.clear();
    for (std::size_t i = 0; i < v->size(); ++i) out.push_back(one((*v)[i], At(where, i)));
  }

  void ReportUnknown(bool warn) const {
    if (!warn) return;
    for (const auto& [key, _] : j_.items())
      if (!known_.count(key) && key != "type") eng::LogWarning("{}: unknown member '{}' ignored", file_, Where(key));
  }

  std::string String(const Json& v, const std::string& where) const {
    if (!v.is_string()) Fail(where, "expected a string, found " + Kind(v));
    return v.get<std::string>();
  }
  int Int(const Json& v, const std::string& where) const {
    if (!v.is_number()) Fail(where, "expected a whole number, found " + Kind(v));
    const double d = v.get<double>();
    if (d != std::floor(d)) Fail(where, "expected a whole number, found " + v.dump());
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      Fail(where, "number out of range: " + v.dump());
    return static_cast<int>(d);
  }
  // A value name, or its number.
  template <class E, std::size_t N>
  E Enum(const Json& v, const std::string& where, const std::array<std::string_view, N>& names) const {
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      for (std::size_t i = 0; i < N; ++i)
        if (names[i] == s) return static_cast<E>(i);
      Fail(where, "unknown value '" + s + "'");
    }
    if (v.is_number()) {
      const int i = Int(v, where);
      if (i < 0 || i >= static_cast<int>(N))
        Fail(where, "value " + std::to_string(i) + " out of range 0.." + std::to_string(N - 1));
      return static_cast<E>(i);
    }
    Fail(where, "expected a value name or number, found " + Kind(v));
  }

  static std::string Kind(const Json& v) {
    switch (v.type()) {
      case Json::value_t::null:
        return "null";
      case Json::value_t::object:
        return "an object";
      case Json::value_t::array:
        return "an array";
      case Json::value_t::string:
        return "a string";
      case Json::value_t::boolean:
        return "a boolean";
      case Json::value_t::discarded:
        return "nothing";
      default:
        return "a number";
    }
  }

 private:
  const Json& j_;
  const std::string& file_;
  std::string path_;
  std::set<std::string> known_;
};

struct Context {
  const std::string& file;
  bool warnUnknown;
};

UnitOverrides ReadUnitOverrides(const Json& j, const std::string& where, const Context& c) {
  Fields f(j, c.file, where);
  UnitOverrides o;
  f.ReadEnum("unit", o.unit, kUnitTypeNames);
  f.Read("slot_helm", o.slot_helm);
  f.Read("slot_weapon", o.slot_weapon);
  f.Read("slot_quiver", o.slot_quiver);
  f.Read("slot_bag", o.slot_bag);
  f.Read("slot_arrow", o.slot_arrow);
  f.Read("damageMultiplier", o.damageMultiplier);
  f.Read("healthMultiplier", o.healthMultiplier);
  f.Read("minerBagSizeMultiplier", o.minerBagSizeMultiplier);
  f.Read("minerMiningRateMultiplier", o.minerMiningRateMultiplier);
  if (const Json* s = f.Find("skin")) {
    // A skin asset by name (its kind follows the unit), or a whole skin record.
    if (s->is_string()) {
      Skin skin;
      skin.name = s->get<std::string>();
      if (auto unit = Skin::FromUnitType(o.unit)) skin.unit = *unit;
      o.skin = std::move(skin);
    } else if (s->is_object()) {
      o.skin = Skin::FromJson(*s, c.file, f.Where("skin"));
    } else {
      f.Fail(f.Where("skin"), "expected a skin name or a skin object, found " + Fields::Kind(*s));
    }
  }
  f.Read("skinUpgradeLevel", o.skinUpgradeLevel);
  f.Read("isBoss", o.isBoss);
  f.Read("scaleModifier", o.scaleModifier);
  f.Read("runOverrideModifier", o.runOverrideModifier);
  f.Read("attackSpeedModifier", o.attackSpeedModifier);
  f.ReportUnknown(c.warnUnknown);
  return o;
}

void ReadOverridesList(Fields& f, std::string_view name, std::vector<UnitOverrides>& out, const Context& c) {
  f.ReadList(name, out, [&](const Json& e, const std::string& where) { return ReadUnitOverrides(e, where, c); });
}

SpawnGroup ReadSpawnGroup(const Json& j, const std::string& where, const Context& c) {
  Fields f(j, c.file, where);
  SpawnGroup g;
  f.Find("hasSpawned");  // run-time state: accepted, never taken from data
  f.Read("time", g.time);
  f.ReadEnums("units", g.units, kUnitTypeNames);
  ReadOverridesList(f, "spawnGroupOverrides", g.spawnGroupOverrides, c);
  f.ReportUnknown(c.warnUnknown);
  return g;
}

AiBuildTarget ReadBuildTarget(const Json& j, const std::string& where, const Context& c) {
  Fields f(j, c.file, where);
  AiBuildTarget t;
  f.ReadEnum("unitType", t.unitType, kUnitTypeNames);
  f.Read("numberOfUnit", t.numberOfUnit);
  f.ReportUnknown(c.warnUnknown);
  return t;
}

TeamVariables ReadTeamVariables(const Json& j, const std::string& where, const Context& c) {
  Fields f(j, c.file, where);
  TeamVariables t;
  f.Read("statue", t.statue);
  f.Read("statueHealth", t.statueHealth);
  f.Read("startingGold", t.startingGold);
  f.Read("aiAttackMilitaryPopulationTarget", t.aiAttackMilitaryPopulationTarget);
  f.ReadEnums("unitTypes", t.unitTypes, kUnitTypeNames);
  f.ReadEnums("startingUnits", t.startingUnits, kUnitTypeNames);
  ReadOverridesList(f, "customUnits", t.customUnits, c);
  f.ReadList("buildTargets", t.buildTargets,
             [&](const Json& e, const std::string& w) { return ReadBuildTarget(e, w, c); });
  f.ReadList("spawnGroups", t.spawnGroups,
             [&](const Json& e, const std::string& w) { return ReadSpawnGroup(e, w, c); });
  f.Read("sash", t.sash);
  f.ReportUnknown(c.warnUnknown);
  return t;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw eng::DataError(file.string(), "", "cannot open the level file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

LevelData ParseLevelData(const Json& fields, const std::string& file, const std::string& where, bool warnUnknown) {
  const Context c{file, warnUnknown};
  Fields f(fields, file, where);
  LevelData d;
  f.Read("name", d.name);
  f.Read("title", d.title);
  f.Read("description", d.description);
  f.Read("toWin", d.toWin);
  f.Read("tip", d.tip);
  f.Read("winMessage", d.winMessage);
  f.Read("objective", d.objective);
  f.ReadEnum("levelType", d.levelType, kLevelTypeNames);
  // The correct spelling is accepted beside the field's own.
  f.ReadEnum("goldDistributionType", d.goldDistrubtionType, kGoldDistributionTypeNames);
  f.ReadEnum("goldDistrubtionType", d.goldDistrubtionType, kGoldDistributionTypeNames);
  if (const Json* t = f.Find("friendlyTeam")) d.friendlyTeam = ReadTeamVariables(*t, f.Where("friendlyTeam"), c);
  if (const Json* t = f.Find("enemyTeam")) d.enemyTeam = ReadTeamVariables(*t, f.Where("enemyTeam"), c);
  f.Read("backgroundMusic", d.backgroundMusic);
  f.Read("backgroundPrefab", d.backgroundPrefab);
  f.Read("middlegroundPrefab", d.middlegroundPrefab);
  f.Read("foregroundPrefab", d.foregroundPrefab);
  f.Read("isDebugLevel", d.isDebugLevel);
  f.Read("hasInstantBuild", d.hasInstantBuild);
  f.Read("castleHealthPercentageToSpawnDesperationSpawnGroup", d.castleHealthPercentageToSpawnDesperationSpawnGroup);
  if (const Json* g = f.Find("desperationSpawnGroup"))
    d.desperationSpawnGroup = ReadSpawnGroup(*g, f.Where("desperationSpawnGroup"), c);
  f.Read("clubManSprite", d.clubManSprite);
  f.Read("hasBarricades", d.hasBarricades);
  f.Read("personality", d.personality);
  f.ReportUnknown(warnUnknown);
  return d;
}

LevelData ParseLevelDataText(std::string_view text, const std::string& file) {
  LevelData d = ParseLevelData(eng::ParseDataJson(text, file), file);
  if (d.name.empty()) d.name = std::filesystem::path(file).stem().string();
  return d;
}

std::optional<LevelData> LoadLevelDataFile(const std::filesystem::path& file) {
  try {
    return ParseLevelDataText(ReadFile(file), file.string());
  } catch (const eng::DataError& e) {
    eng::LogError("level data not loaded: {}", e.what());
  } catch (const nlohmann::json::exception& e) {
    eng::LogError("level data not loaded: {}: {}", file.string(), eng::JsonErrorText(e.what()));
  }
  return std::nullopt;
}

std::optional<LevelData> LoadLevelData(const std::string& name) {
  const std::string file = eng::Resources::Resolve("Levels/" + name);
  if (file.empty()) {
    eng::LogError("no level data 'Levels/{}'", name);
    return std::nullopt;
  }
  return LoadLevelDataFile(file);
}

}  // namespace game
