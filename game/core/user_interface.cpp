#include "game/core/user_interface.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void UserInterface::ReadFields(eng::FieldReader& r) {
  r.Read("isUnitSelectionEnabled", isUnitSelectionEnabled);
  r.Read("isCameraMovementEnabled", isCameraMovementEnabled);
  r.Read("isJoystickTouch", isJoystickTouch);
  r.Read("isControlTouch", isControlTouch);
}

// Taken at wake-up as well, so units that start in the same frame already see it.
void UserInterface::Awake() { instance = this; }

void UserInterface::Start() {
  instance = this;
  if (GameController* gc = GameController::instance) {
    if (gc->playerStar) gc->playerStar->SetActive(false);
    if (gc->enemyStar) gc->enemyStar->SetActive(false);
  }
}

void UserInterface::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UserInterface::SetUnitSelected(Unit* unit) {
  if (GameController* gc = GameController::instance)
    if (Team* friendly = gc->friendlyTeam.get()) friendly->SelectUnit(unit);
  unitSelected_ = unit;
}

}  // namespace game
