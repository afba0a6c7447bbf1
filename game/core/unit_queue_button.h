#pragma once
// One training button's queue read-out: how many of its unit type are queued, the progress of
// the one in training, and the cancel button that takes the last order of the type back.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/unit_type.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class UnitQueueButton : public eng::Component {
 public:
  ENG_COMPONENT(UnitQueueButton)

  UnitType unitType = UnitType::SWORDSMAN;
  eng::Ref<eng::Text> queueCount;
  eng::Ref<eng::Image> buildTimer;
  eng::Ref<eng::Button> cancelButton;
  eng::Ref<eng::Text> cost;  // written by the HUD from the unit's price
  bool unitDataFound = false;
  int shownCount = 0;

  void ReadFields(eng::FieldReader& r) override;
  void Update() override;
  // "CancelButton", bound to the cancel button.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  void CancelButton();

 private:
  void SetShown(bool shown);
};

// The HUD's own component types (the queue buttons); idempotent.
void RegisterHudComponents();

}  // namespace game
