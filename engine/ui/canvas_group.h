#pragma once
// Alpha, interactivity and pointer blocking for an object and everything under it. Groups
// combine down the hierarchy (alpha multiplies, the flags must all allow) unless a group
// ignores its parents.
#include "engine/core/component.h"

namespace eng {

class GameObject;

class CanvasGroup final : public Component {
 public:
  ENG_COMPONENT(CanvasGroup)
  void ReadFields(FieldReader& r) override;

  float alpha() const { return alpha_; }
  void set_alpha(float a);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool v);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool v);
  void OnEnable() override;
  void OnDisable() override;

  // Combined over the enabled groups at and above an object.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
  // Changes with every change of a group's flags or of which groups are enabled, so that a
  // combined flag may be kept until it (or the hierarchy) changes.
  static unsigned flagsGeneration();

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng
