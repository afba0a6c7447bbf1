#pragma once
// Global 2D physics settings and queries, and the module's installation.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  static Vector2 gravity();
  static void set_gravity(Vector2 value);

  // Colliders on two ignored layers never report each other. Every pair interacts by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Back to the defaults: gravity (0, -9.81), every layer pair interacting.
  static void ResetSettings();

  // Enabled colliders (triggers included) touching the point / circle, in creation order.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = kAllLayers);

  static bool LayersInteract(int layerA, int layerB);
  static bool InLayerMask(int layer, uint32_t mask);
};

// Runs the physics step inside each fixed step, after every FixedUpdate. Idempotent.
void InstallPhysics();
// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D for the data files.
void RegisterPhysicsComponents();

}  // namespace eng
