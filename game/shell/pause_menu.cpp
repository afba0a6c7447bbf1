/*
 * Freezes the battle while the menu is active and shows the buttons that fit the running mode.
 * OnEnable sets the time scale to 0, brings both switches in line with SoundSettings and picks the
 * button group; Update repeats the 0 on each frame, and OnDisable puts the scale back to 1.
 * Changes of the switches arrive through HandleMessage, are saved first and then heard as a fade
 * to the matching mixer snapshot.
 */
#include "game/shell/pause_menu.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/toggle.h"
#include "game/core/campaign_progress.h"
#include "game/core/level_script.h"
#include "game/shell/sound_settings.h"
#include "game/shell/timed_interstitial.h"

namespace game {

namespace {
void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void PauseMenu::ReadFields(eng::FieldReader& r) {
  r.ReadRef("toggleMusic", toggleMusic);
  r.ReadRef("toggleSound", toggleSound);
  r.ReadRef("campaignMenu", campaignMenu);
  r.ReadRef("tournamentMenu", tournamentMenu);
  r.ReadRef("endlessUndeadMenu", endlessUndeadMenu);
  r.ReadRef("areyouSure", areyouSure);
}

void PauseMenu::OnEnable() {
  shown_ = true;
  eng::Time::set_timeScale(0);
  // Both switches show what is saved; setting them does not count as a change.
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(SoundSettings::MusicEnabled());
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(SoundSettings::EffectsEnabled());
  if (LevelScript* level = LevelScript::instance) {
    const GameType type = level->GetGameType();
    const bool saga = CampaignProgress::Current().GetGameType() == GameType::SAGA;
    // The saga shares the campaign's buttons, but the level's type has to agree with the current
    // progress: under saga progress a CAMPAIGN level hides them.
    Show(campaignMenu.get(), saga ? type == GameType::SAGA : type == GameType::CAMPAIGN);
    Show(tournamentMenu.get(), type == GameType::TOURNAMENT);
    Show(endlessUndeadMenu.get(), type == GameType::ENDLESS_UNDEAD);
  }
  Show(areyouSure.get(), false);
  MenuAdverts::TimedInterstitial();
}

// Holds the 0 against other code that sets the time scale while the menu is open.
void PauseMenu::Update() { eng::Time::set_timeScale(0); }

void PauseMenu::OnDisable() {
  // Without an OnEnable before it, the time scale is left as it is.
  if (!shown_) return;
  shown_ = false;
  eng::Time::set_timeScale(1);
}

void PauseMenu::MusicToggle() {
  if (!toggleMusic) return;
  SoundSettings::SetMusic(toggleMusic->isOn());
  SoundSettings::ApplySnapshot(kSnapshotSeconds);
}

void PauseMenu::SoundToggle() {
  if (!toggleSound) return;
  SoundSettings::SetEffects(toggleSound->isOn());
  SoundSettings::ApplySnapshot(kSnapshotSeconds);
}

bool PauseMenu::HandleMessage(std::string_view method, const std::string&) {
  if (method == "MusicToggle")
    MusicToggle();
  else if (method == "SoundToggle")
    SoundToggle();
  else
    return false;
  return true;
}

}  // namespace game
