/*
 * Fills the defeat text each time the panel is enabled, choosing its source by game type, and then
 * calls the timed interstitial.
 */
#include "game/shell/defeat_menu.h"

#include "engine/core/field_reader.h"
#include "engine/core/random.h"
#include "engine/l10n/localization.h"
#include "engine/ui/text.h"
#include "game/core/campaign_progress.h"
#include "game/core/level_script.h"
#include "game/shell/timed_interstitial.h"

namespace game {

void DefeatMenu::ReadFields(eng::FieldReader& r) { r.ReadRef("description", description); }

void DefeatMenu::OnEnable() {
  // Without a text the choice is skipped, but the interstitial call below still runs.
  if (description) {
    if (CampaignProgress::Current().GetGameType() == GameType::TOURNAMENT) {
      // An unset hook counts as no lines; calling an empty std::function would throw.
      const std::vector<std::string> lines = opponentWinLines ? opponentWinLines() : std::vector<std::string>{};
      // An opponent without lines leaves the panel without one.
      description->set_text(lines.empty() ? std::string()
                                          : lines[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(lines.size())))]);
    } else if (LevelScript* level = LevelScript::instance) {
      // Outside a tournament with no level script, the text stays as it was.
      description->set_text(eng::Localization::Localize(level->tip));
    }
  }
  MenuAdverts::TimedInterstitial();
}

}  // namespace game
