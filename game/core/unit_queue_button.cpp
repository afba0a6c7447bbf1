/*
 * Polls the friendly team every frame and mirrors its training queue for one unit type onto the
 * count, timer and cancel widgets. Update first confirms that the unit type has data, then shows
 * or hides the widgets as the queued count rises above or falls back to zero. Cancelling goes the
 * other way: a UI message reaches HandleMessage, which asks the team to drop an order, and the
 * next Update picks up the new count.
 */
#include "game/core/unit_queue_button.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

namespace {
Team* Friendly() { return GameController::instance ? GameController::instance->friendlyTeam.get() : nullptr; }
}  // namespace

void UnitQueueButton::ReadFields(eng::FieldReader& r) {
  r.ReadEnum("unitType", unitType, UnitTypeNames());
  r.ReadRef("queueCount", queueCount);
  r.ReadRef("buildTimer", buildTimer);
  r.ReadRef("cancelButton", cancelButton);
  r.ReadRef("cost", cost);
}

void UnitQueueButton::SetShown(bool shown) {
  if (queueCount) queueCount->gameObject()->SetActive(shown);
  if (buildTimer) buildTimer->gameObject()->SetActive(shown);
  if (cancelButton) cancelButton->gameObject()->SetActive(shown);
}

void UnitQueueButton::Update() {
  if (!unitDataFound) {
    if (!Unit::GetUnitData(unitType)) {
      eng::LogWarning("queue button '{}': no unit data for {}; the button shows no queue", gameObject()->name(),
                      UnitTypeName(unitType));
      if (queueCount) queueCount->gameObject()->SetActive(false);
      if (buildTimer) buildTimer->gameObject()->SetActive(false);
      // Disabling the component ends its updates, so the warning is logged once and not every
      // frame.
      set_enabled(false);
      return;
    }
    unitDataFound = true;
  }
  Team* t = Friendly();
  if (!t) return;
  const auto it = t->queuedCounts.find(unitType);
  const int n = it == t->queuedCounts.end() ? 0 : it->second;
  const bool shown = queueCount && queueCount->gameObject()->activeSelf();
  if (n > 0) {
    // The text is rebuilt only when the number changes. shownCount survives an empty queue, so
    // going from 1 to 0 and back to 1 needs no rewrite.
    if (n != shownCount) {
      shownCount = n;
      if (queueCount) queueCount->set_text(std::to_string(n));
    }
    if (buildTimer) {
      float fill = 1;
      // A waiting order shows a full bar that empties once it trains.
      if (!t->trainingQueue.empty() && t->trainingQueue.front().type == unitType) {
        const Team::TrainingOrder& front = t->trainingQueue.front();
        // The bar shows time left: 3 of 12 seconds gives 0.25. A build time of 0 gives an empty
        // bar instead of a division by zero.
        fill = front.buildTime > 0 ? front.timeLeft / front.buildTime : 0;
      }
      buildTimer->set_fillAmount(fill);
    }
    if (!shown) SetShown(true);
  } else if (shown) {
    SetShown(false);
  }
}

bool UnitQueueButton::HandleMessage(std::string_view method, const std::string&) {
  if (method != "CancelButton") return false;
  CancelButton();
  return true;
}

void UnitQueueButton::CancelButton() {
  // Without a friendly team nothing is cancelled, but the sound still plays.
  if (Team* t = Friendly()) t->CancelTraining(unitType);
  SoundManager::PlayRandomSound("UnitBuild-Cancel", SoundManager::CameraPosition(), 1, false, 1,
                                SoundManager::MixerGroup::UI);
}

void RegisterHudComponents() {
  eng::ComponentRegistry::Register<UnitQueueButton>("UnitQueueButton");
}

}  // namespace game
