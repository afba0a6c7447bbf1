#pragma once
// A fresh world per test with the physics step installed, frames of exactly one fixed step,
// and small components that drive bodies and record trigger events.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace phystest {

// Counts fixed steps. Created first, so during a step's FixedUpdates and trigger callbacks
// `steps` is the number of the step in progress (from 1).
class StepClock : public eng::Component {
 public:
  ENG_COMPONENT(StepClock)
  static inline int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct EnterRecord {
  eng::Collider2D* other;
  int step;
  eng::Vector3 position;  // of the receiving object, when the event arrived
};

class TriggerLog : public eng::Component {
 public:
  ENG_COMPONENT(TriggerLog)
  std::vector<EnterRecord> enters;
  std::function<void(eng::Collider2D*)> onEnter;
  void OnTriggerEnter2D(eng::Collider2D* other) override {
    enters.push_back({other, StepClock::steps, transform()->position()});
    if (onEnter) onEnter(other);
  }
};

// Applies a force and rewrites the drag every fixed step, as the game's units do; `schedule`
// may change either (or anything else) first.
class Driver : public eng::Component {
 public:
  ENG_COMPONENT(Driver)
  eng::Vector2 force;
  float drag = 0;
  std::function<void(int step, Driver&)> schedule;
  void FixedUpdate() override {
    auto* rb = GetComponent<eng::Rigidbody2D>();
    if (schedule) schedule(StepClock::steps, *this);
    rb->set_drag(drag);
    rb->AddForce(force);
  }
};

enum class Shape { Box, Circle };

// A box of side 2 * half or a circle of radius half.
inline eng::Collider2D* AddShape(eng::GameObject* go, Shape shape, float half, bool trigger) {
  eng::Collider2D* c;
  if (shape == Shape::Box) {
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->set_size({2 * half, 2 * half});
    c = box;
  } else {
    auto* circle = go->AddComponent<eng::CircleCollider2D>();
    circle->set_radius(half);
    c = circle;
  }
  c->set_isTrigger(trigger);
  return c;
}

inline eng::Rigidbody2D* AddBody(eng::GameObject* go, eng::RigidbodyType2D type, eng::Vector2 velocity = {},
                                 float gravityScale = 0) {
  auto* rb = go->AddComponent<eng::Rigidbody2D>();
  rb->set_bodyType(type);
  rb->set_gravityScale(gravityScale);
  rb->set_velocity(velocity);
  return rb;
}

inline eng::GameObject* Make(const char* name, eng::Vector2 position, eng::GameObject* parent = nullptr) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  if (parent) {
    go->transform()->set_localPosition(position);
  } else {
    go->transform()->set_position(position);
  }
  return go;
}

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    eng::InstallPhysics();
    eng::Engine::Reset(20240611, 1000.0);
    eng::Physics2D::ResetSettings();
    ASSERT_FLOAT_EQ(eng::Time::fixedDeltaTime(), kDt);
    StepClock::steps = 0;
    eng::GameObject::Create("Clock")->AddComponent<StepClock>();
  }

  void TearDown() override {
    eng::World::Get().Clear();
    // Nothing may outlive its component in the one Box2D world the process keeps.
    auto& pw = eng::PhysicsWorld::Get();
    EXPECT_EQ(pw.box2dBodyCount(), 0);
    EXPECT_EQ(pw.bodies().size(), 0u);
    EXPECT_EQ(pw.colliders().size(), 0u);
    EXPECT_EQ(pw.touchingPairCount(), 0u);
    eng::Physics2D::ResetSettings();
  }

  // Frames of exactly one fixed step each.
  void Step(int n = 1) {
    int expected = StepClock::steps + n;
    for (int i = 0; i < n; ++i) eng::Engine::Frame(eng::Time::fixedDeltaTime());
    ASSERT_EQ(StepClock::steps, expected);
  }
};

}  // namespace phystest
