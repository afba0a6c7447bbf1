#pragma once
// The Box2D world behind Rigidbody2D and the colliders; internal to the physics module (game
// code uses rigidbody2d.h, the collider headers and physics2d.h).
//
// Every Rigidbody2D is a Box2D dynamic body (kinematic ones get no gravity, damping or forces),
// so triggers report between any two bodies, kinematic ones included. A collider without a
// Rigidbody2D gets a static Box2D body of its own. Only pairs with a sensor in them whose
// category and mask bits meet get Box2D contacts at all; whether such a pair overlaps is tested after the step's integration.
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  // One physics step: sync, integrate, write poses back, dispatch trigger enters.
  void Step(float dt);
  // Pushes teleported transforms, changed shapes and newly enabled colliders into Box2D.
  void Sync();

  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  // Re-evaluates every fixture against the layer filter.
  void Refilter();
  // Box2D mass data from the component (Box2D resets it whenever a fixture goes).
  void ApplyMass(Rigidbody2D* rb);

  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
  int box2dBodyCount() const { return world_.GetBodyCount(); }
  int box2dFixtureCount() const;
  size_t touchingPairCount() const { return touching_.size(); }
  // Pairs Box2D keeps a contact for (overlapping or only close).
  int box2dContactCount() const { return world_.GetContactCount(); }

 private:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;

  struct LayerFilter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;  // collider ids, lower first
  struct Enter {
    PairKey key;
    Collider2D* a;
    Collider2D* b;
  };
  struct Moved {
    int depth;
    Rigidbody2D* rb;
  };

  void SyncBody(Rigidbody2D* rb);
  void SyncCollider(Collider2D* c);
  void DropFixture(Collider2D* c);
  void BeginStep();
  void WriteBack();
  // Pairs that began to overlap in the last step, in key order.
  const std::vector<Enter>& CollectEnters();
  void Dispatch(const std::vector<Enter>& enters);

  b2World world_;
  LayerFilter filter_;
  std::vector<Rigidbody2D*> bodies_;    // registration order
  std::vector<Collider2D*> colliders_;  // registration order
  std::vector<PairKey> touching_;       // sorted; overlapping at the end of the last step
  unsigned epoch_ = 1;                  // bumped when a body appears or goes
  // Scratch lists of a step, kept so that a step allocates nothing once they have grown.
  std::vector<Moved> moved_;
  std::vector<Enter> overlapping_;
  std::vector<Enter> enters_;
  std::vector<PairKey> keys_;
  uint64_t nextColliderId_ = 1;
};

}  // namespace eng
