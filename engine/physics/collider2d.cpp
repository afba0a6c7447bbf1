/*
 * Registers colliders with the physics world while they are enabled and answers geometric queries
 * straight from worldShape(), without going through the simulation. Setters and ReadFields only
 * raise a dirty flag; PhysicsWorld::SyncCollider picks it up at the next step and replaces the
 * fixture. Trigger events therefore lag behind a change, while the queries here see it at once.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
  // Either winding (a mirrored box runs clockwise).
  bool anyNeg = false, anyPos = false;
  for (size_t i = 0; i < 4; ++i) {
    // The sign tells on which side of edge i the point lies. Zero sets neither flag, so a point
    // exactly on an edge counts as inside.
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyNeg = anyNeg || c < 0;
    anyPos = anyPos || c > 0;
  }
  return !(anyNeg && anyPos);
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Clamping keeps the nearest point on the segment: for a (0, 0), b (4, 0) and p (6, 0), t is 24
  // / 16 = 1.5, clamped to 1, and the distance is 2. A zero-length segment takes t = 0 to avoid
  // dividing by zero.
  float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.f;
  return Vector2::Distance(p, a + ab * t);
}

}  // namespace

Collider2D::~Collider2D() {
  // The world lists colliders by raw pointer, so one that is still registered must leave before
  // its memory goes.
  if (rt_.registered) PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider2D::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }

void Collider2D::set_isTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  rt_.dirty = true;
}

void Collider2D::set_offset(Vector2 value) {
  offset_ = value;
  rt_.dirty = true;
}

void Collider2D::set_categoryBits(uint16_t value) {
  if (value == categoryBits_) return;
  categoryBits_ = value;
  // The fixture holds its own copy of the bits, taken when it is built, so a change needs a
  // rebuild.
  rt_.dirty = true;
}

void Collider2D::set_maskBits(uint16_t value) {
  if (value == maskBits_) return;
  maskBits_ = value;
  rt_.dirty = true;
}

Bounds Collider2D::bounds() const {
  ColliderShape2D s = worldShape();
  float z = transform()->position().z;
  Bounds b;
  if (s.kind == ColliderShape2D::Kind::Circle) {
    b = Bounds({s.center.x, s.center.y, z}, {2 * s.radius, 2 * s.radius, 0});
  } else {
    Vector2 mn = s.corners[0], mx = s.corners[0];
    for (Vector2 p : s.corners) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    b.SetMinMax({mn.x, mn.y, z}, {mx.x, mx.y, z});
  }
  return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  ColliderShape2D s = worldShape();
  if (s.kind == ColliderShape2D::Kind::Circle) return Vector2::Distance(point, s.center) <= s.radius;
  return InsideQuad(s.corners, point);
}

bool Collider2D::OverlapCircle(Vector2 center, float radius) const {
  ColliderShape2D s = worldShape();
  if (s.kind == ColliderShape2D::Kind::Circle) return Vector2::Distance(center, s.center) <= s.radius + radius;
  // Catches a small circle deep inside the box, which no edge comes near enough to touch.
  if (InsideQuad(s.corners, center)) return true;
  for (size_t i = 0; i < 4; ++i)
    if (DistanceToSegment(center, s.corners[i], s.corners[(i + 1) % 4]) <= radius) return true;
  return false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Walks the parents on each call instead of using rt_.owner, which is only as fresh as the last
  // sync.
  for (GameObject* g = gameObject(); g; g = g->parent())
    for (Rigidbody2D* rb : g->GetComponents<Rigidbody2D>())
      if (rb->enabled()) return rb;
  return nullptr;
}

namespace {

void ReadBits(FieldReader& r, const char* name, uint16_t& out) {
  if (!r.Has(name)) return;
  // Read as an int so that 65536 reaches the range check as itself instead of wrapping to 0.
  int value = out;
  r.Read(name, value);
  if (value < 0 || value > 0xffff) r.Fail(name, "expected 16 bits, a number from 0 to 65535");
  out = static_cast<uint16_t>(value);
}

}  // namespace

void Collider2D::ReadFields(FieldReader& r) {
  r.Read("isTrigger", isTrigger_);
  r.Read("offset", offset_);
  ReadBits(r, "categoryBits", categoryBits_);
  ReadBits(r, "maskBits", maskBits_);
  rt_.dirty = true;
}

}  // namespace eng
