/*
 * Works out world placement from local position, rotation and scale by walking the parent links,
 * and keeps those links consistent. Setters write local values and end in Touch, which drops the
 * cached world map of the whole subtree; localToWorld rebuilds it on the next read. World setters
 * convert through the parent as it is at that moment. SetParent edits both sides of the link and
 * can recompute the local values so that the object stays in place.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/hierarchy_version.h"

namespace eng {

namespace {
unsigned g_hierarchyVersion = 1;
}  // namespace

unsigned HierarchyVersion() { return g_hierarchyVersion; }

// The result applies `o` first and this map second, which is why localToWorld puts the parent on
// the left.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2D Affine2D::Inverse() const {
  Affine2D r;
  float det = determinant();
  // A scale of 0 on one axis makes the determinant 0; the tiny value keeps the divisions below
  // defined.
  if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

Affine2D Transform::LocalMatrix() const {
  float rad = localEuler_.z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine2D m;
  // Scale acts before rotation: z 90 with scale (2, 1) sends the local point (1, 0) to (0, 2).
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.tz = localPosition_.z;
  return m;
}

Affine2D Transform::localToWorld() const {
  if (worldKnown_) return world_;
  Affine2D m = LocalMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  world_ = m;
  worldKnown_ = true;
  return m;
}

namespace {
Transform::ChangeWatcher g_changeWatcher = nullptr;
}  // namespace

void Transform::set_changeWatcher(ChangeWatcher watcher) { g_changeWatcher = watcher; }

void Transform::Touch() {
  MarkMoved();
  if (watched_ && g_changeWatcher) g_changeWatcher(this);
}

void Transform::MarkMoved() {
  ++version_;
  worldKnown_ = false;
  // Recurses into MarkMoved and not Touch, so moving an ancestor does not report each descendant
  // to the watcher.
  for (Transform* c : children_) c->MarkMoved();
}

void Transform::ForgetWorld() {
  worldKnown_ = false;
  for (Transform* c : children_) c->ForgetWorld();
}

void Transform::set_localPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::set_localEulerAngles(Vector3 e) {
  localEuler_ = e;
  Touch();
}
void Transform::set_localScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->localToWorld().Apply(localPosition_);
}

void Transform::set_position(Vector3 p) {
  localPosition_ = parent_ ? parent_->worldToLocal().Apply(p) : p;
  Touch();
}

Vector3 Transform::eulerAngles() const {
  float z = localEuler_.z;
  for (const Transform* p = parent_; p; p = p->parent_) {
    // A single negative scale reverses the sense of rotation: a child at 10 under a mirrored
    // parent at 30 ends at 30 - 10 = 20.
    bool mirrored = (p->localScale_.x < 0) != (p->localScale_.y < 0);
    z = mirrored ? p->localEuler_.z - z : p->localEuler_.z + z;
  }
  return {localEuler_.x, localEuler_.y, z};
}

void Transform::set_eulerAngles(Vector3 e) {
  float parentZ = parent_ ? parent_->eulerAngles().z : 0.f;
  bool mirrored = parent_ && parent_->localToWorld().determinant() < 0;
  // The reverse of eulerAngles: a world angle of 20 under that mirrored parent at 30 gives 30 - 20
  // = 10.
  localEuler_ = {e.x, e.y, mirrored ? parentZ - e.z : e.z - parentZ};
  Touch();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vector3 Transform::right() const {
  Vector2 v = localToWorld().ApplyVector({1, 0}).normalized();
  return {v.x, v.y, 0};
}

Vector3 Transform::up() const {
  Vector2 v = localToWorld().ApplyVector({0, 1}).normalized();
  return {v.x, v.y, 0};
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // For "Arm/Hand" the first part ends at 3 and start becomes 4. The first child with a matching
  // name is taken, with no return to a later sibling of the same name.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // Removed first, so the index counts the list without this child: A moved to 2 in [A, B, C, D]
  // gives [B, C, A, D].
  v.erase(std::find(v.begin(), v.end(), this));
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also holds for the object itself, so this refuses both itself and its descendants,
  // before anything has changed.
  if (parent && parent->IsChildOf(this)) throw std::logic_error("SetParent would make a cycle: " + owner_->name());
  // Read while the old parent is still linked, since all three walk up the chain.
  Vector3 worldPos = position();
  Vector3 worldEuler = eulerAngles();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
  }
  parent_ = parent;
  ++g_hierarchyVersion;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // A parent scale near 0 cannot be divided out, so the world scale is kept; otherwise 6 under a
    // parent of 2 gives 3.
    auto safe = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
    set_eulerAngles(worldEuler);
    set_position(worldPos);
  }
  Touch();
  owner_->OnParentChanged();
}

}  // namespace eng
