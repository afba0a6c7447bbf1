#pragma once
// The battle scene's singleton that decides which friendly unit the player controls.
// Tapping, releasing, the camera follow and the control panels come with player control.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class Unit;

class UserInterface : public eng::Component {
 public:
  ENG_COMPONENT(UserInterface)

  static inline UserInterface* instance = nullptr;

  bool isUnitSelectionEnabled = true;
  bool isCameraMovementEnabled = true;
  bool isJoystickTouch = false;
  bool isControlTouch = false;
  bool isSwiping = false;
  float lastScrollPointerUpTime = 0;
  bool debugKeyLatch = false;
  bool worldTouch = false;

  void ReadFields(eng::FieldReader& r) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The unit under control, or none.
  Unit* UnitSelected() const { return unitSelected_.get(); }
  // Marks the unit as the friendly team's selected one first, then stores it.
  void SetUnitSelected(Unit* unit);
  void DeselectUnit() { SetUnitSelected(nullptr); }
  void ReleaseUnit() { DeselectUnit(); }

  // The unit under control of the living instance, or none.
  static Unit* Selected() { return instance ? instance->UnitSelected() : nullptr; }

 private:
  eng::Ref<Unit> unitSelected_;
};

}  // namespace game
