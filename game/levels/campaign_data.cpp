/*
 * Keeps the progress of the selected save slot in memory and mirrors it as one JSON document per
 * slot in the player preferences. Load replaces the progress in memory with the stored document,
 * repairing what is out of range, and Save writes it back. The public upgrade methods call Load
 * first, so a change that has not been saved is lost when one of them runs. Difficulty modifiers
 * take a separate path: they are read from a resource on first use and kept until ForgetState.
 */
#include "game/levels/campaign_data.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "engine/l10n/localization.h"
#include "engine/persist/player_prefs.h"
#include "engine/resources/resources.h"

namespace game {

namespace {

constexpr const char* kModifiersResource = "Prefab/CampaignData";

DifficultyModifiers ReadRecord(const eng::FieldReader& parent, const char* name) {
  DifficultyModifiers m;
  // A missing record is not an error: the default-constructed modifiers are returned.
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

// Titles and descriptions are handed out by the accessors exactly as written in this table,
// without a call to Localize.
struct UpgradeText {
  std::string_view key, title, description;
};
constexpr UpgradeText kUpgradeTexts[] = {
    {CampaignData::U_MINER_BAG, "Miner Bag", "Miner Bag Description"},
    {CampaignData::U_MINER_PICKAXE, "Miner Pick Axe", "Miner Pickaxe Description"},
    {CampaignData::U_STATUE_INCOME, "Statue Crown", "Statue Income Description"},
    {CampaignData::U_STATUE_HEALTH, "Statue Size", "Statue Health Description"},
    {CampaignData::U_CASTLE_ARCHER, "Castle Archer", "Castle Archer Description"},
    {CampaignData::U_SWORDSMAN_SWORD, "Swordsman Sword", "Swordsman Sword Description"},
    {CampaignData::U_SWORDSMAN_SPEED, "Swordsman Helmet", "Swordsman Speed Description"},
    {CampaignData::U_RUDIVOZA_ARROW, "Rudivoza Quiver", "Rudivoza Arrow Description"},
    {CampaignData::U_SPEARMAN_HELMET, "Spearman Helmet", "Spearman Helmet Description"},
    {CampaignData::U_SPEARMAN_SPEAR, "Spearman Spear", "Spearman Spear Description"},
    {CampaignData::U_SPEARMAN_SHIELD, "Spearman Shield", "Spearman Shield Description"},
    {CampaignData::U_WIZARD_SUMMON, "Wizard Hat", "Wizard Summon Description"},
    {CampaignData::U_WIZARD_STUN, "Wizard Staff", "Wizard Stun Description"},
    {CampaignData::U_GIANT_HEALTH, "Giant Growth", "Giant Health Description"},
    {CampaignData::U_ENDLESS_BARRICADE, "Endless Barricade Title", "Endless Barricade Description"},
};

constexpr int kSwordMaxLevel = 4;
// Upper bound of the loop in ResetState; a slot numbered higher would keep its stored document
// there.
constexpr int kLastKnownSlot = CampaignData::SAGA_SAVE_SLOT;

// The stored text last reported as unreadable, per key: every upgrade accessor reloads the slot,
// so a broken document would otherwise be reported on every hit of every unit.
std::map<std::string, std::string, std::less<>>& Reported() {
  static std::map<std::string, std::string, std::less<>> reported;
  return reported;
}

void Report(const std::string& key, const std::string& text, const std::string& what) {
  auto& reported = Reported();
  // Silent only when both key and text match the last report. A changed text is reported again and
  // takes the old one's place.
  if (auto it = reported.find(key); it != reported.end() && it->second == text) return;
  reported.insert_or_assign(key, text);
  eng::LogError("campaign save \"{}\": {}", key, what);
}

// The stored document of a key, when there is one and it is a JSON object.
std::optional<eng::JsonValue> ReadStored(const std::string& key) {
  // Missing, unparsable and non-object documents all give nullopt, but a missing one is not
  // reported. A caller that must tell "nothing stored" from "unreadable" has to ask HasKey itself,
  // as Load does.
  if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
  const std::string text = eng::PlayerPrefs::GetString(key);
  std::string error;
  auto doc = eng::JsonValue::Parse(text, &error);
  if (!doc) {
    Report(key, text, "the stored text is not JSON (" + error +
                          "); the slot reads as a new campaign and the text is kept until the slot is saved");
    return std::nullopt;
  }
  if (!doc->IsObject()) {
    Report(key, text, std::string("the stored text is a JSON ") + eng::JsonTypeName(doc->Type()) +
                          ", not an object; the slot reads as a new campaign and the text is kept until the slot "
                          "is saved");
    return std::nullopt;
  }
  return doc;
}

// Reads the members of one stored document into fields, collecting what is wrong with it.
class MemberReader {
 public:
  // Only a reference is kept, so the document must outlive the reader.
  explicit MemberReader(const eng::JsonValue& doc) : doc_(doc) {}

  // An absent member returns null silently, while one of the wrong type also adds a problem. Int,
  // Float and Bool then leave the field alone, so whatever the caller put there beforehand acts as
  // the default.
  const eng::JsonValue* Get(std::string_view name, eng::JsonType type) {
    const eng::JsonValue* v = doc_.Find(name);
    if (!v) return nullptr;
    if (v->Type() != type) {
      Problem(std::string(name), std::string("is a ") + eng::JsonTypeName(v->Type()) + ", not a " +
                                     eng::JsonTypeName(type) + "; read as if it were missing");
      return nullptr;
    }
    return v;
  }
  void Int(std::string_view name, int& field) {
    if (const auto* v = Get(name, eng::JsonType::Number)) field = v->AsInt();
  }
  void Float(std::string_view name, float& field) {
    if (const auto* v = Get(name, eng::JsonType::Number)) field = v->AsNumber();
  }
  void Bool(std::string_view name, bool& field) {
    if (const auto* v = Get(name, eng::JsonType::Bool)) field = v->AsBool();
  }
  void Problem(const std::string& name, const std::string& what) {
    // Problems are joined with "; " so that one slot gives a single log entry, and an empty string
    // means nothing was wrong.
    problems_ += (problems_.empty() ? "" : "; ") + ("\"" + name + "\" " + what);
  }
  const std::string& problems() const { return problems_; }

 private:
  const eng::JsonValue& doc_;
  std::string problems_;
};

// Both bounds are inclusive. With a range of 0..4, a stored 9 is noted as a problem and becomes 4,
// while 4 itself passes without a note.
void Clamp(MemberReader& r, const std::string& name, int& field, int lo, int hi) {
  if (field >= lo && field <= hi) return;
  const int clamped = std::clamp(field, lo, hi);
  r.Problem(name, "is " + std::to_string(field) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                      "; read as " + std::to_string(clamped));
  field = clamped;
}

// No more than zero: points are only ever spent while there are some left.
void NotNegative(MemberReader& r, const std::string& name, int& field) {
  if (field >= 0) return;
  r.Problem(name, "is " + std::to_string(field) + ", below 0; read as 0");
  field = 0;
}

void Play(const char* sound) {
  // The sound hook is optional; without one the upgrade code runs silently.
  if (CampaignData::playSound) CampaignData::playSound(sound);
}

}  // namespace

std::string CampaignData::SaveKeyForSlot(int slot) { return "campaign" + std::to_string(slot); }

std::string CampaignData::GetSaveSlotFromIndex() { return SaveKeyForSlot(saveSlotIndex); }

void CampaignData::SetSaveSlot(int slot) {
  // The callback runs before the index changes, so a listener still sees the old slot as the
  // current one. Progress in memory is not swapped here: Load has to run before the next Save, or
  // the old slot's progress would be written under the new key.
  if (slot != saveSlotIndex && onSaveSlotChanged) onSaveSlotChanged();
  saveSlotIndex = slot;
}

bool CampaignData::DoesACampaignSaveExist() {
  for (int slot = 0; slot < 3; ++slot)
    if (eng::PlayerPrefs::HasKey(SaveKeyForSlot(slot))) return true;
  return false;
}

void CampaignData::ResetSlot(int slot) {
  eng::PlayerPrefs::DeleteKey(SaveKeyForSlot(slot));
  if (!eng::PlayerPrefs::Save()) eng::LogError("campaign slot {} deleted, but the preference store failed to save", slot);
  isLoaded = false;
  level = 1;
  upgradePoints = 0;
  upgrades.clear();
}

void CampaignData::DeleteSaveSlot(int slot) {
  // With nothing stored for the slot, the progress in memory is left alone too.
  if (eng::PlayerPrefs::HasKey(SaveKeyForSlot(slot))) ResetSlot(slot);
}

int CampaignData::GetSaveSlotProgress(int slot) {
  const auto doc = ReadStored(SaveKeyForSlot(slot));
  // -1 stands for no document, an unreadable one, or a level that is missing or not a number. Like
  // the three getters below, this reads the slot straight from the store and leaves the loaded
  // progress untouched.
  if (!doc) return -1;
  const auto* v = doc->Find("level");
  return v && v->IsNumber() ? v->AsInt() : -1;
}

bool CampaignData::GetSaveSlotIsFinished(int slot) {
  const auto doc = ReadStored(SaveKeyForSlot(slot));
  return doc && doc->Get("isCampaignFinished").AsBool(false);
}

float CampaignData::GetSaveSlotTime(int slot) {
  const auto doc = ReadStored(SaveKeyForSlot(slot));
  return doc ? doc->Get("time").AsNumber(0.f) : 0.f;
}

Difficulty CampaignData::GetSaveSlotDifficulty(int slot) {
  const auto doc = ReadStored(SaveKeyForSlot(slot));
  if (!doc) return Difficulty::NORMAL;
  const auto* v = doc->Find("difficulty");
  if (!v || !v->IsNumber()) return Difficulty::NORMAL;
  const int d = v->AsInt();
  // The range test comes before the cast so that a stored number without a matching difficulty
  // name falls back to NORMAL. Load differs: it keeps the difficulty already set.
  return d >= 0 && d < static_cast<int>(kDifficultyNames.size()) ? static_cast<Difficulty>(d) : Difficulty::NORMAL;
}

GameType CampaignData::GameTypeForSlot(int slot) {
  switch (slot) {
    case TOURNAMENT_SAVE_SLOT:
      return GameType::TOURNAMENT;
    case ENDLESS_UNDEAD_SAVE_SLOT:
      return GameType::ENDLESS_UNDEAD;
    case SAGA_SAVE_SLOT:
      return GameType::SAGA;
    // Slot numbers that match none of the special slots, negative ones included, count as campaign
    // slots.
    default:
      return GameType::CAMPAIGN;
  }
}

GameType CampaignData::GetGameType() { return GameTypeForSlot(saveSlotIndex); }

CampaignData::Modifiers CampaignData::ReadModifiers(const nlohmann::json& fields, const std::string& file) {
  // Rejects a non-object with the file name before a FieldReader is built on it; the overload
  // below then does the reading.
  if (!fields.is_object()) throw eng::DataError(file, "", "expected the CampaignData fields object");
  return ReadModifiers(eng::FieldReader(fields, file, "CampaignData", nullptr));
}

CampaignData::Modifiers CampaignData::ReadModifiers(const eng::FieldReader& r) {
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
  // Set before anything can fail, so a missing or unusable resource is looked up and logged once
  // rather than on each request. ForgetState clears it to allow another attempt.
  modifiersLoaded = true;
  if (eng::Resources::Resolve(kModifiersResource).empty()) {
    eng::LogWarning("no {} data: every difficulty plays with neutral modifiers", kModifiersResource);
    return;
  }
  // A malformed template is reported by the resources, naming file and member.
  const CampaignData* data = eng::Resources::Load<CampaignData>(kModifiersResource);
  if (!data) {
    eng::LogError("difficulty modifiers not loaded: {} has no usable CampaignData component; every difficulty "
                  "plays with neutral modifiers",
                  kModifiersResource);
    return;
  }
  modifiers = data->templateModifiers;
}

const CampaignData::Modifiers& CampaignData::GetData() {
  if (!modifiersLoaded) LoadModifiers();
  return modifiers;
}

DifficultyModifiers CampaignData::GetDifficultyModifier() {
  const Modifiers& m = GetData();
  const bool tournament = IsInTournamentMode();
  switch (difficulty) {
    case Difficulty::NORMAL:
      return tournament ? m.normalTournamentModifiers : m.normalModifiers;
    case Difficulty::HARD:
      return tournament ? m.hardTournamentModifiers : m.hardModifiers;
    // Covers INSANE. The mode picks the column and the difficulty the row: HARD in a tournament
    // gives hardTournamentModifiers, and HARD elsewhere gives hardModifiers.
    default:
      return tournament ? m.insaneTournamentModifiers : m.insaneModifiers;
  }
}

std::string CampaignData::DifficultyToString(Difficulty d) {
  switch (d) {
    case Difficulty::NORMAL:
      return eng::Localization::Localize("Normal");
    case Difficulty::HARD:
      return eng::Localization::Localize("Hard");
    case Difficulty::INSANE:
      return eng::Localization::Localize("Insane");
  }
  return {};
}

// ---- load and save ------------------------------------------------------------------------------

void CampaignData::InitUpgradeTexts() {
  // The sword's own limit has to be in place before Load clamps the stored upgrades; otherwise it
  // would be held to the default maximum.
  upgradeMaxLevels.insert_or_assign(std::string(U_SWORDSMAN_SWORD), kSwordMaxLevel);
  upgradeDescriptions.clear();
  for (const UpgradeText& t : kUpgradeTexts) {
    upgradeTitles.insert_or_assign(std::string(t.key), std::string(t.title));
    upgradeDescriptions.insert_or_assign(std::string(t.key), std::string(t.description));
  }
}

// Resets most progress fields first, so members absent from the document read as a new campaign.
// Difficulty, finishedCampaignLevelSelected and the total play time fields are not reset: they
// keep their current values unless the document supplies them.
void CampaignData::Load() {
  if (!modifiersLoaded) LoadModifiers();
  InitUpgradeTexts();
  level = 1;
  time = 0;
  upgradePoints = 0;
  hasShownAttackTip = hasShownDefendTip = isCampaignFinished = false;
  upgrades.clear();

  const std::string key = GetSaveSlotFromIndex();
  // Only a slot with no key is written at once, as a new campaign with the difficulty currently
  // set. Unreadable text takes the other branch, where ReadStored returns nullopt and nothing
  // overwrites it.
  if (!eng::PlayerPrefs::HasKey(key)) {
    Save();
  } else if (const auto doc = ReadStored(key)) {
    MemberReader r(*doc);
    r.Int("level", level);
    // Starts from the current difficulty, so a missing or mistyped member passes the range test
    // and changes nothing. A stored 7 is noted as a problem, and the current difficulty stays.
    int stored = static_cast<int>(difficulty);
    r.Int("difficulty", stored);
    if (stored >= 0 && stored < static_cast<int>(kDifficultyNames.size()))
      difficulty = static_cast<Difficulty>(stored);
    else
      r.Problem("difficulty", "is " + std::to_string(stored) + ", not 0, 1 or 2; the difficulty stays " +
                                  std::string(DifficultyName(difficulty)));
    r.Int("upgradePoints", upgradePoints);
    r.Float("time", time);
    r.Bool("hasShownAttackTip", hasShownAttackTip);
    r.Bool("hasShownDefendTip", hasShownDefendTip);
    r.Bool("isCampaignFinished", isCampaignFinished);
    r.Int("finishedCampaignLevelSelected", finishedCampaignLevelSelected);
    r.Bool("isTrackingTotalPlayTime", isTrackingTotalPlayTime);
    r.Float("totalTime", totalTime);
    if (const auto* stored_upgrades = r.Get("upgrades", eng::JsonType::Object)) {
      for (const eng::JsonMember& m : stored_upgrades->Members()) {
        if (!m.value.IsNumber()) {
          r.Problem("upgrades." + m.key, std::string("is a ") + eng::JsonTypeName(m.value.Type()) +
                                             ", not a number; the upgrade is left out");
          continue;
        }
        int value = m.value.AsInt();
        // Uses the lookup that does not load: GetUpgradeMaxLevel would call Load again and recurse
        // without end. A stored sword level of 9 becomes 4 here.
        Clamp(r, "upgrades." + m.key, value, 0, GetUpgradeMaxLevelLoaded(m.key));
        upgrades[m.key] = value;
      }
    }
    // Out-of-range levels would index past the map. Points have no upper bound here: the cap
    // applies to campaign wins, while other modes add points without one.
    Clamp(r, "level", level, 1, CAMPAIGN_FINISHED_LEVEL);
    NotNegative(r, "upgradePoints", upgradePoints);
    // The whole stored text goes along because Report uses it to recognise a repeat. Repaired
    // values exist only in memory until the next Save.
    if (!r.problems().empty()) Report(key, eng::PlayerPrefs::GetString(key), r.problems());
  }
  isLoaded = true;
}

// The member names and types must match what Load reads, since a renamed member would silently
// read as missing. Difficulty is stored as its number, so reordering the enum would change the
// meaning of existing saves.
eng::JsonValue CampaignData::ToJson() {
  eng::JsonValue stored_upgrades = eng::JsonValue::Object();
  for (const auto& [key, value] : upgrades) stored_upgrades.Add(key, value);
  eng::JsonValue doc = eng::JsonValue::Object();
  doc.Add("level", level);
  doc.Add("difficulty", static_cast<int>(difficulty));
  doc.Add("upgradePoints", upgradePoints);
  doc.Add("time", time);
  doc.Add("hasShownAttackTip", hasShownAttackTip);
  doc.Add("hasShownDefendTip", hasShownDefendTip);
  doc.Add("isCampaignFinished", isCampaignFinished);
  doc.Add("finishedCampaignLevelSelected", finishedCampaignLevelSelected);
  doc.Add("isTrackingTotalPlayTime", isTrackingTotalPlayTime);
  doc.Add("totalTime", totalTime);
  doc.Add("upgrades", std::move(stored_upgrades));
  return doc;
}

void CampaignData::Save() {
  const std::string key = GetSaveSlotFromIndex();
  eng::PlayerPrefs::SetString(key, ToJson().ToString());
  // The old text is gone, so its report is forgotten; if unreadable text turns up under this key
  // later, it is logged again.
  Reported().erase(key);
  if (!eng::PlayerPrefs::Save()) eng::LogError("campaign slot {} not saved: the preference store failed", saveSlotIndex);
}

void CampaignData::Reset() {
  eng::PlayerPrefs::DeleteKey(GetSaveSlotFromIndex());
  if (!eng::PlayerPrefs::Save())
    eng::LogError("campaign slot {} deleted, but the preference store failed to save", saveSlotIndex);
  isLoaded = false;
  level = 1;
  time = 0;
  upgradePoints = 0;
  upgrades.clear();
  // The key was just deleted, so Load finds nothing and stores a fresh document at level 1. The
  // current difficulty carries over, because neither step resets it.
  Load();
}

// ---- progress -----------------------------------------------------------------------------------

bool CampaignData::NextLevel() {
  const int before = level;
  // Replaying an earlier level earns nothing: with level 5 and map selection 3, level and points
  // stay as they are and the method still returns true. Once the campaign is finished, any
  // selection passes this test.
  if (campaignMapLevelSelected >= level || isCampaignFinished) {
    level += 1;
    upgradePoints = std::clamp(upgradePoints + 2, 0, MAX_UPGRADE_POINTS);
  }
  if (level > CAMPAIGN_FINISHED_LEVEL) {
    // Past the last level, the level is set back to the number of levels and the campaign is
    // marked finished. False tells the caller that there is no next level; the points for the win
    // have already been added and are saved too.
    level = static_cast<int>(levels.size());
    isCampaignFinished = true;
    Save();
    return false;
  }
  // Must come before Upgrade, which reloads the slot and would otherwise discard the new level and
  // points.
  Save();
  // The sword comes free once, with the win that opens level 4; replays while at 4 give nothing.
  if (level == 4 && before != level) {
    Upgrade(U_SWORDSMAN_SWORD);
    // Returns the point Upgrade has just spent. Starting from 0 points, the win gives 2, the sword
    // takes it to 1, and this restores 2.
    upgradePoints = std::min(upgradePoints + 1, MAX_UPGRADE_POINTS);
    Save();
  }
  return true;
}

bool CampaignData::PreviousLevel() {
  // Stops at level 1. Points and upgrades already earned are kept.
  level = std::max(1, level - 1);
  Save();
  return true;
}

// ---- upgrades -----------------------------------------------------------------------------------

int CampaignData::GetUpgradeLevelLoaded(std::string_view key) {
  const int* found = upgrades.Find(key);
  return found ? *found : 0;
}

int CampaignData::GetUpgradeMaxLevelLoaded(std::string_view key) {
  auto it = upgradeMaxLevels.find(key);
  return it == upgradeMaxLevels.end() ? DEFAULT_MAX_UPGRADE_LEVEL : it->second;
}

int CampaignData::GetUpgradeLevel(std::string_view key) {
  // Each call parses the slot's document again, which is costly in a loop; after one Load,
  // GetUpgradeLevelLoaded gives the same answer from memory.
  Load();
  return GetUpgradeLevelLoaded(key);
}

int CampaignData::GetUpgradeMaxLevel(std::string_view key) {
  Load();
  return GetUpgradeMaxLevelLoaded(key);
}

std::string CampaignData::GetUpgradeTitle(std::string_view key) {
  Load();
  // The description table decides whether a key is known, so a title without a description yields
  // an empty string.
  if (!upgradeDescriptions.contains(key)) return {};
  auto it = upgradeTitles.find(key);
  return it == upgradeTitles.end() ? std::string() : it->second;
}

std::string CampaignData::GetUpgradeDescription(std::string_view key) {
  Load();
  auto it = upgradeDescriptions.find(key);
  return it == upgradeDescriptions.end() ? std::string() : it->second;
}

void CampaignData::SetUpgradeLevel(std::string_view key, int value) {
  Load();
  // Costs no points and is stored as given. The limit is applied when the slot is next loaded, so
  // a sword level of 6 reads back as 4.
  upgrades[key] = value;
  Save();
}

// Returns the level the upgrade has afterwards, or 0 when there are no points to spend, whatever
// level it already has.
int CampaignData::Upgrade(std::string_view key) {
  // Loaded first, so the points tested are the stored ones and not unsaved state.
  Load();
  if (upgradePoints <= 0) {
    Play("Error");
    return 0;
  }
  const int current = GetUpgradeLevelLoaded(key);
  const int max = GetUpgradeMaxLevelLoaded(key);
  // At the maximum, next equals current, so no point is spent. A sword at 3 goes to 4 for one
  // point with the maximum sound; at 4 it plays the error sound and returns 4.
  const int next = std::min(max, current + 1);
  if (current < next) {
    upgrades[key] = next;
    upgradePoints -= 1;
    Play(next == max ? "ArmoryUpgradeMax" : "ArmoryUpgrade");
  } else {
    Play("Error");
  }
  Save();
  return next;
}

bool CampaignData::SpendUpgradePoint() {
  Load();
  // Refusal leaves the stored document unwritten; success is saved before returning, so the next
  // Load cannot bring the point back.
  if (upgradePoints <= 0) return false;
  upgradePoints -= 1;
  Save();
  return true;
}

// Puts the fields in memory back to their starting values without touching the stored slots, so a
// following Load reads slot 0 as it was saved. The sound and slot-change hooks stay installed.
void CampaignData::ForgetState() {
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
  upgradeMaxLevels = {{std::string(U_SWORDSMAN_SWORD), kSwordMaxLevel}};
  upgradeTitles.clear();
  upgradeDescriptions.clear();
  modifiers = {};
  // Makes the next GetData or Load read the modifiers from the resource again instead of using the
  // neutral ones just assigned.
  modifiersLoaded = false;
  isLoaded = false;
  Reported().clear();
}

void CampaignData::ResetState() {
  ForgetState();
  // Goes through slots 0 to kLastKnownSlot inclusive, so the special modes' slots in that range
  // are emptied along with the campaign ones.
  for (int slot = 0; slot <= kLastKnownSlot; ++slot) eng::PlayerPrefs::DeleteKey(SaveKeyForSlot(slot));
}

}  // namespace game
