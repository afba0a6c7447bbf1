#pragma once
// Progress of the campaign being played: slot, level reached, difficulty and its modifiers,
// upgrade points and armory upgrade levels. Process-wide static state; other modes borrow
// slots 10 to 12, and the slot tells the mode of the running battle.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_reader.h"
#include "engine/persist/json_value.h"
#include "engine/persist/ordered_map.h"
#include "game/core/difficulty.h"
#include "game/core/level_types.h"
#include "game/core/upgrade_kind.h"

namespace game {

// The class is also the component of the template "Prefab/CampaignData", whose editor fields
// carry the difficulty modifiers.
class CampaignData : public eng::Component {
 public:
  ENG_COMPONENT(CampaignData)
  // ---- upgrade keys -------------------------------------------------------------------------
  static constexpr std::string_view U_MINER_BAG = "miner_bag";
  static constexpr std::string_view U_MINER_PICKAXE = "miner_pickaxe";
  static constexpr std::string_view U_STATUE_INCOME = "statue_income";
  static constexpr std::string_view U_STATUE_HEALTH = "statue_health";
  static constexpr std::string_view U_CASTLE_ARCHER = "castle_archer";
  static constexpr std::string_view U_SWORDSMAN_SWORD = "swordsman_sword";
  static constexpr std::string_view U_SWORDSMAN_SPEED = "swordsman_speed";
  static constexpr std::string_view U_RUDIVOZA_ARROW = "rudivoza_arrow";
  static constexpr std::string_view U_SPEARMAN_HELMET = "spearman_helmet";
  static constexpr std::string_view U_SPEARMAN_SPEAR = "spearman_spear";
  static constexpr std::string_view U_SPEARMAN_SHIELD = "spearman_shield";
  static constexpr std::string_view U_WIZARD_SUMMON = "wizard_summon";
  static constexpr std::string_view U_WIZARD_STUN = "wizard_stun";
  static constexpr std::string_view U_GIANT_HEALTH = "giant_health";
  static constexpr std::string_view U_ENDLESS_BARRICADE = "endless_barricade";
  // In UpgradeKind order.
  static constexpr std::array<std::string_view, 15> kUpgradeKeys = {
      U_MINER_BAG,       U_MINER_PICKAXE,   U_STATUE_INCOME,  U_STATUE_HEALTH,   U_CASTLE_ARCHER,
      U_SWORDSMAN_SWORD, U_SWORDSMAN_SPEED, U_RUDIVOZA_ARROW, U_SPEARMAN_HELMET, U_SPEARMAN_SPEAR,
      U_SPEARMAN_SHIELD, U_WIZARD_SUMMON,   U_WIZARD_STUN,    U_GIANT_HEALTH,    U_ENDLESS_BARRICADE,
  };
  static constexpr std::string_view UpgradeKey(UpgradeKind kind) { return level_detail::Name(kUpgradeKeys, kind); }
  static constexpr std::optional<UpgradeKind> ParseUpgradeKey(std::string_view key) {
    return level_detail::Parse<UpgradeKind>(kUpgradeKeys, key);
  }

  // ---- constants ----------------------------------------------------------------------------
  static constexpr int MAX_UPGRADE_POINTS = 99;
  static constexpr int CAMPAIGN_FINISHED_LEVEL = 12;
  static constexpr int TOURNAMENT_SAVE_SLOT = 10;
  static constexpr int ENDLESS_UNDEAD_SAVE_SLOT = 11;
  static constexpr int SAGA_SAVE_SLOT = 12;
  static constexpr int DEFAULT_MAX_UPGRADE_LEVEL = 3;

  // ---- static state -------------------------------------------------------------------------
  static inline bool isLoaded = false;  // the modifiers are read and a slot was loaded at least once
  static inline int saveSlotIndex = 0;
  static inline int level = 1;  // highest level the player may play, 1-based
  static inline int campaignMapLevelSelected = 0;
  static inline int finishedCampaignLevelSelected = 13;
  static inline Difficulty difficulty = Difficulty::NORMAL;
  static inline int upgradePoints = 0;
  static inline float time = 0;  // seconds of won battles before the campaign was finished
  static inline float totalTime = 0;
  static inline bool isTrackingTotalPlayTime = false;
  static inline bool isCampaignFinished = false;
  static inline bool hasShownAttackTip = false;
  static inline bool hasShownDefendTip = false;
  // Upgrade key -> level, in the order the slot stored them (new keys go last).
  static inline eng::OrderedMap<int> upgrades;
  static inline std::map<std::string, int, std::less<>> upgradeMaxLevels{{"swordsman_sword", 4}};
  // Translation terms of the armory texts, filled by InitUpgradeTexts.
  static inline std::map<std::string, std::string, std::less<>> upgradeTitles;
  static inline std::map<std::string, std::string, std::less<>> upgradeDescriptions;

  // The campaign's levels; only their count matters.
  static constexpr std::array<std::string_view, 12> levels = {
      "level1", "level2", "level3", "level4",  "level5",  "level6",
      "level7", "level8", "level9", "level10", "level11", "level12",
  };

  // The difficulty modifiers per difficulty, for campaign, endless and saga battles and for
  // tournament battles.
  struct Modifiers {
    DifficultyModifiers normalModifiers, hardModifiers, insaneModifiers;
    DifficultyModifiers normalTournamentModifiers, hardTournamentModifiers, insaneTournamentModifiers;
  };
  static inline Modifiers modifiers = {};
  static inline bool modifiersLoaded = false;

  // ---- hooks into modules built on this one ---------------------------------------------------
  // Plays an interface sound by key (the battle core installs its sound manager here: at the
  // camera, volume 1, also off screen, priority 1, the UI group). Empty: silent.
  static inline std::function<void(const std::string& key)> playSound;
  // Runs when another save slot is selected; the campaign map forgets how far its trail was drawn.
  static inline std::function<void()> onSaveSlotChanged;

  // ---- slots and modes ----------------------------------------------------------------------
  static void SetSaveSlot(int slot);
  // The preference key of the current slot: "campaign" and the slot number.
  static std::string GetSaveSlotFromIndex();
  static std::string SaveKeyForSlot(int slot);
  static bool IsInTournamentMode() { return saveSlotIndex == TOURNAMENT_SAVE_SLOT; }
  static bool IsInEndlessUndeadMode() { return saveSlotIndex == ENDLESS_UNDEAD_SAVE_SLOT; }
  static bool IsInSagaMode() { return saveSlotIndex == SAGA_SAVE_SLOT; }
  // The mode of the current slot; the player's own slots and any unknown one are CAMPAIGN.
  static GameType GetGameType();
  static GameType GameTypeForSlot(int slot);
  // True when one of the player's three campaign slots holds a save.
  static bool DoesACampaignSaveExist();
  // Deletes the slot's document and clears the level, points and upgrades of the state; loads
  // and saves nothing.
  static void ResetSlot(int slot);
  // ResetSlot, when the slot holds a document.
  static void DeleteSaveSlot(int slot);

  // Summaries of any slot's stored document, without loading it.
  static int GetSaveSlotProgress(int slot);  // the level reached, -1 for an empty slot
  static bool GetSaveSlotIsFinished(int slot);
  static float GetSaveSlotTime(int slot);
  static Difficulty GetSaveSlotDifficulty(int slot);

  // ---- load and save ------------------------------------------------------------------------
  // Rereads the current slot: level, time, points, tip flags, finished flag and upgrades go back
  // to a new campaign's values and are then taken from the stored document; a slot without one
  // is written at once. Unsaved changes to the state are lost. A stored text that is not a JSON
  // object is reported and left in the store untouched until the next Save.
  static void Load();
  // Stores the saved form of the state under the current slot's key and commits the store.
  static void Save();
  // Deletes the current slot, then loads it as a new campaign (which writes it again).
  static void Reset();
  // The saved form of the state, members in their fixed order.
  static eng::JsonValue ToJson();
  // The modifier records, read from the data file on first use.
  static const Modifiers& GetData();

  // ---- difficulty ---------------------------------------------------------------------------
  static void SetDifficulty(Difficulty d) { difficulty = d; }
  // The record of the current difficulty, the tournament's in tournament mode. The records
  // are read once from the data file "Prefab/CampaignData" (the fields of its CampaignData
  // component); without it they keep the neutral defaults.
  static DifficultyModifiers GetDifficultyModifier();
  // Reads the six records from the JSON object of the component's fields. Throws
  // eng::DataError on a malformed member.
  static Modifiers ReadModifiers(const nlohmann::json& fields, const std::string& file);
  static Modifiers ReadModifiers(const eng::FieldReader& r);
  // Takes the records from the template's component, loaded through the resources.
  static void LoadModifiers();

  // The records of one template's component, as its editor fields give them.
  Modifiers templateModifiers;
  void ReadFields(eng::FieldReader& r) override { templateModifiers = ReadModifiers(r); }
  // The translated name of a difficulty; empty for a value outside the enumeration.
  static std::string DifficultyToString(Difficulty d);

  // ---- progress -----------------------------------------------------------------------------
  // A campaign battle was won: the newest level (or any level of a finished campaign) advances
  // the campaign and gives 2 points. Reaching level 4 also gives a free sword upgrade. False
  // when the campaign has no next level (it is finished).
  static bool NextLevel();
  // One level back (developer key on the map); always true.
  static bool PreviousLevel();

  // ---- upgrades -----------------------------------------------------------------------------
  // Every accessor loads the current slot first.
  static int GetUpgradeLevel(std::string_view key);
  static int GetUpgradeLevel(UpgradeKind kind) { return GetUpgradeLevel(UpgradeKey(kind)); }
  static int GetUpgradeMaxLevel(std::string_view key);
  static int GetUpgradeMaxLevel(UpgradeKind kind) { return GetUpgradeMaxLevel(UpgradeKey(kind)); }
  // The translation terms of the armory texts; empty for a key without texts.
  static std::string GetUpgradeTitle(std::string_view key);
  static std::string GetUpgradeDescription(std::string_view key);
  // Loads, sets one upgrade level and saves (set-up of tests and tools; costs no point).
  static void SetUpgradeLevel(std::string_view key, int value);
  static void SetUpgradeLevel(UpgradeKind kind, int value) { SetUpgradeLevel(UpgradeKey(kind), value); }
  // Spends a point on one more level of the upgrade. Answers the resulting level, or 0 when
  // there is no point to spend.
  static int Upgrade(std::string_view key);
  static int Upgrade(UpgradeKind kind) { return Upgrade(UpgradeKey(kind)); }
  // Takes one point away; false when there is none.
  static bool SpendUpgradePoint();
  // Maximum level of the sword and the title and description terms of every upgrade.
  static void InitUpgradeTexts();

  // Back to the initial static state of a fresh process; the store is left as it is, so the
  // next Load reads the saved slot again.
  static void ForgetState();
  // Back to the initial state of a fresh install (tests): ForgetState, and no stored document
  // in slots 0 to 12 (deleted without committing the store).
  static void ResetState();

 private:
  // Lookups in the state as it is, without loading.
  static int GetUpgradeLevelLoaded(std::string_view key);
  static int GetUpgradeMaxLevelLoaded(std::string_view key);
};

}  // namespace game
