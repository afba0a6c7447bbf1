#pragma once
// Position, rotation (euler degrees, z is the one the 2D world uses) and scale of an
// object relative to its parent. A negative x scale mirrors the object and its children.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;

// 2D affine map with a separate depth: p' = M * p + t, z' = z + tz.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // column-major: [a c; b d]
  float tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  float determinant() const { return a * d - b * c; }
};

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // Direct or nested child by a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p);
  Vector3 localEulerAngles() const { return localEuler_; }
  void set_localEulerAngles(Vector3 e);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s);

  Vector3 position() const;
  void set_position(Vector3 p);
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 e);
  float rotationZ() const { return eulerAngles().z; }
  // Product of the scales up the chain (sign of x kept), as far as a 2D affine allows.
  Vector3 lossyScale() const;
  Vector3 right() const;
  Vector3 up() const;
  void Translate(Vector3 delta) { set_position(position() + delta); }
  void Rotate(float degreesZ) { set_localEulerAngles(localEuler_ + Vector3{0, 0, degreesZ}); }

  Affine2D localToWorld() const;
  Affine2D worldToLocal() const { return localToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorld().Apply(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocal().Apply(p); }

  // Bumped on every change of this transform or an ancestor; lets the physics layer notice
  // teleports.
  unsigned version() const { return version_; }

  // A watched transform reports each change made to it directly (not one that only moves it
  // with an ancestor) to the one watcher; the UI lays out only the rectangles that changed.
  using ChangeWatcher = void (*)(Transform*);
  static void set_changeWatcher(ChangeWatcher watcher);
  void set_watched(bool watched) { watched_ = watched; }

 private:
  friend class GameObject;
  friend class World;
  Affine2D LocalMatrix() const;
  // A direct change: marks this and everything below as moved, and tells the watcher.
  void Touch();
  void MarkMoved();
  // Forgets the cached world map here and below (the parent link changed without a Touch).
  void ForgetWorld();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_{1, 1, 1};
  unsigned version_ = 0;
  bool watched_ = false;
  // localToWorld as last computed; every change of this transform or an ancestor drops it.
  mutable Affine2D world_;
  mutable bool worldKnown_ = false;
};

}  // namespace eng
