/*
 * Gives game code a body-like component whose motion lives in a Box2D body owned by the physics
 * world. Settings are kept in the component and pushed to the body on change, so they hold even
 * while no body exists; velocities exist only on the body and read as zero without one. Pose calls
 * compare transform versions to decide whether the transform or the body is current.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

const EnumNames<RigidbodyType2D> kBodyTypeNames{
    {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}}};

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

const char* ObjectName(const Component* c) { return c->gameObject() ? c->gameObject()->name().c_str() : "?"; }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally gone in OnDisable already; this covers a world torn down without hooks.
  if (rt_.registered) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(this); }

void Rigidbody2D::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

// Does nothing without a body, as the fields already hold the values. Mass is not handled here; it
// goes through PhysicsWorld::ApplyMass.
void Rigidbody2D::ApplySettings() {
  b2Body* b = rt_.body;
  if (!b) return;
  bool kinematic = isKinematic();
  b->SetGravityScale(kinematic ? 0.f : gravityScale_);
  b->SetLinearDamping(kinematic ? 0.f : drag_);
  b->SetAngularDamping(kinematic ? 0.f : angularDrag_);
  // Stops spin already under way. Unfreezing later does not bring the old spin back.
  if (freezeRotation_) b->SetAngularVelocity(0);
}

void Rigidbody2D::set_bodyType(RigidbodyType2D value) {
  if (value == bodyType_) return;
  bodyType_ = value;
  // Force gathered while dynamic must not act if the body turns dynamic again. Velocity is kept.
  if (isKinematic()) rt_.pendingForce = {};
  ApplySettings();
}

void Rigidbody2D::set_mass(float value) {
  // Written as !(value > 0) so that NaN is rejected too; mass_ must stay a positive divisor for
  // AddForce.
  if (!(value > 0) || !std::isfinite(value)) {
    LogWarning("Rigidbody2D on '{}': mass {} ignored, it must be above 0", ObjectName(this), value);
    return;
  }
  mass_ = value;
  PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::set_drag(float value) {
  // Negative, NaN and infinite values all become 0, so -2 gives no damping.
  drag_ = std::isfinite(value) && value > 0 ? value : 0.f;
  if (rt_.body) rt_.body->SetLinearDamping(isKinematic() ? 0.f : drag_);
}

void Rigidbody2D::set_angularDrag(float value) {
  angularDrag_ = std::isfinite(value) && value > 0 ? value : 0.f;
  ApplySettings();
}

void Rigidbody2D::set_gravityScale(float value) {
  gravityScale_ = value;
  ApplySettings();
}

void Rigidbody2D::set_freezeRotation(bool value) {
  freezeRotation_ = value;
  ApplySettings();
}

Vector2 Rigidbody2D::velocity() const {
  if (!rt_.body) return {};
  b2Vec2 v = rt_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::set_velocity(Vector2 value) {
  if (rt_.body) rt_.body->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const { return rt_.body ? rt_.body->GetAngularVelocity() * Mathf::Rad2Deg : 0.f; }

void Rigidbody2D::set_angularVelocity(float degreesPerSecond) {
  // Box2D works in radians per second. While rotation is frozen the request is dropped, not stored
  // for later.
  if (rt_.body && !freezeRotation_) rt_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

bool Rigidbody2D::TransformMovedSinceSync() const { return transform()->version() != rt_.transformVersion; }

Vector2 Rigidbody2D::position() const {
  // A transform changed since the last agreement wins over the body, so a teleport is visible here
  // before the next sync.
  if (!rt_.body || TransformMovedSinceSync()) return transform()->position();
  b2Vec2 p = rt_.body->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::set_position(Vector2 value) {
  Transform* t = transform();
  // A 2D move keeps the transform's z.
  t->set_position({value.x, value.y, t->position().z});
  if (!rt_.body) return;
  rt_.body->SetTransform(ToB2(value), t->eulerAngles().z * Mathf::Deg2Rad);
  // Setting the transform made it look moved; recording its version marks both sides as agreeing
  // again, so later reads use the body.
  rt_.transformVersion = t->version();
}

float Rigidbody2D::rotation() const {
  if (!rt_.body || TransformMovedSinceSync()) return transform()->eulerAngles().z;
  // Box2D does not wrap angles, so a body that has turned one and a half times reads 540.
  return rt_.body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::set_rotation(float degrees) {
  Transform* t = transform();
  Vector3 e = t->eulerAngles();
  t->set_eulerAngles({e.x, e.y, degrees});
  if (!rt_.body) return;
  Vector3 p = t->position();
  rt_.body->SetTransform({p.x, p.y}, degrees * Mathf::Deg2Rad);
  rt_.transformVersion = t->version();
}

void Rigidbody2D::MovePosition(Vector2 value) {
  if (!rt_.body) {
    set_position(value);
    return;
  }
  // Only one target is held, so a second call before the step replaces the first.
  rt_.hasMovePosition = true;
  rt_.movePosition = value;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!rt_.body) {
    set_rotation(degrees);
    return;
  }
  rt_.hasMoveRotation = true;
  rt_.moveRotation = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!rt_.body || isKinematic()) return;
  if (mode == ForceMode2D::Impulse) {
    // Impulse 10 on mass 2 adds 5 to the velocity at once, whereas Force mode sums up in
    // pendingForce.
    set_velocity(velocity() + force / mass_);
    return;
  }
  rt_.pendingForce += force;
}

void Rigidbody2D::ReadFields(FieldReader& r) {
  r.ReadEnum("bodyType", bodyType_, kBodyTypeNames);
  // Read after bodyType, so when both fields are present isKinematic decides.
  if (r.Has("isKinematic")) {
    bool k = false;
    r.Read("isKinematic", k);
    bodyType_ = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  }
  // Read into a local so that a bad value never reaches mass_, and the message can show both
  // numbers.
  float m = mass_;
  r.Read("mass", m);
  if (m > 0 && std::isfinite(m)) {
    mass_ = m;
  } else {
    LogError("{}: {}: mass {} must be above 0; keeping {}", r.file(), r.Where("mass"), m, mass_);
  }
  r.Read("drag", drag_);
  r.Read("angularDrag", angularDrag_);
  for (auto [name, field] : {std::pair{"drag", &drag_}, std::pair{"angularDrag", &angularDrag_}}) {
    // NaN compares false with < 0, hence the separate isfinite test.
    if (*field < 0 || !std::isfinite(*field)) {
      LogError("{}: {}: {} must not be negative; using 0", r.file(), r.Where(name), *field);
      *field = 0;
    }
  }
  r.Read("gravityScale", gravityScale_);
  r.Read("freezeRotation", freezeRotation_);
  PhysicsWorld::Get().ApplyMass(this);
  ApplySettings();
}

}  // namespace eng
