#pragma once
// A button that also tells a double click, a long press and the release. On a phone two
// quick touches on the battlefield's "ClickButton" surface release the unit under control.
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

namespace game {

class EffectButton : public eng::Button {
 public:
  ENG_COMPONENT(EffectButton)

  static constexpr const char* CLICK_SURFACE_NAME = "ClickButton";
  static constexpr float DOUBLE_TOUCH_MIN = 0.02f, DOUBLE_TOUCH_MAX = 0.3f;

  eng::UiEvent<> OnDoubleClick, OnLongPress, OnUpClick;
  float longPressDuration = 0.6f;
  bool isPointerDown = false;
  float pointerDownTime = 0;
  bool longPressFired = false;
  float lastTouchBeganTime = 0;

  void ReadFields(eng::FieldReader& r) override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;
  void OnPointerClick(eng::PointerEventData& e) override;
};

}  // namespace game
