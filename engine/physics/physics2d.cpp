/*
 * Keeps the global gravity and layer-pair settings, answers overlap queries by scanning the
 * registered colliders, and hooks the physics world into the frame loop. Gravity is only stored
 * here and reaches Box2D at the start of the next step, whereas a changed layer pair refilters
 * existing fixtures at once. Queries use the colliders' current transforms and ignore both the
 * layer-pair table and the category bits.
 */
#include "engine/physics/physics2d.h"

#include <bitset>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

namespace {

constexpr Vector2 kDefaultGravity{0, -9.81f};

struct Settings {
  Vector2 gravity = kDefaultGravity;
  std::bitset<Physics2D::kLayerCount * Physics2D::kLayerCount> ignored;
};

Settings& Current() {
  static Settings s;
  return s;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

// Row-major index: the pair (1, 2) is bit 34 and (2, 1) is bit 65. Both are written together, so a
// lookup needs just one of them.
size_t Bit(int a, int b) { return static_cast<size_t>(a * Physics2D::kLayerCount + b); }

}  // namespace

Vector2 Physics2D::gravity() { return Current().gravity; }

void Physics2D::set_gravity(Vector2 value) { Current().gravity = value; }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    LogError("IgnoreLayerCollision({}, {}): layers run from 0 to {}", layerA, layerB, kLayerCount - 1);
    return;
  }
  if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
  Current().ignored.set(Bit(layerA, layerB), ignore);
  Current().ignored.set(Bit(layerB, layerA), ignore);
  PhysicsWorld::Get().Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return Current().ignored.test(Bit(layerA, layerB));
}

void Physics2D::ResetSettings() {
  // Must be noted before the assignment below clears the table.
  bool hadIgnored = Current().ignored.any();
  Current() = Settings{};
  if (hadIgnored) PhysicsWorld::Get().Refilter();
}

bool Physics2D::LayersInteract(int layerA, int layerB) { return !GetIgnoreLayerCollision(layerA, layerB); }

// The range test comes first because shifting by a negative amount, or by 32 or more, is
// undefined. Layer 3 with mask 8 gives 8 >> 3 = 1, a match.
bool Physics2D::InLayerMask(int layer, uint32_t mask) {
  // Layers outside the mask's range match every mask.
  return !ValidLayer(layer) || (mask >> layer) & 1u;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  // The first hit in list order wins; depth plays no part.
  for (Collider2D* c : PhysicsWorld::Get().colliders())
    if (InLayerMask(c->gameObject()->layer(), layerMask) && c->OverlapPoint(point)) return c;
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : PhysicsWorld::Get().colliders())
    if (InLayerMask(c->gameObject()->layer(), layerMask) && c->OverlapCircle(center, radius)) out.push_back(c);
  return out;
}

void InstallPhysics() {
  static int hook = 0;
  // AddBody and AddCollider call this every time, and a second hook would step the world twice per
  // fixed step.
  if (hook != 0) return;
  hook = Engine::AddHook(FramePhase::Physics, [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
}

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
}

}  // namespace eng
