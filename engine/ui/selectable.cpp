/*
 * Tracks whether a control is pressed, hovered or blocked, and shows the result on its target
 * graphic as a tint, a sprite or an animation trigger. Pointer handlers and the interactable
 * setter change one flag and then call ApplyTransition, which derives the state afresh from the
 * flags and the canvas groups, and returns early if that state was the last one shown. Enabling
 * and disabling force the update instead. One trigger handler is shared by all controls, and
 * Animation transitions have no effect until it is set.
 */
#include "engine/ui/selectable.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/hierarchy_version.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {
// Constructed on first use, so it can be set during static initialisation of another source file.
// It stays empty until SetAnimationTriggerHandler runs.
std::function<void(GameObject*, const std::string&)>& TriggerHandler() {
  static std::function<void(GameObject*, const std::string&)> h;
  return h;
}
const EnumNames<Selectable::Transition> kTransitions{{{"None", Selectable::Transition::None},
                                                      {"ColorTint", Selectable::Transition::ColorTint},
                                                      {"SpriteSwap", Selectable::Transition::SpriteSwap},
                                                      {"Animation", Selectable::Transition::Animation}}};
}  // namespace

void Selectable::ReadFields(FieldReader& r) {
  r.Read("interactable", interactable_);
  r.ReadEnum("transition", transition_, kTransitions);
  r.ReadRef("targetGraphic", targetGraphic_);
  r.Read("normalColor", colors_.normalColor);
  r.Read("highlightedColor", colors_.highlightedColor);
  r.Read("pressedColor", colors_.pressedColor);
  r.Read("disabledColor", colors_.disabledColor);
  r.Read("colorMultiplier", colors_.colorMultiplier);
  r.Read("highlightedSprite", spriteState_.highlightedSprite);
  r.Read("pressedSprite", spriteState_.pressedSprite);
  r.Read("disabledSprite", spriteState_.disabledSprite);
  r.Read("normalTrigger", triggers_.normalTrigger);
  r.Read("highlightedTrigger", triggers_.highlightedTrigger);
  r.Read("pressedTrigger", triggers_.pressedTrigger);
  r.Read("disabledTrigger", triggers_.disabledTrigger);
}

void Selectable::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  // As usual, the graphic on the same object is the target unless one was given.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  groupsAllow_.flags = 0;  // groups above may have changed while this was inactive
  detail::UiRegistry<Selectable>::Add(this);
  // Forced, because the state may equal the one recorded when the control was disabled, and the
  // early return would then skip the update. The group cache is reset first since this call reads
  // it.
  ApplyTransition(true);
}

void Selectable::OnDisable() {
  detail::UiRegistry<Selectable>::Remove(this);
  // Cleared before the update, so a control disabled while held down computes Normal rather than
  // Pressed, and does not come back pressed when enabled again.
  pointerInside_ = pointerDown_ = false;
  ApplyTransition(true);
}

void Selectable::set_interactable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Without an object there are no groups to ask, so the control's own flag decides.
  if (!gameObject()) return true;
  const unsigned flags = CanvasGroup::flagsGeneration(), hierarchy = HierarchyVersion();
  // The groups are asked again only when one of the two counters differs from the cached one. With
  // 4 and 9 cached, a hierarchy version of 10 makes the answer stale even though the flags are
  // still at 4.
  if (groupsAllow_.flags != flags || groupsAllow_.hierarchy != hierarchy) {
    groupsAllow_.allow = CanvasGroup::AllowsInteraction(gameObject());
    groupsAllow_.flags = flags;
    groupsAllow_.hierarchy = hierarchy;
  }
  return groupsAllow_.allow;
}

// Null when there is no target or when it is another kind of graphic, such as a Text.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority. A control held down with the pointer inside is
  // Pressed, and it stays Pressed when the pointer leaves, until the button is released or the
  // control is disabled.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTransition(bool force) {
  SelectionState state = currentSelectionState();
  // Setters for colours, sprites, triggers, transition and target only store their value. If the
  // state stays the same, the new look needs a call with force set.
  if (!force && static_cast<int>(state) == shownState_) return;
  // Records the computed state, before an inactive control is switched to Normal below, so the
  // next comparison is like with like.
  shownState_ = static_cast<int>(state);
  Graphic* g = targetGraphic_.get();
  // Disabled components show the normal state, as usual.
  if (!isActiveAndEnabled() && state != SelectionState::Disabled) state = SelectionState::Normal;
  switch (transition_) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      if (!g) break;
      Color c = colors_.normalColor;
      if (state == SelectionState::Highlighted) c = colors_.highlightedColor;
      if (state == SelectionState::Pressed) c = colors_.pressedColor;
      if (state == SelectionState::Disabled) c = colors_.disabledColor;
      float m = colors_.colorMultiplier;
      // The multiplier scales alpha as well: the default disabled colour with a multiplier of 2
      // passes 1.568 for each colour channel and 1 for alpha.
      g->set_tint({c.r * m, c.g * m, c.b * m, c.a * m});
      break;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) break;
      // Normal has no sprite of its own, so the pointer stays null and an empty name replaces the
      // one set by an earlier state.
      const std::string* s = nullptr;
      if (state == SelectionState::Highlighted) s = &spriteState_.highlightedSprite;
      if (state == SelectionState::Pressed) s = &spriteState_.pressedSprite;
      if (state == SelectionState::Disabled) s = &spriteState_.disabledSprite;
      img->set_overrideSprite(s ? *s : std::string());
      break;
    }
    case Transition::Animation: {
      // Calling an empty std::function throws, hence the test. The state already counts as shown
      // by now, so a handler set later gets no trigger for it unless an update is forced.
      if (!TriggerHandler() || !gameObject()) break;
      const std::string* t = &triggers_.normalTrigger;
      if (state == SelectionState::Highlighted) t = &triggers_.highlightedTrigger;
      if (state == SelectionState::Pressed) t = &triggers_.pressedTrigger;
      if (state == SelectionState::Disabled) t = &triggers_.disabledTrigger;
      TriggerHandler()(gameObject(), *t);
      break;
    }
  }
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Releasing another button leaves a control held with the left one Pressed.
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::SetAnimationTriggerHandler(std::function<void(GameObject*, const std::string&)> handler) {
  TriggerHandler() = std::move(handler);
}

}  // namespace eng
