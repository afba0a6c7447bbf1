/*
 * Forwards the battle's view of campaign progress to the static state of CampaignData. The adapter
 * holds no data of its own, so a read gives the state as it is at the call, and the Add methods
 * change memory only until Save is called.
 */
#include "game/levels/campaign_data_progress.h"

#include "game/levels/campaign_data.h"

namespace game {

namespace {

class CampaignDataAdapter final : public CampaignProgress {
 public:
  GameType GetGameType() const override { return CampaignData::GetGameType(); }
  Difficulty difficulty() const override { return CampaignData::difficulty; }
  int level() const override { return CampaignData::level; }
  int campaignMapLevelSelected() const override { return CampaignData::campaignMapLevelSelected; }
  bool isCampaignFinished() const override { return CampaignData::isCampaignFinished; }
  int upgradePoints() const override { return CampaignData::upgradePoints; }
  // By its contract in campaign_data.h this loads the slot first, so points or time added before
  // it have to be saved.
  int GetUpgradeLevel(UpgradeKind kind) const override { return CampaignData::GetUpgradeLevel(kind); }

  bool NextLevel() override { return CampaignData::NextLevel(); }
  void AddUpgradePoints(int points) override { CampaignData::upgradePoints += points; }
  void AddTime(float seconds) override { CampaignData::time += seconds; }
  void AddTotalTime(float seconds) override { CampaignData::totalTime += seconds; }
  void Save() override { CampaignData::Save(); }
};

}  // namespace

CampaignProgress& CampaignDataProgress() {
  static CampaignDataAdapter adapter;
  return adapter;
}

}  // namespace game
