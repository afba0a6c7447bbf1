/*
 * Turns the player's touches, buttons and keys into orders for the selected unit. FixedUpdate
 * samples the held buttons and runs the unit, and off a phone it also reads the action keys.
 * Update refreshes the wizard's cooldowns and, on a phone, gives the button orders and moves the
 * knob. The two share the held flags, written in FixedUpdate and read in Update, and
 * joystickActive, which goes the other way. The knob's directions are kept as times, from which a
 * special move is recognised.
 */
#include "game/core/controls.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/image.h"
#include "game/ai/mage_ai.h"
#include "game/ai/miner_ai.h"
#include "game/ai/spear_ai.h"
#include "game/ai/sword_ai.h"
#include "game/core/game_controller.h"
#include "game/core/hud_controller.h"
#include "game/core/mine.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/units/giant.h"
#include "game/units/wizard.h"

namespace game {

namespace {

// Doesn't wrap around, so a caller looking for left has to test both 180 and -180.
bool NearAngle(float a, float v) { return std::fabs(a - v) < Controls::DIRECTION_TOLERANCE; }

// A missing button, or one without an animator, counts as not pressed.
bool ShowsPressed(const eng::Ref<eng::GameObject>& button) {
  eng::Animator* a = button ? button->GetComponent<eng::Animator>() : nullptr;
  return a && a->IsInState("Pressed");
}

bool IsSpearThrower(UnitType t) { return t == UnitType::SPEARMAN || t == UnitType::SPEARMAN_HERO; }

// The mine the miner's AI sends it to, or none.
Mine* AssignedMine(const Unit* u) {
  auto* ai = u ? dynamic_cast<MinerAi*>(u->ai.get()) : nullptr;
  return ai ? ai->assignedMine.get() : nullptr;
}

void JumpAttack(Unit* u) {
  if (auto* j = dynamic_cast<JumpAttackUnit*>(u)) j->JumpAttack();
}
void ThrowSpear(Unit* u) {
  if (auto* s = dynamic_cast<SpearThrowingUnit*>(u)) s->ThrowSpear();
}
// The swordsman leaps, a spear thrower throws; the leap and the throw unlock their achievements
// when the player leads them.
bool HasSpecialMove(UnitType t) { return t == UnitType::SWORDSMAN || IsSpearThrower(t); }
void SpecialMove(Unit* u) {
  if (u->type == UnitType::SWORDSMAN)
    JumpAttack(u);
  else if (IsSpearThrower(u->type))
    ThrowSpear(u);
}
void CastSummon(Unit* u) {
  if (auto* s = dynamic_cast<SummonerUnit*>(u)) s->CastSummon();
}
void CastGiantStun(Unit* u) {
  if (auto* g = dynamic_cast<Giant*>(u)) g->CastStun();
}
// Mines the assigned mine; false when the miner has none.
bool MineAssigned(Unit* u) {
  // A unit that can't mine also gives false, which lets the caller fall back on another order.
  Mine* mine = AssignedMine(u);
  auto* m = dynamic_cast<MiningUnit*>(u);
  if (!mine || !m) return false;
  m->MineGold(mine);
  return true;
}

}  // namespace

void Controls::ReadFields(eng::FieldReader& r) {
  r.ReadRef("joystick", joystick);
  r.ReadRef("attackButton", attackButton);
  r.ReadRef("blockButton", blockButton);
  r.ReadRef("primaryCooldown", primaryCooldown);
  r.ReadRef("sceondaryCooldown", sceondaryCooldown);
}

void Controls::Start() {
  // The rest point is taken from the scene once; knob offsets and the radius limit are measured
  // from it.
  if (joystick) joystickOrigin = joystickCurrentTouchOrigin = joystick->localPosition();
}

void Controls::OnEnable() {
  // Clears what was held when the panel was last in use, so it can't act for the unit now
  // selected.
  primaryHeld = secondaryHeld = false;
  if (Unit* u = UserInterface::Selected(); u && blockButton) {
    const UnitType t = u->type;
    if (t != UnitType::GIANT && t != UnitType::RURUZ && t != UnitType::GIANT_LEADER) blockButton->SetActive(true);
  }
}

bool Controls::HandleMessage(std::string_view method, const std::string&) {
  return method == "PrimaryButton" || method == "SecondaryButton";
}

Unit* Controls::SelectedLivingUnit() {
  Unit* u = UserInterface::Selected();
  return u && !u->IsDead() ? u : nullptr;
}

bool Controls::OnPhone() {
  const eng::RuntimePlatform p = eng::Application::platform();
  return p == eng::RuntimePlatform::Android || p == eng::RuntimePlatform::IPhonePlayer;
}

eng::Vector2 Controls::KeyboardDirection() {
  eng::Vector2 v;
  if (eng::Input::GetKey(eng::KeyCode::D)) v.x = 1;
  if (eng::Input::GetKey(eng::KeyCode::A)) v.x = -1;
  if (eng::Input::GetKey(eng::KeyCode::W)) v.y = 1;
  if (eng::Input::GetKey(eng::KeyCode::S)) v.y = -1;
  // Keeps a diagonal as fast as a straight run: D and W together give about (0.71, 0.71), not (1,
  // 1).
  return v.normalized();
}

void Controls::Update() {
  if (eng::Time::timeScale() == 0 || !UserInterface::instance) return;
  Unit* u = UserInterface::Selected();
  HudController* hud = HudController::instance;
  if (!u || !hud || !hud->currentControls) return;

  if (u->type == UnitType::WIZARD)
    if (auto* w = dynamic_cast<Wizard*>(u)) {
      // The fill is the complement of the cooldown value: 0.25 fills the image to 0.75.
      if (primaryCooldown) primaryCooldown->set_fillAmount(1 - w->StunCooldown());
      if (sceondaryCooldown) sceondaryCooldown->set_fillAmount(1 - w->SummonCooldown());
    }
  if (!OnPhone()) return;

  // Cleared each frame and set again only by a touch in the joystick area, so lifting the finger
  // makes RunVector return none.
  joystickActive = false;
  const float halfW = static_cast<float>(eng::Screen::width()) * 0.5f;
  const float halfH = static_cast<float>(eng::Screen::height()) * 0.5f;
  for (const eng::Touch& touch : eng::Input::touches()) {
    // The kind is tested first because IsQuarterCircle uses up the recorded motion when it
    // succeeds. Like the button orders below, this runs only while a finger is on the screen.
    if (HasSpecialMove(u->type) && IsQuarterCircle()) SpecialMove(u);

    if (primaryHeld) {
      u->Attack();
    } else if (secondaryHeld) {
      if (u->type == UnitType::WIZARD)
        CastSummon(u);
      else if (u->type == UnitType::GIANT)
        CastGiantStun(u);
      else if (u->type == UnitType::MINER) {
        // A miner's flags are swapped in FixedUpdate, so this branch answers its attack button: it
        // mines, or blocks when there is no mine to work.
        if (!MineAssigned(u)) u->Block();
      } else
        u->Block();
    }

    // On a screen of 1920 by 1080 this takes touches with x below 960 and y below 540.
    if (touch.position.x < halfW && touch.position.y < halfH) {
      DriveKnob(touch.position, touch.phase == eng::TouchPhase::Began);
      // Read after the knob has moved, so the direction recorded belongs to this touch and not to
      // the previous frame.
      if (joystick) RecordDirection(eng::Vector2{joystick->localPosition().x - joystickOrigin.x,
                                                 joystick->localPosition().y - joystickOrigin.y});
      joystickActive = true;
    }
  }
}

void Controls::DriveKnob(eng::Vector2 screenPoint, bool firstFrame) {
  if (firstFrame) joystickCurrentTouchOrigin = {screenPoint.x, screenPoint.y, 0};
  if (!joystick) return;
  const eng::Vector3 origin = joystickOrigin;
  eng::Transform* parent = joystick->parent();
  eng::Vector3 p = parent ? parent->InverseTransformPoint({screenPoint.x, screenPoint.y, 0})
                          : eng::Vector3{screenPoint.x, screenPoint.y, 0};
  // Levelling the depth first keeps the offset flat, so the radius limit measures only the
  // movement across the panel.
  p.z = origin.z;
  const eng::Vector3 offset = p - origin;
  // Beyond the radius the knob stays on the rim in the finger's direction: an offset of (150, 0)
  // becomes (75, 0).
  if (offset.magnitude() > JOYSTICK_RADIUS) p = origin + offset.normalized() * JOYSTICK_RADIUS;
  joystick->set_localPosition(p);
}

eng::Vector2 Controls::KnobRunVector() const {
  HudController* hud = HudController::instance;
  const Controls* current = hud && hud->currentControls ? hud->currentControls.get() : this;
  if (!joystick) return {};
  const eng::Vector3 p = joystick->localPosition();
  eng::Vector2 v{p.x - current->joystickOrigin.x, p.y - current->joystickOrigin.y};
  // Only the excess is cut: (30, 40) becomes (0.6, 0.8), while (0.3, 0.4) stays and gives a slower
  // run.
  if (v.magnitude() > 1) v = v.normalized();
  return v;
}

// None and a zero vector differ: with no key held the keyboard still yields zero, so FixedUpdate
// goes on to call Run, while a released joystick makes it stop before that.
std::optional<eng::Vector2> Controls::RunVector() const {
  if (!OnPhone()) return KeyboardDirection() * KEYBOARD_RUN_SCALE;
  if (!joystickActive) return std::nullopt;
  return KnobRunVector();
}

void Controls::FixedUpdate() {
  Unit* u = SelectedLivingUnit();
  if (!u) return;
  primaryHeld = ShowsPressed(attackButton);
  secondaryHeld = ShowsPressed(blockButton);
  // For a miner the attack button means mining and the block button attacking, so the flags trade
  // places before Update reads them.
  if (u->type == UnitType::MINER) std::swap(primaryHeld, secondaryHeld);

  const std::optional<eng::Vector2> run = RunVector();
  if (!run) return;
  if (!OnPhone()) {
    if (eng::Input::GetKey(eng::KeyCode::Q)) {
      if (u->type == UnitType::MINER)
        u->Attack();
      else if (u->type == UnitType::GIANT)
        CastGiantStun(u);
      else if (u->type == UnitType::WIZARD)
        CastSummon(u);
      else
        u->Block();
    }
    if (eng::Input::GetKey(eng::KeyCode::Space)) {
      if (u->type == UnitType::MINER)
        MineAssigned(u);
      else
        u->Attack();
    }
    // Needs no test of the kind, since SpecialMove does nothing for units without such a move.
    if (eng::Input::GetKey(eng::KeyCode::F)) SpecialMove(u);
  }

  Team* team = u->GetTeam();
  if (team && team->wall) {
    const float d = static_cast<float>(team->direction);
    // Multiplying by the direction lets one comparison serve both sides: a unit at -22 behind a
    // wall at -20 with direction 1, or at 22 behind 20 with direction -1, compares -22 with -20
    // and isn't run by the player.
    if (u->x() * d < team->wall->transform()->position().x * d) return;
  }
  u->Run(run->x * u->runPower, run->y * u->runPower, true);
}

void Controls::RecordDirection(eng::Vector2 offset) {
  const float a = std::atan2(offset.y, offset.x) * eng::Mathf::Rad2Deg;
  const float now = eng::Time::time();
  // The order of the tests matters, as the ranges overlap. Straight down is ignored because it
  // lies between the two diagonals.
  if (NearAngle(a, -90)) return;
  if (NearAngle(a, -45)) {
    downRightTime = now;
  } else if (NearAngle(a, -135)) {
    downLeftTime = now;
  } else if (NearAngle(a, 180) || NearAngle(a, -180)) {
    leftTime = now;
  } else if (NearAngle(a, 15) || NearAngle(a, 45)) {
    // This comes before the test for right and takes angles above 0 and below 60, except 30
    // itself, so right is recorded only from just above -15 up to 0: an offset of (10, -1), about
    // -6 degrees, counts and (10, 1) doesn't.
    return;
  } else if (NearAngle(a, 0)) {
    rightTime = now;
  }
}

bool Controls::IsQuarterCircle() {
  if (!primaryHeld) return false;
  const float now = eng::Time::time();
  // The time runs from the last down-right reading to now, not to the sideways one. Down-right at
  // 10.0 and right at 10.3 succeed at 10.5 but no longer at 10.8.
  if (downRightTime < rightTime && now - downRightTime < QUARTER_CIRCLE_TIME) {
    // With both times equal the test above fails, so one motion doesn't set off the move again on
    // the next touch.
    downRightTime = rightTime = 0;
    return true;
  }
  if (downLeftTime < leftTime && now - downLeftTime < QUARTER_CIRCLE_TIME) {
    downLeftTime = leftTime = 0;
    return true;
  }
  return false;
}

}  // namespace game
