/*
 * Fills the scroll with the current level's translated texts and starts the match when it is
 * closed. Both steps arrive as messages through HandleMessage: Load needs a GameController with a
 * level and otherwise does nothing, not even play the sound, while Close hides the scroll in any
 * case.
 */
#include "game/shell/start_of_game_scroll.h"

#include "engine/core/game_object.h"
#include "engine/l10n/localization.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/level_script.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {
// A missing child or one without a Text is skipped, so a scroll layout may leave out a line; root
// itself must not be null.
void SetChildText(eng::GameObject* root, const char* child, const std::string& term) {
  eng::Transform* t = root->transform()->Find(child);
  eng::Text* text = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
  if (text) text->set_text(eng::Localization::Localize(term));
}
}  // namespace

void StartOfGameScroll::Load() {
  GameController* gc = GameController::instance;
  LevelScript* level = gc ? gc->Level() : nullptr;
  if (!level) return;
  if (eng::Transform* survivors = transform()->Find("EndlessUndeadSurvivorsDisplay"))
    survivors->gameObject()->SetActive(level->GetGameType() == GameType::ENDLESS_UNDEAD);
  SetChildText(gameObject(), "Title", level->title);
  SetChildText(gameObject(), "Description", level->description);
  SetChildText(gameObject(), "ToWin", level->toWin);
  SoundManager::PlayRandomSound("ScrollOpen", SoundManager::CameraPosition(), 1, false, 128,
                                SoundManager::MixerGroup::DEFAULT);
}

void StartOfGameScroll::Close() {
  gameObject()->SetActive(false);
  // The hasStarted check keeps a scroll closed during a running match from starting it again.
  if (GameController::instance && !GameController::instance->hasStarted) GameController::instance->DelayedStartGame();
}

bool StartOfGameScroll::HandleMessage(std::string_view method, const std::string&) {
  if (method == "Load") {
    Load();
  } else if (method == "Close") {
    Close();
  } else {
    return false;
  }
  return true;
}

}  // namespace game
