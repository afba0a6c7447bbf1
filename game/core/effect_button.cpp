/*
 * Turns pointer events into click, double click, long press and release events. The pointer
 * handlers record when and whether the button is held, Update watches that state for a long press,
 * and the click handler checks it before passing a click on.
 */
#include "game/core/effect_button.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "game/core/controls.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"

namespace game {

void EffectButton::ReadFields(eng::FieldReader& r) {
  eng::Button::ReadFields(r);
  r.Read("longPressDuration", longPressDuration);
  OnDoubleClick.ReadFields(r, "OnDoubleClick");
  OnLongPress.ReadFields(r, "OnLongPress");
  OnUpClick.ReadFields(r, "OnUpClick");
}

void EffectButton::Update() {
  // Unscaled time keeps presses measurable while the time scale is 0.
  const float now = eng::Time::unscaledTime();
  if (isPointerDown && !longPressFired && now - pointerDownTime > longPressDuration) {
    longPressFired = true;
    // Clearing the held state too means one press fires at most one long press.
    isPointerDown = false;
    OnLongPress.Invoke();
  }
  if (!Controls::OnPhone() || eng::Input::touchCount() != 1) return;
  const eng::Touch touch = eng::Input::GetTouch(0);
  if (touch.phase != eng::TouchPhase::Began) return;
  const float since = now - lastTouchBeganTime;
  // Touches beginning at 10.0 and 10.2 are 0.2 apart and count as a pair; a gap of 0.5 does not.
  if (since > DOUBLE_TOUCH_MIN && since < DOUBLE_TOUCH_MAX)
    if (eng::EventSystem* es = eng::EventSystem::current()) {
      const auto hits = es->RaycastAll(touch.position);
      if (!hits.empty() && hits.front().gameObject && hits.front().gameObject->name() == CLICK_SURFACE_NAME)
        if (UserInterface::instance) UserInterface::instance->DeselectUnit();
    }
  lastTouchBeganTime = now;
}

void EffectButton::OnPointerDown(eng::PointerEventData& e) {
  eng::Button::OnPointerDown(e);
  pointerDownTime = eng::Time::unscaledTime();
  isPointerDown = true;
  longPressFired = false;
}

void EffectButton::OnPointerUp(eng::PointerEventData& e) {
  eng::Button::OnPointerUp(e);
  isPointerDown = false;
  OnUpClick.Invoke();
}

void EffectButton::OnPointerExit(eng::PointerEventData& e) {
  eng::Button::OnPointerExit(e);
  // Sliding off the button cancels a pending long press.
  isPointerDown = false;
}

void EffectButton::OnPointerClick(eng::PointerEventData& e) {
  // The click that ends a long press is swallowed; the flag stays set until the next press.
  if (longPressFired) return;
  if (e.clickCount == 1)
    eng::Button::OnPointerClick(e);
  else if (e.clickCount == 2)
    OnDoubleClick.Invoke();
}

}  // namespace game
