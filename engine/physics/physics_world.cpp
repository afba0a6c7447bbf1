#include "engine/physics/physics_world.h"

#include <algorithm>
#include <box2d/b2_timer.h>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/hierarchy_version.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Rebuild a fixture only when its outline moved by more than rounding noise.
constexpr float kShapeTolerance = 1e-4f;
// Box2D welds polygon points closer than half a linear slop; keep well clear of that.
constexpr float kMinBoxSide = 0.01f;
constexpr float kMinBoxArea = 1e-4f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* RigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

// A body frame: world position and rotation in radians, no scale.
struct Frame {
  Vector2 position;
  float angle;
};

Frame FrameOf(const Transform* t) {
  Vector3 p = t->position();
  return {{p.x, p.y}, t->eulerAngles().z * Mathf::Deg2Rad};
}

Vector2 IntoFrame(const Frame& f, Vector2 world) {
  float c = std::cos(f.angle), s = std::sin(f.angle);
  Vector2 d = world - f.position;
  return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

ColliderShape2D IntoFrame(const Frame& f, const ColliderShape2D& world) {
  ColliderShape2D local = world;
  for (auto& p : local.corners) p = IntoFrame(f, p);
  local.center = IntoFrame(f, world.center);
  return local;
}

bool Near(Vector2 a, Vector2 b) {
  return std::fabs(a.x - b.x) <= kShapeTolerance && std::fabs(a.y - b.y) <= kShapeTolerance;
}

bool SameShape(const ColliderShape2D& a, const ColliderShape2D& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == ColliderShape2D::Kind::Circle)
    return Near(a.center, b.center) && std::fabs(a.radius - b.radius) <= kShapeTolerance;
  for (size_t i = 0; i < a.corners.size(); ++i)
    if (!Near(a.corners[i], b.corners[i])) return false;
  return true;
}

bool Buildable(const ColliderShape2D& s) {
  auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  if (s.kind == ColliderShape2D::Kind::Circle) return finite(s.center) && std::isfinite(s.radius) && s.radius >= 0;
  for (Vector2 p : s.corners)
    if (!finite(p)) return false;
  Vector2 e1 = s.corners[1] - s.corners[0];
  Vector2 e2 = s.corners[3] - s.corners[0];
  float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
  return e1.magnitude() >= kMinBoxSide && e2.magnitude() >= kMinBoxSide && area >= kMinBoxArea;
}

// True when the two fixtures' boxes at their bodies' present poses lie further apart than the
// distance b2TestOverlap still counts as touching, so the shapes cannot overlap.
bool Apart(const b2Fixture* a, int childA, const b2Fixture* b, int childB) {
  constexpr float kMargin = 1e-3f;  // well above rounding at battlefield coordinates
  b2AABB boxA, boxB;
  a->GetShape()->ComputeAABB(&boxA, a->GetBody()->GetTransform(), childA);
  b->GetShape()->ComputeAABB(&boxB, b->GetBody()->GetTransform(), childB);
  return boxB.lowerBound.x - boxA.upperBound.x > kMargin || boxA.lowerBound.x - boxB.upperBound.x > kMargin ||
         boxB.lowerBound.y - boxA.upperBound.y > kMargin || boxA.lowerBound.y - boxB.upperBound.y > kMargin;
}

int DepthOf(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

bool PhysicsWorld::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Solid pairs never interact: only triggers report.
  if (!a->IsSensor() && !b->IsSensor()) return false;
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb || !ca->Meets(*cb)) return false;
  return Physics2D::LayersInteract(ca->gameObject()->layer(), cb->gameObject()->layer());
}

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may still unregister from static destructors at exit.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() : world_(ToB2(Physics2D::gravity())) {
  world_.SetContactFilter(&filter_);
  world_.SetAllowSleeping(false);      // a resting body must still see triggers arrive
  world_.SetContinuousPhysics(false);  // nothing solid to tunnel through
}

int PhysicsWorld::box2dFixtureCount() const {
  int n = 0;
  for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  InstallPhysics();
  auto& rt = rb->rt_;
  if (rt.registered) return;
  Transform* t = rb->transform();
  Frame f = FrameOf(t);
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToB2(f.position);
  def.angle = f.angle;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rt.body = world_.CreateBody(&def);
  rt.registered = true;
  rt.transformVersion = t->version();
  rt.pendingForce = {};
  rt.hasMovePosition = rt.hasMoveRotation = false;
  ApplyMass(rb);
  rb->ApplySettings();
  bodies_.push_back(rb);
  ++epoch_;  // colliders below may now belong to this body
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  auto& rt = rb->rt_;
  if (!rt.registered) return;
  // Box2D takes the fixtures with the body; the colliders find a new carrier at the next sync.
  for (Collider2D* c : colliders_)
    if (c->rt_.fixture && c->rt_.fixture->GetBody() == rt.body) {
      c->rt_.fixture = nullptr;
      c->rt_.owner = nullptr;
      c->rt_.dirty = true;
    }
  world_.DestroyBody(rt.body);
  rt.body = nullptr;
  rt.registered = false;
  std::erase(bodies_, rb);
  ++epoch_;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  InstallPhysics();
  auto& rt = c->rt_;
  if (rt.registered) return;
  if (rt.id == 0) rt.id = nextColliderId_++;
  rt.registered = true;
  rt.dirty = true;  // the fixture is built at the next sync
  colliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  auto& rt = c->rt_;
  if (!rt.registered) return;
  DropFixture(c);
  if (rt.staticBody) {
    world_.DestroyBody(rt.staticBody);
    rt.staticBody = nullptr;
  }
  rt.owner = nullptr;
  rt.registered = false;
  std::erase(colliders_, c);
  // The overlap has ended: enabling the collider again reports a fresh enter.
  uint64_t id = rt.id;
  std::erase_if(touching_, [id](const PairKey& k) { return k.first == id || k.second == id; });
}

void PhysicsWorld::DropFixture(Collider2D* c) {
  auto& rt = c->rt_;
  if (!rt.fixture) return;
  b2Body* body = rt.fixture->GetBody();
  body->DestroyFixture(rt.fixture);
  rt.fixture = nullptr;
  if (Rigidbody2D* rb = RigidbodyOf(body)) ApplyMass(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  if (!rb->rt_.body) return;
  b2MassData md;
  md.mass = rb->mass_;
  md.center.SetZero();
  md.I = 0;  // nothing applies torque; rotation comes from angular velocity only
  rb->rt_.body->SetMassData(&md);
}

void PhysicsWorld::Refilter() {
  for (Collider2D* c : colliders_)
    if (c->rt_.fixture) c->rt_.fixture->Refilter();
}

// ---- sync -----------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
  for (Rigidbody2D* rb : bodies_) SyncBody(rb);
  for (Collider2D* c : colliders_) SyncCollider(c);
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
  auto& rt = rb->rt_;
  Transform* t = rb->transform();
  if (t->version() == rt.transformVersion) return;
  // Teleport: the transform (or an ancestor) was moved by someone else. Velocity is kept.
  Frame f = FrameOf(t);
  rt.body->SetTransform(ToB2(f.position), f.angle);
  rt.transformVersion = t->version();
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
  auto& rt = c->rt_;
  Transform* t = c->transform();
  int layer = c->gameObject()->layer();
  if (!rt.dirty && rt.epoch == epoch_ && rt.transformVersion == t->version()) {
    if (layer != rt.layer && rt.fixture) rt.fixture->Refilter();
    rt.layer = layer;
    return;
  }

  // Carrier: the nearest simulated body up the chain, else a static body of our own. It can
  // only change when a body appears or goes or when some object changes its parent.
  Rigidbody2D* owner = rt.owner;
  if (rt.epoch != epoch_ || rt.hierarchyVersion != HierarchyVersion()) {
    owner = nullptr;
    for (GameObject* g = c->gameObject(); g && !owner; g = g->parent())
      for (Rigidbody2D* rb : g->GetComponents<Rigidbody2D>())
        if (rb->rt_.body) {
          owner = rb;
          break;
        }
  }
  Frame frame = FrameOf(owner ? owner->transform() : t);
  ColliderShape2D local = IntoFrame(frame, c->worldShape());

  bool rebuild = rt.dirty || !rt.fixture || owner != rt.owner || !SameShape(local, rt.localShape);
  b2Body* carrier = owner ? owner->rt_.body : nullptr;
  if (!owner) {
    if (!rt.staticBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(frame.position);
      def.angle = frame.angle;
      rt.staticBody = world_.CreateBody(&def);
      rebuild = true;
    } else if (FromB2(rt.staticBody->GetPosition()) != frame.position || rt.staticBody->GetAngle() != frame.angle) {
      rt.staticBody->SetTransform(ToB2(frame.position), frame.angle);
    }
    carrier = rt.staticBody;
  }

  if (rebuild) {
    DropFixture(c);
    rt.localShape = local;
    if (Buildable(local)) {
      b2PolygonShape poly;
      b2CircleShape circle;
      b2FixtureDef def;
      if (local.kind == ColliderShape2D::Kind::Circle) {
        circle.m_p = ToB2(local.center);
        circle.m_radius = local.radius;
        def.shape = &circle;
      } else {
        b2Vec2 pts[4];
        for (int i = 0; i < 4; ++i) pts[i] = ToB2(local.corners[static_cast<size_t>(i)]);
        poly.Set(pts, 4);
        poly.m_radius = 0;  // exact outline: no skin around triggers
        def.shape = &poly;
      }
      def.density = 0;
      def.friction = 0;
      def.isSensor = c->isTrigger();
      def.filter.categoryBits = c->categoryBits();
      def.filter.maskBits = c->maskBits();
      def.userData.pointer = reinterpret_cast<uintptr_t>(c);
      rt.fixture = carrier->CreateFixture(&def);
    } else if (!rt.warnedDegenerate) {
      rt.warnedDegenerate = true;
      LogWarning("{} on '{}' is too small to simulate; it takes part in nothing until it grows", c->TypeName(),
                 c->gameObject()->name());
    }
  }
  if (owner && rt.staticBody) {
    world_.DestroyBody(rt.staticBody);
    rt.staticBody = nullptr;
  }
  if (!rebuild && layer != rt.layer && rt.fixture) rt.fixture->Refilter();
  rt.owner = owner;
  rt.transformVersion = t->version();
  rt.epoch = epoch_;
  rt.hierarchyVersion = HierarchyVersion();
  rt.layer = layer;
  rt.dirty = false;
}

// ---- step -----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  world_.SetGravity(ToB2(Physics2D::gravity()));
  Sync();
  BeginStep();
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  Dispatch(CollectEnters());
}

void PhysicsWorld::BeginStep() {
  for (Rigidbody2D* rb : bodies_) {
    auto& rt = rb->rt_;
    b2Body* b = rt.body;
    // The pose the transform agrees with; anything different after the step is written back.
    rt.stepStartPosition = FromB2(b->GetPosition());
    rt.stepStartAngle = b->GetAngle();
    if (rt.hasMovePosition || rt.hasMoveRotation) {
      b2Vec2 p = rt.hasMovePosition ? ToB2(rt.movePosition) : b->GetPosition();
      float a = rt.hasMoveRotation ? rt.moveRotation * Mathf::Deg2Rad : b->GetAngle();
      b->SetTransform(p, a);
      rt.hasMovePosition = rt.hasMoveRotation = false;
    }
    if (!rb->isKinematic() && (rt.pendingForce.x != 0 || rt.pendingForce.y != 0))
      b->ApplyForceToCenter(ToB2(rt.pendingForce), true);
    rt.pendingForce = {};
    if (rb->freezeRotation_) b->SetAngularVelocity(0);
  }
}

void PhysicsWorld::WriteBack() {
  std::vector<Moved>& moved = moved_;
  moved.clear();
  for (Rigidbody2D* rb : bodies_) {
    auto& rt = rb->rt_;
    if (FromB2(rt.body->GetPosition()) != rt.stepStartPosition || rt.body->GetAngle() != rt.stepStartAngle)
      moved.push_back({DepthOf(rb->transform()), rb});
  }
  // Parents first, so a body nested under another keeps its own simulated pose. A body that did
  // not move is left alone and follows its transform (e.g. a kinematic body parented to another).
  auto shallower = [](const Moved& a, const Moved& b) { return a.depth < b.depth; };
  if (!std::is_sorted(moved.begin(), moved.end(), shallower)) std::stable_sort(moved.begin(), moved.end(), shallower);
  for (const Moved& m : moved) {
    auto& rt = m.rb->rt_;
    Transform* t = m.rb->transform();
    Vector2 p = FromB2(rt.body->GetPosition());
    if (p != rt.stepStartPosition) t->set_position({p.x, p.y, t->position().z});
    float a = rt.body->GetAngle();
    if (a != rt.stepStartAngle) {
      Vector3 e = t->eulerAngles();
      t->set_eulerAngles({e.x, e.y, a * Mathf::Rad2Deg});
    }
    rt.transformVersion = t->version();
  }
  // A collider carried by a body that moved has moved with it and nothing else (no game code
  // ran since the sync at the step's start): its shape on the body is unchanged, so the next
  // sync need not measure it again.
  if (moved.empty()) return;
  for (const Moved& m : moved) m.rb->rt_.movedInStep = true;
  for (Collider2D* c : colliders_) {
    auto& rt = c->rt_;
    if (rt.owner && rt.owner->rt_.movedInStep && rt.fixture && !rt.dirty) rt.transformVersion = c->transform()->version();
  }
  for (const Moved& m : moved) m.rb->rt_.movedInStep = false;
}

const std::vector<PhysicsWorld::Enter>& PhysicsWorld::CollectEnters() {
  std::vector<Enter>& now = overlapping_;
  now.clear();
  for (b2Contact* ct = world_.GetContactList(); ct; ct = ct->GetNext()) {
    b2Fixture* fa = ct->GetFixtureA();
    b2Fixture* fb = ct->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || !Physics2D::LayersInteract(a->gameObject()->layer(), b->gameObject()->layer())) continue;
    // Box2D refreshes contacts before integrating; test the poses the step ended with (boxes
    // that lie apart first, which settles most pairs without the exact test).
    if (Apart(fa, ct->GetChildIndexA(), fb, ct->GetChildIndexB())) continue;
    if (!b2TestOverlap(fa->GetShape(), ct->GetChildIndexA(), fb->GetShape(), ct->GetChildIndexB(),
                       fa->GetBody()->GetTransform(), fb->GetBody()->GetTransform()))
      continue;
    if (a->rt_.id > b->rt_.id) std::swap(a, b);
    now.push_back({{a->rt_.id, b->rt_.id}, a, b});
  }
  std::sort(now.begin(), now.end(), [](const Enter& x, const Enter& y) { return x.key < y.key; });
  now.erase(std::unique(now.begin(), now.end(), [](const Enter& x, const Enter& y) { return x.key == y.key; }),
            now.end());

  std::vector<Enter>& enters = enters_;
  enters.clear();
  std::vector<PairKey>& keys = keys_;
  keys.clear();
  for (const Enter& e : now) {
    keys.push_back(e.key);
    if (!std::binary_search(touching_.begin(), touching_.end(), e.key)) enters.push_back(e);
  }
  touching_.swap(keys);
  return enters;
}

namespace {

bool StillLive(const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
  return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

// OnTriggerEnter2D(other) on every component of the collider's object and, when the collider
// hangs on a body of another object, of that object too (disabled components included). Stops
// as soon as a handler destroys, deactivates or disables either collider.
void Notify(const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef) {
  if (!StillLive(selfRef, otherRef)) return;
  Collider2D* self = selfRef.get();
  std::vector<Ref<GameObject>> targets{Ref<GameObject>(self->gameObject())};
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    targets.emplace_back(rb->gameObject());
  for (const Ref<GameObject>& target : targets) {
    size_t n = target ? target->components().size() : 0;
    for (size_t i = 0; i < n; ++i) {
      GameObject* go = target.get();
      if (!go || !go->activeInHierarchy() || !StillLive(selfRef, otherRef)) return;
      if (i >= go->components().size()) break;
      Component* comp = go->components()[i].get();
      if (!comp->alive()) continue;
      World::Get().Guard(comp, "OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(otherRef.get()); });
    }
  }
}

}  // namespace

void PhysicsWorld::Dispatch(const std::vector<Enter>& enters) {
  if (enters.empty()) return;
  // Handles first: a callback may destroy or switch off what later pairs refer to.
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> pairs;
  pairs.reserve(enters.size());
  for (const Enter& e : enters) {
    // The trigger side hears first; between two triggers the older collider does.
    bool swap = !e.a->isTrigger() && e.b->isTrigger();
    pairs.emplace_back(swap ? e.b : e.a, swap ? e.a : e.b);
  }
  for (auto& [first, second] : pairs) {
    Notify(first, second);
    Notify(second, first);
  }
}

}  // namespace eng

// Box2D times every island of every step for a profile nothing here reads, with a clock call
// per phase; as each body is an island of its own, that clock was a tenth of a battle's time.
// Box2D is a shared library, so these definitions take the place of its own timer (the
// executable's symbols come first); linking a static Box2D would fail here instead of
// keeping both.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }
