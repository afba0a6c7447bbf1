#pragma once
// The campaign data as the battle reads and writes it.
#include "game/core/campaign_progress.h"

namespace game {

// The one instance; RegisterLevelComponents installs it.
CampaignProgress& CampaignDataProgress();

}  // namespace game
