#include "game/shell/end_of_game_menu.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/levels/campaign_data.h"
#include "game/shell/fade_out_in.h"

namespace game {

void EndOfGameMenu::ReadFields(eng::FieldReader& r) {
  r.ReadRef("timeToFinish", timeToFinish);
  r.ReadRef("difficlty", difficlty);
}

void EndOfGameMenu::Start() {
  eng::Time::set_timeScale(1);
  if (difficlty) difficlty->set_text(CampaignData::DifficultyToString(CampaignData::difficulty));
  if (timeToFinish) timeToFinish->set_text(FormatTime(CampaignData::time));
  if (eng::GameObject* fade = eng::GameObject::FindWithTag("Fade"))
    if (auto* f = fade->GetComponent<FadeOutIn>()) f->StartFadeOut();
}

void EndOfGameMenu::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackToMainMenu();
}

void EndOfGameMenu::BackToMap() { eng::SceneManager::LoadScene("MapScene"); }
void EndOfGameMenu::BackToMainMenu() { eng::SceneManager::LoadScene("StartScene"); }

std::string EndOfGameMenu::FormatTime(float seconds) {
  if (!(seconds > 0)) seconds = 0;  // a negative or unreadable time shows as 00:00
  const long long minutes = static_cast<long long>(std::floor(seconds / 60));
  const long long rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.f)));
  auto two = [](long long v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
  return two(minutes) + ":" + two(rest);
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
