#include "game/levels/campaign_data.h"

#include <fstream>
#include <sstream>

#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace game {

namespace {

constexpr const char* kModifiersResource = "Prefab/CampaignData";

DifficultyModifiers ReadRecord(const eng::FieldReader& parent, const char* name) {
  DifficultyModifiers m;
  if (!parent.Has(name)) return m;
  const auto& j = parent.Raw(name);
  if (!j.is_object()) parent.Fail(name, "expected a difficulty modifiers object");
  eng::FieldReader r(j, parent.file(), parent.Where(name), nullptr);
  r.Read("health", m.health);
  r.Read("damage", m.damage);
  r.Read("unitCost", m.unitCost);
  r.Read("extraMiners", m.extraMiners);
  return m;
}

}  // namespace

std::string CampaignData::GetSaveSlotFromIndex() { return "campaign" + std::to_string(saveSlotIndex); }

GameType CampaignData::GameTypeForSlot(int slot) {
  switch (slot) {
    case TOURNAMENT_SAVE_SLOT:
      return GameType::TOURNAMENT;
    case ENDLESS_UNDEAD_SAVE_SLOT:
      return GameType::ENDLESS_UNDEAD;
    case SAGA_SAVE_SLOT:
      return GameType::SAGA;
    default:
      return GameType::CAMPAIGN;
  }
}

GameType CampaignData::GetGameType() { return GameTypeForSlot(saveSlotIndex); }

CampaignData::Modifiers CampaignData::ReadModifiers(const nlohmann::json& fields, const std::string& file) {
  if (!fields.is_object()) throw eng::DataError(file, "", "expected the CampaignData fields object");
  eng::FieldReader r(fields, file, "CampaignData", nullptr);
  Modifiers m;
  m.normalModifiers = ReadRecord(r, "normalModifiers");
  m.hardModifiers = ReadRecord(r, "hardModifiers");
  m.insaneModifiers = ReadRecord(r, "insaneModifiers");
  m.normalTournamentModifiers = ReadRecord(r, "normalTournamentModifiers");
  m.hardTournamentModifiers = ReadRecord(r, "hardTournamentModifiers");
  m.insaneTournamentModifiers = ReadRecord(r, "insaneTournamentModifiers");
  return m;
}

void CampaignData::LoadModifiers() {
  modifiersLoaded = true;
  const std::string file = eng::Resources::Resolve(kModifiersResource);
  if (file.empty()) {
    eng::LogWarning("no {} data: every difficulty plays with neutral modifiers", kModifiersResource);
    return;
  }
  try {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str());
    // The fields sit on the template's CampaignData component.
    const nlohmann::json* fields = nullptr;
    if (doc.is_object() && doc.contains("components") && doc["components"].is_array())
      for (const auto& c : doc["components"])
        if (c.is_object() && c.value("type", "") == "CampaignData") fields = &c;
    if (!fields) throw eng::DataError(file, "components", "no CampaignData component");
    modifiers = ReadModifiers(*fields, file);
  } catch (const eng::DataError& e) {
    eng::LogError("difficulty modifiers not loaded: {}", e.what());
  } catch (const nlohmann::json::exception& e) {
    eng::LogError("difficulty modifiers not loaded: {}: {}", file, e.what());
  }
}

DifficultyModifiers CampaignData::GetDifficultyModifier() {
  if (!modifiersLoaded) LoadModifiers();
  const bool tournament = IsInTournamentMode();
  switch (difficulty) {
    case Difficulty::NORMAL:
      return tournament ? modifiers.normalTournamentModifiers : modifiers.normalModifiers;
    case Difficulty::HARD:
      return tournament ? modifiers.hardTournamentModifiers : modifiers.hardModifiers;
    default:
      return tournament ? modifiers.insaneTournamentModifiers : modifiers.insaneModifiers;
  }
}

int CampaignData::GetUpgradeLevel(std::string_view key) {
  auto it = upgrades.find(key);
  return it == upgrades.end() ? 0 : it->second;
}

int CampaignData::GetUpgradeMaxLevel(std::string_view key) {
  auto it = upgradeMaxLevels.find(key);
  return it == upgradeMaxLevels.end() ? DEFAULT_MAX_UPGRADE_LEVEL : it->second;
}

void CampaignData::SetUpgradeLevel(std::string_view key, int value) {
  upgrades.insert_or_assign(std::string(key), value);
}

void CampaignData::ResetState() {
  saveSlotIndex = 0;
  level = 1;
  campaignMapLevelSelected = 0;
  finishedCampaignLevelSelected = 13;
  difficulty = Difficulty::NORMAL;
  upgradePoints = 0;
  time = 0;
  totalTime = 0;
  isTrackingTotalPlayTime = false;
  isCampaignFinished = false;
  hasShownAttackTip = false;
  hasShownDefendTip = false;
  upgrades.clear();
  upgradeMaxLevels = {{std::string(U_SWORDSMAN_SWORD), 4}};
  modifiers = {};
  modifiersLoaded = false;
}

}  // namespace game
