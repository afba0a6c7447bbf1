/*
 * Lets the player aim and shoot with a selected Archer by dragging a finger or pointing with the
 * mouse, and shows the expected flight with a row of markers. Update reads the input each frame
 * and orders draw, aim and release; FixedUpdate moves the archer, takes over the arrow it shot and
 * shows the arrow camera. When the selected unit is not an Archer, both hand over to the base
 * Controls. The markers and the button's home position come from Start.
 */
#include "game/core/archer_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/core/hud_controller.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/units/archer.h"

namespace game {

namespace {

void Show(eng::GameObject* go, bool show) {
  if (go) go->SetActive(show);
}

float Clamp90(float degrees) { return std::clamp(degrees, -90.f, 90.f); }

}  // namespace

void ArcherControls::ReadFields(eng::FieldReader& r) {
  Controls::ReadFields(r);
  r.ReadRef("arrowCam", arrowCam);
  r.ReadRef("predictionPointPrefab", predictionPointPrefab);
  r.Read("predictionBallCount", predictionBallCount);
  if (predictionBallCount < 0) {
    eng::LogError("ArcherControls '{}': predictionBallCount {} is below 0; no markers are made", gameObject()->name(),
                  predictionBallCount);
    predictionBallCount = 0;
  }
  r.ReadRef("predictionPointsParent", predictionPointsParent);
}

Archer* ArcherControls::ControlledArcher() {
  Unit* u = SelectedLivingUnit();
  // The type alone is not enough, as a unit marked ARCHER may lack the Archer class; the cast then
  // gives null.
  return u && u->type == UnitType::ARCHER ? dynamic_cast<Archer*>(u) : nullptr;
}

void ArcherControls::Start() {
  Controls::Start();
  if (attackButton) {
    // Recorded here because OnDisable and FixedUpdate bring the button back to this point.
    attackButtonHome = attackButton->transform()->position();
    attackButton->SetActive(false);
  }
  followArrowHeld = false;
  predictionPoints.clear();
  if (predictionPointPrefab && predictionPointsParent)
    for (int i = 0; i < predictionBallCount; ++i) {
      eng::GameObject* p = eng::Instantiate(predictionPointPrefab.get(), transform()->position(), 0,
                                            predictionPointsParent->gameObject());
      // The markers themselves stay active; showing and hiding is done on their parent.
      p->SetActive(true);
      predictionPoints.emplace_back(p);
    }
  HidePrediction();
}

void ArcherControls::OnEnable() {
  followArrowHeld = false;
  if (arrowCam) {
    if (auto* image = arrowCam->GetComponent<eng::Image>()) image->set_enabled(true);
    arrowCam->SetActive(false);
  }
}

void ArcherControls::OnDisable() {
  if (attackButton) attackButton->transform()->set_position(attackButtonHome);
  HidePrediction();
}

bool ArcherControls::HandleMessage(std::string_view method, const std::string&) {
  if (method == "OnPointerDown")
    OnPointerDown();
  else if (method == "OnPointerUp")
    OnPointerUp();
  else
    return false;
  return true;
}

// While this is not null, UpdateTouches neither starts, continues nor ends an aim.
eng::GameObject* ArcherControls::ArrowToFollow() const { return arrow && followArrowHeld ? arrow.get() : nullptr; }

void ArcherControls::HidePrediction() {
  if (predictionPointsParent) Show(predictionPointsParent->gameObject(), false);
}

// ---- aiming ---------------------------------------------------------------------------------

void ArcherControls::Update() {
  if (eng::Time::timeScale() == 0 || !UserInterface::instance) return;
  Archer* archer = ControlledArcher();
  if (!archer) {
    // The elite and golden archers (and an archer template without the bow unit) are led
    // as any other unit.
    if (SelectedLivingUnit()) Controls::Update();
    return;
  }
  if (OnPhone())
    UpdateTouches(archer);
  else
    UpdateMouse(archer);
}

void ArcherControls::UpdateTouches(Archer* archer) {
  joystickActive = false;
  bool touched = false;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  for (const eng::Touch& touch : eng::Input::touches()) {
    const bool began = touch.phase == eng::TouchPhase::Began;
    // The aim area and the knob area lie on opposite sides of AIM_AREA_START, so one touch cannot
    // serve both, while two fingers can aim and run together.
    const bool inAimArea = touch.position.x > AIM_AREA_START * w && touch.position.y < AIM_AREA_TOP * h;
    if (began && inAimArea && !ArrowToFollow()) {
      touched = aiming = true;
      aimTouchStart = touch.position;
    } else if (aiming && !began && inAimArea && !ArrowToFollow()) {
      AimByDrag(archer, touch.position - aimTouchStart);
      touched = true;
    }
    if (touch.position.x < AIM_AREA_START * w && touch.position.y < 0.5f * h) {
      DriveKnob(touch.position, began);
      joystickActive = true;
    }
  }
  // No finger was in the aim area this frame: lifting it and sliding it out both end the aim.
  if (!touched && aiming && !ArrowToFollow()) {
    archer->ReleaseAttack();  // shoots, or lets a weak draw go
    aiming = false;
    HidePrediction();
  }
  if (aiming || touched) return;
  archer->targetAimAngle = 0;
}

void ArcherControls::AimByDrag(Archer* archer, eng::Vector2 v) {
  // The archer faces away from the drag once it is long enough to tell a way.
  if (v.magnitude() > DRAG_TURN_PIXELS) archer->directionFacing = eng::Mathf::Sign(-v.x);
  const float facing = archer->directionFacing;
  // The drag is pulled like a bowstring, opposite to the shot. Once long enough to turn the
  // archer, a pull of (-30, -30) faces right, flips to (30, 30) and gives 45; a pull of (30, -30)
  // faces left and gives -45, negated below. Either way targetAimAngle is 45, upward.
  if (facing == 1) v = v * -1.f;
  const float w = static_cast<float>(eng::Screen::width());
  // Measured against the screen width, so the same share of the screen gives the same draw at any
  // resolution; longer drags stay at 1.
  const float power = std::clamp(v.magnitude() / (FULL_DRAW_SCREEN_FRACTION * w), 0.f, 1.f);
  // The clamp matters for a drag too short to turn the archer, which may point behind it.
  const float angle = Clamp90(std::atan2(v.y, v.x) * eng::Mathf::Rad2Deg);
  archer->targetAimAngle = facing == 1 ? angle : -angle;
  archer->DrawBow(power);
  ShowTrajectoryFor(archer, angle, power);
}

void ArcherControls::UpdateMouse(Archer* archer) {
  // Release is handled first and returns, so the aim angle goes back to 0 only in a later frame
  // without the button.
  if (eng::Input::GetMouseButtonUp(0)) {
    archer->ReleaseAttack();
    HidePrediction();
    return;
  }
  if (eng::Input::GetMouseButton(0)) {
    archer->DrawBowGradually(1);
    eng::Camera* cam = eng::Camera::main();
    const eng::Vector3 m = eng::Input::mousePosition();
    const eng::Vector3 pointer = cam ? cam->ScreenToWorldPoint({m.x, m.y, 0}) : m;
    const eng::Vector3 p = archer->transform()->position();
    eng::Vector2 v{pointer.x - p.x, pointer.y - p.y};
    const float facing = v.x >= 0 ? 1.f : -1.f;
    archer->directionFacing = facing;
    // Mirrored so that the angle stays within 90 degrees. Unlike the touch drag, the mouse points
    // toward the shot, so it is the left side that flips.
    if (facing == -1) v = v * -1.f;
    const eng::Vector2 n = v.normalized();
    const float angle = Clamp90(std::atan2(n.y, n.x) * eng::Mathf::Rad2Deg);
    archer->targetAimAngle = facing == 1 ? angle : -angle;
    ShowTrajectoryFor(archer, angle, 1);  // always the full draw's flight
    return;
  }
  archer->targetAimAngle = 0;
}

void ArcherControls::ShowTrajectoryFor(Archer* archer, float angle, float power) {
  const float facing = archer->directionFacing;
  // The facing turns the mirrored angle back: -45 while facing left becomes 45, and the direction
  // is up and to the left.
  const float rad = angle * facing / eng::Mathf::Rad2Deg;
  ShowTrajectory(archer->LaunchPoint(), {facing * std::cos(rad), std::sin(rad)}, power);
}

void ArcherControls::ShowTrajectory(eng::Vector3 start, eng::Vector2 direction, float power) {
  const eng::Vector2 g = eng::Physics2D::gravity();
  const eng::Vector2 d = direction.normalized();
  const float n = static_cast<float>(predictionPoints.size());
  for (size_t i = 0; i < predictionPoints.size(); ++i) {
    eng::GameObject* marker = predictionPoints[i].get();
    if (!marker) continue;
    // The markers cover the first second of flight, starting at the launch point: with 10 of them,
    // t runs from 0 to 0.9. An empty list does not reach the division.
    const float t = static_cast<float>(i) / n;
    const eng::Vector2 at = d * (power * ARROW_SPEED * t) + g * (0.5f * t * t);
    marker->transform()->set_position({start.x + at.x, start.y + at.y, start.z});
  }
  if (predictionPointsParent) Show(predictionPointsParent->gameObject(), true);
}

// ---- every physics step ---------------------------------------------------------------------

void ArcherControls::FixedUpdate() {
  Archer* archer = ControlledArcher();
  if (!archer) {
    Controls::FixedUpdate();
    return;
  }
  // The archer hands over each arrow it shoots while the player leads it.
  if (archer->lastArrow) {
    arrow = archer->lastArrow;
    // Cleared so that the same arrow is not taken up again after it is dropped below.
    archer->lastArrow = nullptr;
  }
  Show(arrowCam.get(), static_cast<bool>(arrow));
  // The camera object was set before this test, so it is hidden one step after the arrow is found
  // inactive.
  if (arrow && !arrow->activeInHierarchy()) arrow = nullptr;
  if (!arrow) followArrowHeld = false;

  if ((archer->hasReleased || !archer->IsAttacking(false)) && attackButton) {
    const eng::Vector3 p = attackButton->transform()->position();
    // Each step covers the share BUTTON_RETURN of the way that is left, not of the whole way.
    attackButton->transform()->set_position(p + (attackButtonHome - p) * BUTTON_RETURN);
  }

  // Movement replaces the base panel's: no key commands and no wall test.
  if (const std::optional<eng::Vector2> v = RunVector())
    archer->Run(v->x * archer->runPower, v->y * archer->runPower, true);
}

}  // namespace game
