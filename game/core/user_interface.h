#pragma once
// The battle scene's singleton that decides which friendly unit the player controls: a tap
// near a friendly unit takes it, a double tap (or a double click on the battlefield's click
// surface) releases it, a tap that ends a fast drag takes nothing. While a unit is under
// control its kind's panel shows and the camera follows it; the two stars mark each side's
// selected unit. With nothing selected, a developer build reads its debug keys.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/touch.h"

namespace game {

class EffectButton;
class Team;
class Unit;

class UserInterface : public eng::Component {
 public:
  ENG_COMPONENT(UserInterface)

  static inline UserInterface* instance = nullptr;

  static constexpr float SELECT_DISTANCE = 2;            // world units from the pointer
  static constexpr float SWIPE_SPEED = 5;                // world units per second
  static constexpr float DOUBLE_TAP_TIME = 0.6f;         // seconds between two releases
  static constexpr float FOLLOW_SMOOTHING = 0.1f;
  static constexpr float FOLLOW_CAMERA_FACTOR = 0.6f;
  static constexpr float ARCHER_LOOK_AHEAD = 2.2f;       // an archer facing the enemy sees further
  static constexpr float KNOB_RETURN = 0.1f;
  static constexpr int DEBUG_GOLD = 500;

  bool isUnitSelectionEnabled = true;
  bool isCameraMovementEnabled = true;
  bool isJoystickTouch = false;
  bool isControlTouch = false;
  eng::Ref<EffectButton> ClickButton;
  bool isSwiping = false;
  float lastScrollPointerUpTime = 0;
  bool debugKeyLatch = false;
  bool worldTouch = false;

  void ReadFields(eng::FieldReader& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // Bindings named in the data: PointerUpOnScrollView, ReleaseUnit, DeselectUnit.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  // The unit under control, or none.
  Unit* UnitSelected() const { return unitSelected_.get(); }
  // Marks the unit as the friendly team's selected one first, then stores it.
  void SetUnitSelected(Unit* unit);
  void DeselectUnit() { SetUnitSelected(nullptr); }
  void ReleaseUnit() { DeselectUnit(); }
  // A release on the battlefield: the second within DOUBLE_TAP_TIME releases the unit and
  // may take another under the pointer.
  void PointerUpOnScrollView();

  // The finger is over an interface element other than the battlefield itself.
  static bool WasJustADamnedButton(const eng::Touch& touch);

  // The unit under control of the living instance, or none.
  static Unit* Selected() { return instance ? instance->UnitSelected() : nullptr; }

 private:
  void UpdateSelectedUnit();
  void HandleDebugKeys();
  void HandleWorldTouches();
  void TrySelectUnitAtPointer();
  void FollowSelectedUnit();
  void ReturnKnob();
  static void PlaceStar(eng::GameObject* star, Team* team);

  eng::Ref<Unit> unitSelected_;
  int releaseListener_ = -1;
};

}  // namespace game
