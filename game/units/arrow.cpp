/*
 * Carries a pooled projectile from launch to landing and back to its pool. A launcher calls
 * Prepare, then AttachFlame if wanted, since Prepare clears the flame, and last Init, which sets
 * the velocity and enables the component. In flight, Update turns the projectile and watches for
 * the ground while OnTriggerEnter2D tests what it enters. Both end in Land, which sets landed so
 * that later hits and frames return early, and which calls SetInActive at once or after a delay.
 */
#include "game/units/arrow.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/ai/unit_ai.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/timed_hide.h"
#include "game/core/unit.h"

namespace game {

namespace {
// Land schedules under this name and Init and SetInActive cancel by it, so all three must use the
// same one.
constexpr const char* kSetInActiveCall = "Arrow.SetInActive";
constexpr float kRadToDeg = 57.29578f;

// Reaches the particle system on the effect itself and the one on its first child, no others.
// Switching off ends only the emission and hides nothing, so DropFlame can leave the flame to
// fade.
void SetEmission(eng::GameObject* fx, bool on) {
  if (!fx) return;
  if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) {
    ps->emission().enabled = on;
    if (on) ps->Play(false);
  }
  eng::Transform* t = fx->transform();
  if (t->childCount() > 0)
    if (auto* child = t->GetChild(0)->gameObject()->GetComponent<eng::ParticleSystem>()) {
      child->emission().enabled = on;
      if (on) child->Play(false);
    }
}
}  // namespace

void Arrow::ReadFields(eng::FieldReader& r) {
  r.Read("launchY", launchY);
  r.Read("damage", damage);
  r.Read("projectileSpeed", projectileSpeed);
  r.Read("hasEffect", hasEffect);
  r.Read("doesStickIn", doesStickIn);
  r.Read("causesHeadShotAnimation", causesHeadShotAnimation);
  r.ReadInRange("poisonAmount", poisonAmount, 0, 100000);
  r.Read("hasReducedDamageToStatue", hasReducedDamageToStatue);
  r.Read("statueDamageFactor", statueDamageFactor);
}

void Arrow::Start() { body = GetComponent<eng::Rigidbody2D>(); }

// ---- launching ------------------------------------------------------------------------------

void Arrow::Prepare(float amount, Team* side, float lane) {
  damage = amount;
  team = side;
  launchY = lane;
  hasEffect = false;
  ArrowEffect = nullptr;
  selectedBonusApplied = false;
}

void Arrow::AttachFlame(eng::GameObject* flame) {
  if (!flame) return;
  SetEmission(flame, true);
  eng::Transform* t = flame->transform();
  t->SetParent(transform(), false);
  t->set_localPosition({0, 0, 0});
  t->set_localScale({1, 1, 1});
  t->set_localEulerAngles({0, 90, 0});
  hasEffect = true;
  ArrowEffect = flame;
}

void Arrow::Init(eng::Vector2 direction, float power, Unit* from) {
  // Must be cleared before AlignToVelocity at the end, which returns while landed is set.
  landed = false;
  // A pooled projectile may come back while its previous life's timer still waits.
  CancelInvoke(kSetInActiveCall);
  if (!body) body = GetComponent<eng::Rigidbody2D>();
  if (auto* c = GetComponent<eng::Collider2D>()) c->set_enabled(true);
  if (body) {
    // Undoes what Land froze; together with the collider above, this makes a reused body fly and
    // hit again.
    body->set_isKinematic(false);
    body->set_freezeRotation(false);
  }
  transform()->SetParent(nullptr, true);

  // With direction (3, 4), power 0.5 and projectileSpeed 15, the normalised (0.6, 0.8) gives a
  // velocity of (4.5, 6).
  if (body) body->set_velocity(direction.normalized() * power * projectileSpeed);
  shooter = from;
  set_enabled(true);

  // Zero marks a scale not yet taken. It is read once, because the next line overwrites the local
  // scale and a later reading would multiply the battlefield scale in again on each reuse.
  if (baseScale == eng::Vector3{0, 0, 0}) baseScale = transform()->localScale();
  transform()->set_localScale(baseScale * GameController::BattlefieldScale(launchY));
  GameController::SetRenderLayer(gameObject(), from ? from->y() : launchY);
  AlignToVelocity();
}

void Arrow::AlignToVelocity() {
  if (landed || !body) return;
  const eng::Vector2 v = body->velocity();
  body->MoveRotation(std::atan2(v.y, v.x) * kRadToDeg);
}

void Arrow::Update() {
  if (landed) return;
  if (transform()->position().y < launchY) {
    Land(nullptr, nullptr, true);  // the ground of its lane
    return;
  }
  AlignToVelocity();
}

// ---- the hit test ---------------------------------------------------------------------------

void Arrow::OnTriggerEnter2D(eng::Collider2D* c) {
  if (landed || !c) return;
  eng::Transform* parent = c->transform()->parent();
  if (!parent) return;
  Unit* u = parent->gameObject()->GetComponent<Unit>();
  if (!u) return;

  Unit* from = shooter.get();
  // A unit 0.7 away in y is struck if it is the shooter's AI target and passed by otherwise.
  const float lane = from && from->ai && from->ai->target.get() == u ? TARGET_LANE_TOLERANCE : LANE_TOLERANCE;
  if (u->IsDead()) return;
  const bool barricade = u->type == UnitType::BARRICADE;
  Team* side = u->GetTeam();
  // A barricade is struck whichever side it belongs to. Any other unit past this line has a side,
  // which the wall test below relies on.
  if (!barricade && (!side || side == team.get())) return;

  bool head = false;
  if (std::fabs(u->y() - launchY) < lane) {
    if (!barricade) {
      // Units sheltering behind their own wall are flown over.
      const float d = static_cast<float>(side->direction);
      // Multiplying by the direction lets one comparison serve both sides: with direction -1 and
      // the wall at 10, a unit at 12 gives -12 > -10, which is false, so it is flown over.
      if (!(u->x() * d > side->WallX() * d)) return;
    }
    if (u->type != UnitType::STATUE && !barricade) {
      const eng::Bounds b = c->bounds();
      const float height = b.size().y;
      // Measured down from the top of the box: with the top at 2 and a height of 2, a hit at 1.2
      // gives 0.4 and counts as a head hit, one at 1.0 gives 0.5 and does not. A flat box never
      // does.
      head = height > 0 && (b.max().y - transform()->position().y) / height < HEAD_FRACTION;
    }
  } else if (!barricade) {
    // Only barricades get past a missed lane, so they stop projectiles at any depth.
    return;
  }

  const float bonus = from ? from->headShotBonusDamage : 0;
  // Only a statue takes the reduced damage; the projectile keeps its own.
  float dmg = damage;
  if (hasReducedDamageToStatue && u->type == UnitType::STATUE) dmg = damage * statueDamageFactor;
  // Read before Land, which sets the velocity to zero.
  const float direction = eng::Mathf::Sign(body ? body->velocity().x : 0);

  const bool skipBonus = selectedBonusApplied && from;
  // Raised only around this one Damage call, so it does not carry over to the shooter's other
  // blows.
  if (skipBonus) from->launcherAppliedSelectedBonus = true;
  u->Damage(head ? dmg + bonus : dmg, direction, from, head && causesHeadShotAnimation, true, DamageKind::NORMAL);
  if (skipBonus) from->launcherAppliedSelectedBonus = false;
  if (poisonAmount > 0) u->Poison(poisonAmount);

  // A head hit that kills does not stick, so Land returns the projectile at once; any other hit
  // asks to stick.
  Land(parent, u, head ? !u->IsDead() : true);
}

// ---- landing and leaving --------------------------------------------------------------------

void Arrow::Land(eng::Transform* stuckTo, Unit* unitHit, bool stick) {
  if (landed) return;
  landed = true;
  if (body) {
    body->set_isKinematic(true);
    body->set_velocity({0, 0});
    body->set_angularVelocity(0);
    body->set_freezeRotation(true);
  }
  if (auto* c = GetComponent<eng::Collider2D>()) c->set_enabled(false);

  if (stuckTo) {
    transform()->SetParent(stuckTo, true);
    // Drawn just behind the unit it sticks in.
    if (auto* r = stuckTo->gameObject()->GetComponentInChildren<eng::Renderer>()) {
      const eng::Vector3 p = transform()->position();
      transform()->set_position({p.x, p.y, r->transform()->position().z + 0.1f});
    }
  } else {
    SoundManager::PlayRandomSound("ArrowImpact", transform()->position(), 1, true, 200,
                                  SoundManager::MixerGroup::DUCK2);
  }

  // Comes before SetInActive can run, which would switch off a flame still attached.
  DropFlame();

  if (stick && doesStickIn) {
    const bool lies = !stuckTo || (unitHit && unitHit->type == UnitType::STATUE);
    Invoke([this] { SetInActive(); }, lies ? GROUND_STICK_TIME : UNIT_STICK_TIME, kSetInActiveCall);
  } else {
    SetInActive();
  }
  // Stops Update while the projectile lies or sticks; Init enables it again.
  set_enabled(false);
}

void Arrow::DropFlame() {
  eng::GameObject* flame = ArrowEffect.get();
  if (hasEffect && flame && flame->activeSelf()) {
    if (eng::GameObject* impact = GamePool::GetEffect("ArrowImpact"))
      impact->transform()->set_position(transform()->position() + transform()->right() * IMPACT_OFFSET);
    SetEmission(flame, false);
    flame->transform()->SetParent(nullptr, true);
    if (auto* timer = flame->GetComponent<SetInActiveAfterTimeOnDemand>())
      timer->StartTimer();
    else
      flame->SetActive(false);
  }
  hasEffect = false;
  ArrowEffect = nullptr;
}

// Detaching at the end matters after a hit, when the projectile is still a child of the struck
// unit's object and would otherwise move with it.
void Arrow::SetInActive() {
  CancelInvoke(kSetInActiveCall);
  // A flame still riding goes back to its pool with the projectile, never to a later life.
  if (eng::GameObject* flame = ArrowEffect.get(); flame && flame->transform()->parent() == transform()) {
    flame->transform()->SetParent(nullptr, true);
    flame->SetActive(false);
  }
  hasEffect = false;
  ArrowEffect = nullptr;
  gameObject()->SetActive(false);
  transform()->SetParent(nullptr, true);
}

}  // namespace game
