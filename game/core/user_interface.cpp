/*
 * Turns touches, mouse clicks and named messages into the selection of one friendly unit, and
 * keeps the camera, control panel and stars in step with it. Update first validates the current
 * selection, then reads world touches only if none is left, and last moves the joystick knob and
 * stars; LateUpdate moves the camera. Selection changes go through SetUnitSelected, which keeps
 * the team's record and the one held here together. Both update steps stop while the time scale is
 * zero.
 */
#include "game/core/user_interface.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/controls.h"
#include "game/core/effect_button.h"
#include "game/core/game_controller.h"
#include "game/core/health_bar.h"
#include "game/core/hud_controller.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

namespace {

constexpr float STAR_HIDDEN_Y = 10;
constexpr float STAR_ABOVE_HEALTH_BAR = 0.5f;
constexpr float STAR_ABOVE_UNIT = 1.9f;
constexpr float STAR_SMOOTHING = 0.5f;

bool FirstTouchEnded() {
  return eng::Input::touchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Ended;
}

void ClearQueueAndKillSoldiers(Team* team) {
  if (!team) return;
  // Queue and counts are emptied together so that they keep describing the same orders.
  team->trainingQueue.clear();
  team->queuedCounts.clear();
  const std::vector<eng::Ref<Unit>> units = team->units;  // a kill may take a unit off the list
  for (const auto& ref : units)
    if (Unit* u = ref.get(); u && u->type != UnitType::STATUE && !u->IsDead()) u->Kill(false, 1, false);
}

}  // namespace

void UserInterface::ReadFields(eng::FieldReader& r) {
  r.Read("isUnitSelectionEnabled", isUnitSelectionEnabled);
  r.Read("isCameraMovementEnabled", isCameraMovementEnabled);
  r.Read("isJoystickTouch", isJoystickTouch);
  r.Read("isControlTouch", isControlTouch);
  r.ReadRef("ClickButton", ClickButton);
}

// Taken at wake-up as well, so units that start in the same frame already see it.
void UserInterface::Awake() { instance = this; }

void UserInterface::Start() {
  instance = this;
  // Otherwise a touch would also arrive as a mouse press, and the selection code, which accepts
  // both, could act on it twice.
  eng::Input::set_simulateMouseWithTouches(false);
  if (GameController* gc = GameController::instance) {
    if (gc->playerStar) gc->playerStar->SetActive(false);
    if (gc->enemyStar) gc->enemyStar->SetActive(false);
  }
  // The callback holds a raw pointer to this object, so the returned id is kept for OnDestroy to
  // detach it.
  if (ClickButton) releaseListener_ = ClickButton->OnDoubleClick.AddListener([this] { ReleaseUnit(); });
}

void UserInterface::OnDestroy() {
  if (ClickButton && releaseListener_ >= 0) ClickButton->OnDoubleClick.RemoveListener(releaseListener_);
  // The pointer is cleared only by its current owner; a newer instance that has taken over stays
  // registered.
  if (instance == this) instance = nullptr;
}

bool UserInterface::HandleMessage(std::string_view method, const std::string&) {
  if (method == "PointerUpOnScrollView")
    PointerUpOnScrollView();
  else if (method == "ReleaseUnit" || method == "DeselectUnit")
    DeselectUnit();
  else
    return false;
  return true;
}

void UserInterface::SetUnitSelected(Unit* unit) {
  if (GameController* gc = GameController::instance)
    if (Team* friendly = gc->friendlyTeam.get()) friendly->SelectUnit(unit);
  // Stored even when there is no controller or team to tell.
  unitSelected_ = unit;
}

// ---- every frame ----------------------------------------------------------------------------

void UserInterface::Update() {
  if (eng::Time::timeScale() == 0) return;
  GameController* gc = GameController::instance;
  // Once a side has won, the selection is dropped again on each update, which also stops
  // FollowSelectedUnit from competing with the end camera.
  if (gc && gc->winningTeam) SetUnitSelected(nullptr);
  HudController* hud = HudController::instance;
  if (hud && hud->selectedUnit) hud->selectedUnit->SetActive(UnitSelected() != nullptr);
  if (UnitSelected())
    UpdateSelectedUnit();
  else
    HandleDebugKeys();
  // Asked afresh because UpdateSelectedUnit may just have let go of a dead or inactive unit;
  // touches are then read in the same frame.
  if (!UnitSelected()) HandleWorldTouches();
  if (!isJoystickTouch) ReturnKnob();
  if (gc) {
    PlaceStar(gc->playerStar.get(), gc->friendlyTeam.get());
    PlaceStar(gc->enemyStar.get(), gc->enemyTeam.get());
  }
}

void UserInterface::LateUpdate() {
  if (eng::Time::timeScale() == 0) return;
  FollowSelectedUnit();
}

void UserInterface::UpdateSelectedUnit() {
  Unit* u = UnitSelected();
  if (!u || !u->gameObject()->activeInHierarchy() || u->IsDead()) {
    SetUnitSelected(nullptr);
    return;
  }
  if (HudController* hud = HudController::instance) hud->ActivateUnitControls(u->type);
}

void UserInterface::ReturnKnob() {
  HudController* hud = HudController::instance;
  Controls* panel = hud ? hud->currentControls.get() : nullptr;
  // An origin with either coordinate at zero counts as not recorded, and the knob stays where it
  // is.
  if (!panel || !panel->joystick || panel->joystickOrigin.x == 0 || panel->joystickOrigin.y == 0) return;
  const eng::Vector3 p = panel->joystick->localPosition();
  // Covers a tenth of the remaining way per frame: a knob 50 away is 45 away after one frame and
  // 40.5 after two.
  panel->joystick->set_localPosition(p + (panel->joystickOrigin - p) * KNOB_RETURN);
}

// ---- taking a unit --------------------------------------------------------------------------

bool UserInterface::WasJustADamnedButton(const eng::Touch& touch) {
  eng::EventSystem* es = eng::EventSystem::current();
  if (!es) return false;
  const auto hits = es->RaycastAll(touch.position);
  if (hits.empty() || !hits.front().gameObject) return false;
  // The battlefield's own scroll surface is the field, not a button on it.
  GameController* gc = GameController::instance;
  const eng::GameObject* field = gc && gc->backgroundScrollRect ? gc->backgroundScrollRect->gameObject() : nullptr;
  // Only the front hit counts. With no scroll surface known, whatever interface element is hit
  // passes for a button.
  return !field || !hits.front().gameObject->transform()->IsChildOf(field->transform());
}

void UserInterface::HandleWorldTouches() {
  if (HudController* hud = HudController::instance) hud->HideUnitControls();
  eng::Camera* cam = eng::Camera::main();
  for (const eng::Touch& touch : eng::Input::touches()) {
    const bool began = touch.phase == eng::TouchPhase::Began;
    const bool ended = touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
    if ((began && WasJustADamnedButton(touch)) || !isCameraMovementEnabled) {
      worldTouch = false;
      continue;
    }
    // A touch that is just ending leaves the flag as it was, so the release is judged by what came
    // before it.
    if (!ended || began) worldTouch = true;
    if (eng::Time::deltaTime() != 0 && cam) {
      // Projecting the origin as well and subtracting cancels the camera's own position, leaving
      // the drag in world units. A move of 0.2 units in 0.02 s is 10 units per second, above
      // SWIPE_SPEED.
      const float moved = cam->ScreenToWorldPoint({touch.deltaPosition.x, touch.deltaPosition.y, 0}).x -
                          cam->ScreenToWorldPoint({0, 0, 0}).x;
      if (touch.phase == eng::TouchPhase::Moved && touch.deltaTime != 0 &&
          std::fabs(moved) / touch.deltaTime > SWIPE_SPEED)
        isSwiping = true;
    }
  }
  // A mouse in the editor produces no touches that could set the flag.
  if (eng::Application::isEditor()) worldTouch = true;
  if (worldTouch && !isSwiping && (FirstTouchEnded() || eng::Input::GetMouseButtonDown(0))) {
    // The old unit must go first, since TrySelectUnitAtPointer refuses to work while one is
    // selected. A tap on empty ground therefore selects nothing.
    SetUnitSelected(nullptr);
    TrySelectUnitAtPointer();
  }
  // Reset only after the selection test, so the frame in which a swipe ends still sees it as a
  // swipe.
  for (const eng::Touch& touch : eng::Input::touches())
    if (touch.phase == eng::TouchPhase::Began || touch.phase == eng::TouchPhase::Ended) isSwiping = false;
}

void UserInterface::TrySelectUnitAtPointer() {
  if (!isUnitSelectionEnabled || UnitSelected()) return;
  // Repeated here because PointerUpOnScrollView calls this method without making that test.
  if (!FirstTouchEnded() && !eng::Input::GetMouseButtonDown(0)) return;
  GameController* gc = GameController::instance;
  Team* friendly = gc ? gc->friendlyTeam.get() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  if (!friendly || !cam) return;
  const eng::Vector2 screen = eng::Input::touchCount() > 0 ? eng::Input::GetTouch(0).position
                                                           : eng::Vector2{eng::Input::mousePosition().x,
                                                                          eng::Input::mousePosition().y};
  const eng::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  Unit* nearest = nullptr;
  // Starting at the limit makes the search radius and the nearest-unit search one comparison; a
  // unit at exactly 2 units is not taken.
  float best = SELECT_DISTANCE;
  for (const auto& ref : friendly->units) {
    Unit* u = ref.get();
    // A fallen unit lies there until its body goes; it cannot be led.
    if (!u || u->type == UnitType::STATUE || u->IsDead()) continue;
    const eng::Vector3 p = u->transform()->position();
    const float d = eng::Vector2::Distance({world.x, world.y}, {p.x, p.y});
    if (d < best) {
      best = d;
      nearest = u;
    }
  }
  // If the nearest unit cannot be selected, the tap takes nothing; the next nearest is not tried.
  if (!nearest || !nearest->isSelectable) return;
  SetUnitSelected(nearest);
  nearest->SelectedUnit();
}

void UserInterface::PointerUpOnScrollView() {
  if (!UnitSelected()) return;
  const float now = eng::Time::time();
  // Releases at 10.0 and 10.5 s are 0.5 s apart and count as a double tap; at 10.0 and 10.6 s or
  // later they are two single ones.
  if (now - lastScrollPointerUpTime < DOUBLE_TAP_TIME) {
    SetUnitSelected(nullptr);
    TrySelectUnitAtPointer();
  }
  lastScrollPointerUpTime = now;
}

// ---- the camera and the stars ---------------------------------------------------------------

void UserInterface::FollowSelectedUnit() {
  Unit* u = UnitSelected();
  GameController* gc = GameController::instance;
  eng::Camera* cam = eng::Camera::main();
  if (!u || !gc || !cam) return;
  HudController* hud = HudController::instance;
  const eng::GameObject* arrow = hud && hud->archerControls ? hud->archerControls->ArrowToFollow() : nullptr;
  float x = 0;
  // An arrow to follow takes precedence over the unit that is selected.
  if (arrow) {
    x = arrow->transform()->position().x;
  } else {
    x = u->x();
    const Team* friendly = gc->friendlyTeam.get();
    if (u->type == UnitType::ARCHER && friendly && u->directionFacing == static_cast<float>(friendly->direction))
      x += ARCHER_LOOK_AHEAD;
  }
  const eng::Vector3 camPos = cam->transform()->position();
  // Height and depth of the target equal the camera's own, so only x changes: from 0 towards 10
  // the first step asks for 1.
  const eng::Vector3 p = camPos + (eng::Vector3{x, camPos.y, camPos.z} - camPos) * FOLLOW_SMOOTHING;
  gc->SetCameraPosition(p.x, FOLLOW_CAMERA_FACTOR);
}

void UserInterface::PlaceStar(eng::GameObject* star, Team* team) {
  if (!star) return;
  Unit* u = team ? team->selectedUnit.get() : nullptr;
  if (!u) {
    star->SetActive(false);
    // The parking place is also where the star's glide starts when a unit is next selected.
    star->transform()->set_position({0, STAR_HIDDEN_Y, 0});
    return;
  }
  star->SetActive(true);
  if (auto* r = star->GetComponent<eng::Renderer>()) r->set_sortingOrder(GameController::layerOrder(u->y()));
  eng::Vector3 target = u->healthBar ? u->healthBar->transform()->position() + eng::Vector3{0, STAR_ABOVE_HEALTH_BAR, 0}
                                     : u->transform()->position() + eng::Vector3{0, STAR_ABOVE_UNIT, 0};
  target.z = u->y();
  const eng::Vector3 p = star->transform()->position();
  // Halves the gap on each frame, so the star trails a moving unit slightly.
  star->transform()->set_position(p + (target - p) * STAR_SMOOTHING);
}

// ---- developer keys -------------------------------------------------------------------------

void UserInterface::HandleDebugKeys() {
  if (!eng::Application::isEditor()) return;
  // After a key has acted, all keys must be released before another is read, so holding G pays the
  // gold once, not on each frame.
  if (debugKeyLatch) {
    if (eng::Input::anyKey()) return;
    debugKeyLatch = false;
  }
  GameController* gc = GameController::instance;
  if (!gc) return;
  Team* friendly = gc->friendlyTeam.get();
  Team* enemy = gc->enemyTeam.get();
  auto held = [this](eng::KeyCode k) {
    if (!eng::Input::GetKey(k)) return false;
    debugKeyLatch = true;
    return true;
  };
  if (held(eng::KeyCode::G) && friendly) friendly->gold += DEBUG_GOLD;
  if (held(eng::KeyCode::U) && enemy) enemy->command = Team::ArmyCommand::ATTACK;
  if (held(eng::KeyCode::I) && enemy) enemy->command = Team::ArmyCommand::DEFEND;
  if (held(eng::KeyCode::O) && enemy) enemy->command = Team::ArmyCommand::GARRISON;
  if (held(eng::KeyCode::K)) ClearQueueAndKillSoldiers(friendly);
  if (held(eng::KeyCode::L)) ClearQueueAndKillSoldiers(enemy);
  if (held(eng::KeyCode::N)) gc->Win();
  if (held(eng::KeyCode::D)) gc->Lose();
}

}  // namespace game
