#pragma once
// What the battle reads and writes of the campaign being played: the mode of the slot, the
// difficulty, how far the campaign is, upgrade points and levels, and the play time. The
// campaign data installs itself here when the level library registers; until then the battle
// sees a fresh campaign that stores nothing.
#include "game/core/difficulty.h"
#include "game/core/level_types.h"
#include "game/core/upgrade_kind.h"

namespace game {

class CampaignProgress {
 public:
  virtual ~CampaignProgress() = default;

  // The installed campaign, or the fresh one.
  static CampaignProgress& Current() {
    static CampaignProgress fresh;
    return installed ? *installed : fresh;
  }
  // Null puts the fresh campaign back.
  static void Install(CampaignProgress* progress) { installed = progress; }

  // The mode of the current save slot.
  virtual GameType GetGameType() const { return GameType::CAMPAIGN; }
  virtual Difficulty difficulty() const { return Difficulty::NORMAL; }
  // The highest level the player may play, 1-based.
  virtual int level() const { return 1; }
  virtual int campaignMapLevelSelected() const { return 0; }
  virtual bool isCampaignFinished() const { return false; }
  virtual int upgradePoints() const { return 0; }
  virtual int GetUpgradeLevel(UpgradeKind) const { return 0; }

  // A campaign battle was won: advances the campaign; false when it has no next level.
  virtual bool NextLevel() { return false; }
  virtual void AddUpgradePoints(int) {}
  // Seconds of won battles before the campaign was finished, and of all battles.
  virtual void AddTime(float) {}
  virtual void AddTotalTime(float) {}
  // Stores the campaign's state.
  virtual void Save() {}

 private:
  static inline CampaignProgress* installed = nullptr;
};

}  // namespace game
