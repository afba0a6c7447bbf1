/*
 * Shows the campaign's difficulty and time from CampaignData when the scene starts, then waits for
 * a button message or Escape to load another scene.
 */
#include "game/shell/end_of_game_menu.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/levels/campaign_data.h"
#include "game/shell/fade_out_in.h"

namespace game {

void EndOfGameMenu::ReadFields(eng::FieldReader& r) {
  r.ReadRef("timeToFinish", timeToFinish);
  r.ReadRef("difficlty", difficlty);
}

void EndOfGameMenu::Start() {
  // Time scale is global, so a paused or slowed value from an earlier scene would otherwise carry
  // over into this one.
  eng::Time::set_timeScale(1);
  if (difficlty) difficlty->set_text(CampaignData::DifficultyToString(CampaignData::difficulty));
  if (timeToFinish) timeToFinish->set_text(FormatTime(CampaignData::time));
  // The fader outlives scene changes, so it is looked up by tag; without one the scene simply
  // starts unfaded.
  if (eng::GameObject* fade = eng::GameObject::FindWithTag("Fade"))
    if (auto* f = fade->GetComponent<FadeOutIn>()) f->StartFadeOut();
}

void EndOfGameMenu::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackToMainMenu();
}

void EndOfGameMenu::BackToMap() { eng::SceneManager::LoadScene("MapScene"); }
void EndOfGameMenu::BackToMainMenu() { eng::SceneManager::LoadScene("StartScene"); }

std::string EndOfGameMenu::FormatTime(float seconds) {
  constexpr float kLongest = 2147483520.f;  // the largest float an int holds
  // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
  if (!(seconds > 0)) seconds = 0;  // a negative or unreadable time shows as 00:00
  // The cap keeps the cast defined: 3000000000 seconds would not fit an int. The cast drops the
  // fraction, so 75.9 becomes 75.
  return GameController::FormatTime(static_cast<int>(std::min(seconds, kLongest)));
}

bool EndOfGameMenu::HandleMessage(std::string_view method, const std::string&) {
  if (method == "BackToMap")
    BackToMap();
  else if (method == "BackToMainMenu")
    BackToMainMenu();
  else
    return false;
  return true;
}

}  // namespace game
