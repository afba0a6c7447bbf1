#pragma once
// The panel of the archer under player control. Instead of attack and block buttons it aims
// like a slingshot: on a phone the left part of the screen is the joystick and a drag to the
// right of it draws the bow (its length the power, its direction the angle; dragging backward
// turns the archer round), shows the dotted flight and shoots when the finger lifts. With a
// mouse, holding the left button draws and aims at the pointer and letting go shoots. While
// an arrow flies the follow button lets the camera ride with it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/controls.h"

namespace game {

class Archer;

class ArcherControls : public Controls {
 public:
  ENG_COMPONENT(ArcherControls)

  static constexpr float AIM_AREA_START = 0.35f;  // of the screen width: joystick left, aiming right
  static constexpr float AIM_AREA_TOP = 0.9f;     // of the screen height: above it nothing aims
  static constexpr float DRAG_TURN_PIXELS = 10;   // a shorter drag keeps the facing
  static constexpr float FULL_DRAW_SCREEN_FRACTION = 0.2f;
  static constexpr float ARROW_SPEED = 15;        // the arrow's default launch speed
  static constexpr float BUTTON_RETURN = 0.1f;

  eng::Ref<eng::GameObject> arrowCam;
  eng::Ref<eng::GameObject> arrow;  // the last arrow the archer shot, while it flies
  eng::Vector3 attackButtonHome;
  eng::Vector2 aimTouchStart;
  eng::Ref<eng::GameObject> predictionPointPrefab;
  int predictionBallCount = 10;
  eng::Ref<eng::Transform> predictionPointsParent;
  std::vector<eng::Ref<eng::GameObject>> predictionPoints;
  bool followArrowHeld = false;
  bool aiming = false;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  // OnPointerDown / OnPointerUp of the follow button.
  bool HandleMessage(std::string_view method, const std::string& arg) override;

  void OnPointerDown() { followArrowHeld = true; }
  void OnPointerUp() { followArrowHeld = false; }
  eng::GameObject* ArrowToFollow() const override;
  // Places the markers along the first second of the flight and shows them.
  void ShowTrajectory(eng::Vector3 start, eng::Vector2 direction, float power);

  // The archer under player control, when it is a living ARCHER.
  static Archer* ControlledArcher();

 private:
  void UpdateTouches(Archer* archer);
  void UpdateMouse(Archer* archer);
  // The aim from a drag on the screen, in pixels from where it began.
  void AimByDrag(Archer* archer, eng::Vector2 drag);
  void ShowTrajectoryFor(Archer* archer, float angle, float power);
  void HidePrediction();
};

}  // namespace game
