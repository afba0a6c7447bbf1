#pragma once
// A push button: a left click while interactable raises onClick.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  ENG_COMPONENT(Button)
  void ReadFields(FieldReader& r) override;

  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Raises onClick as a click would (nothing when inactive or not interactable).
  void Press();
};

}  // namespace eng
