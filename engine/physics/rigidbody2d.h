#pragma once
// A 2D rigid body. Dynamic bodies integrate gravity (times gravityScale) and forces, then damp:
// per step v = (v + dt * (g * gravityScale + F / mass)) / (1 + dt * drag), x += dt * v.
// Kinematic bodies keep the velocity they are given and ignore forces, gravity and drag.
// The body exists while the component is enabled and its object active in the hierarchy; it
// is created at the transform's pose with zero velocity. Moving the transform moves the body
// at the next step (or at once for position()/rotation()); after each step the body's pose is
// written back to the transform.
// Box2D caps a step's travel at 2 units (100 units/s at the default fixed step).
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic };
enum class ForceMode2D {
  Force,    // continuous, over the next step: v += F / mass * dt
  Impulse,  // at once: v += F / mass
};

class Rigidbody2D : public Component {
 public:
  ENG_COMPONENT(Rigidbody2D)
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void set_bodyType(RigidbodyType2D value);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool value) { set_bodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  float mass() const { return mass_; }
  void set_mass(float value);
  // Linear drag; the game rewrites it every frame.
  float drag() const { return drag_; }
  void set_drag(float value);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);
  float gravityScale() const { return gravityScale_; }
  void set_gravityScale(float value);
  bool freezeRotation() const { return freezeRotation_; }
  void set_freezeRotation(bool value);

  Vector2 velocity() const;
  void set_velocity(Vector2 value);
  float speed() const { return velocity().magnitude(); }
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void set_angularVelocity(float degreesPerSecond);

  // World position and rotation (degrees). Setting them moves the body and the transform now.
  Vector2 position() const;
  void set_position(Vector2 value);
  float rotation() const;
  void set_rotation(float degrees);
  // Moves applied at the start of the next step.
  void MovePosition(Vector2 value);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  // True while the body takes part in the simulation.
  bool simulated() const { return rt_.body != nullptr; }

  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Simulation state. A copy made by Instantiate starts without any.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    b2Body* body = nullptr;
    bool registered = false;
    unsigned transformVersion = 0;  // transform version the body last agreed with
    Vector2 pendingForce;
    bool hasMovePosition = false;
    Vector2 movePosition;
    bool hasMoveRotation = false;
    float moveRotation = 0;
    Vector2 stepStartPosition;
    float stepStartAngle = 0;
    bool movedInStep = false;  // written back by the step under way
  };

  void ApplySettings();
  bool TransformMovedSinceSync() const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  Runtime rt_;
};

}  // namespace eng
