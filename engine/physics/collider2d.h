#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its own object or
// an ancestor and moves with that body; without one it is static and follows its transform.
// Solid colliders never push each other: only a pair with a trigger in it interacts, and it
// reports OnTriggerEnter2D once when the overlap begins. Category and mask bits narrow that
// further: two colliders meet only when each one's category is in the other's mask, so a
// crowd whose members never need each other costs nothing per pair.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class PhysicsWorld;

// A collider's outline in world space: a box becomes a convex quadrilateral once the object's
// rotation, scale and mirroring are applied; a circle stays a circle (radius times the larger
// absolute scale).
struct ColliderShape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  std::array<Vector2, 4> corners{};  // box only, in order around the outline
  Vector2 center;                    // circle only
  float radius = 0;                  // circle only
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 value);
  // The groups this collider belongs to, and the groups it meets (16 bits each).
  static constexpr uint16_t kDefaultCategory = 0x0001;
  static constexpr uint16_t kAllCategories = 0xffff;
  uint16_t categoryBits() const { return categoryBits_; }
  void set_categoryBits(uint16_t value);
  uint16_t maskBits() const { return maskBits_; }
  void set_maskBits(uint16_t value);
  bool Meets(const Collider2D& other) const {
    return (categoryBits_ & other.maskBits_) != 0 && (other.categoryBits_ & maskBits_) != 0;
  }

  virtual ColliderShape2D worldShape() const = 0;
  // Axis-aligned world box of the outline; z is the object's depth.
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const;
  bool OverlapCircle(Vector2 center, float radius) const;
  // The nearest enabled Rigidbody2D on this object or an ancestor; null for a static collider.
  Rigidbody2D* attachedRigidbody() const;

  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  // Subclasses call this when their size changes, so the simulation rebuilds the shape.
  void ShapeChanged() { rt_.dirty = true; }

 private:
  friend class PhysicsWorld;
  // Simulation state. A copy made by Instantiate starts without any.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    uint64_t id = 0;  // stable order of trigger events
    bool registered = false;
    b2Fixture* fixture = nullptr;
    b2Body* staticBody = nullptr;  // own body while no Rigidbody2D carries the collider
    Rigidbody2D* owner = nullptr;  // the body the fixture hangs on
    ColliderShape2D localShape;    // outline in the owner's frame, as last built
    unsigned transformVersion = 0;
    unsigned epoch = 0;
    unsigned hierarchyVersion = 0;  // of the world when the owner was looked up
    int layer = 0;
    bool dirty = true;
    bool warnedDegenerate = false;
  };

  bool isTrigger_ = false;
  Vector2 offset_;
  uint16_t categoryBits_ = kDefaultCategory;
  uint16_t maskBits_ = kAllCategories;
  Runtime rt_;
};

}  // namespace eng
