#pragma once
// Base of the interactive controls (Button, Toggle): the interactable flag, pointer
// tracking and the visual state used for drawing (colour tint, sprite swap or animation
// triggers on the target graphic). Derived controls that override a pointer handler or
// OnEnable / OnDisable call the base version.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
  };
  struct SpriteState {
    std::string highlightedSprite, pressedSprite, disabledSprite;
  };
  struct AnimationTriggers {
    std::string normalTrigger = "Normal", highlightedTrigger = "Highlighted", pressedTrigger = "Pressed",
                disabledTrigger = "Disabled";
  };

  void ReadFields(FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  // Interactable and allowed by every canvas group above it.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void set_targetGraphic(Graphic* g) { targetGraphic_ = g; }
  Image* image() const;

  Transition transition() const { return transition_; }
  void set_transition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& spriteState() const { return spriteState_; }
  void set_spriteState(const SpriteState& s) { spriteState_ = s; }
  const AnimationTriggers& animationTriggers() const { return triggers_; }
  void set_animationTriggers(const AnimationTriggers& t) { triggers_ = t; }

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Shows the current state on the target graphic when it changed since last shown. The UI
  // hook runs it at the end of every frame; pointer handlers run it at once.
  void ApplyTransition(bool force = false);

  // Receives the trigger of an Animation transition (the animation module hooks its state
  // machines here).
  static void SetAnimationTriggerHandler(std::function<void(GameObject*, const std::string& trigger)> handler);

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers triggers_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  int shownState_ = -1;  // last state shown, -1 none yet
  // What the canvas groups above allowed, as of the flags and hierarchy versions kept; copies
  // and a fresh enable ask again.
  struct GroupsAllow {
    unsigned flags = 0, hierarchy = 0;
    bool allow = true;
    GroupsAllow() = default;
    GroupsAllow(const GroupsAllow&) {}
    GroupsAllow& operator=(const GroupsAllow&) { return *this; }
  };
  mutable GroupsAllow groupsAllow_;
};

}  // namespace eng
