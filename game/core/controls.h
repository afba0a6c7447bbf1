#pragma once
// The on-screen control panel of the unit under player control: a joystick, a primary and a
// secondary button and their cooldown fills. On a phone the touches drive the knob and the
// buttons; elsewhere the keyboard runs the unit (WASD, Q, Space, F) and the buttons can still
// be held with the pointer. Each kind's panel is one of these; the archer's derives from it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Image;
}

namespace game {

class Unit;

class Controls : public eng::Component {
 public:
  ENG_COMPONENT(Controls)

  static constexpr float JOYSTICK_RADIUS = 75;          // screen units the knob may leave its rest point
  static constexpr float QUARTER_CIRCLE_TIME = 0.7f;    // seconds from the diagonal to the side
  static constexpr float DIRECTION_TOLERANCE = 15;      // degrees either side of a direction
  static constexpr float KEYBOARD_RUN_SCALE = 100;

  eng::Ref<eng::Transform> joystick;
  eng::Ref<eng::GameObject> attackButton, blockButton;
  eng::Vector3 joystickOrigin, joystickCurrentTouchOrigin;
  eng::Ref<eng::Image> primaryCooldown, sceondaryCooldown;
  bool primaryHeld = false, secondaryHeld = false;
  bool joystickActive = false;
  // When the joystick last pointed that way (0 = never).
  float downRightTime = 0, rightTime = 0, downLeftTime = 0, leftTime = 0;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  // PrimaryButton / SecondaryButton: bindings of the buttons, kept for the data; the held
  // state is read from the buttons' animators.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  // Notes the time the knob's offset points down-right, down-left, left or right.
  void RecordDirection(eng::Vector2 offset);
  // A down-then-sideways motion within QUARTER_CIRCLE_TIME while the primary is held; it
  // resets the two times it used.
  bool IsQuarterCircle();
  // The arrow the camera rides with, or none (the archer's panel has one).
  virtual eng::GameObject* ArrowToFollow() const { return nullptr; }

  // The unit under player control, when it is alive.
  static Unit* SelectedLivingUnit();
  // Held keys to a run direction: D / A (A wins), W / S (S wins), normalised.
  static eng::Vector2 KeyboardDirection();
  // A phone, where the panel reads touches instead of the keyboard.
  static bool OnPhone();

 protected:
  // The knob follows a touch in the joystick area: placed at the touch point in its parent's
  // space (depth of the rest point), kept within JOYSTICK_RADIUS.
  void DriveKnob(eng::Vector2 screenPoint, bool firstFrame);
  // The knob's offset from the rest point of the panel in use, at most 1 long.
  eng::Vector2 KnobRunVector() const;
  // Where the player runs the unit: the knob's vector on a phone while the joystick is held,
  // else the WASD direction times KEYBOARD_RUN_SCALE; none on a phone with the joystick let go.
  std::optional<eng::Vector2> RunVector() const;
};

}  // namespace game
