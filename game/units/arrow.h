#pragma once
// The one projectile of the battle: arrows, spears and whatever else is thrown or shot. A
// launcher takes a pooled effect carrying it, calls Prepare, places it and calls Init with a
// direction and a power; the projectile then flies under gravity on its body, points along its
// velocity, strikes the first enemy in its lane whose hit box it enters, sticks in it or in the
// ground and goes back to the pool by itself.
//
// The battlefield is seen from the side with depth drawn as y: a unit's y is its lane. The
// projectile keeps its launcher's lane in launchY; it hits only units standing near that lane
// and it lands when its height falls below it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace game {

class Team;
class Unit;

class Arrow : public eng::Component {
 public:
  ENG_COMPONENT(Arrow)

  // Lane tolerance in y: any enemy, and the shooter's AI target.
  static constexpr float LANE_TOLERANCE = 0.4f;
  static constexpr float TARGET_LANE_TOLERANCE = 1.0f;
  // A hit entering the top 45 % of a hit box is a head hit.
  static constexpr float HEAD_FRACTION = 0.45f;
  // How long a landed projectile stays: on the ground or in a statue, and in any other unit.
  static constexpr float GROUND_STICK_TIME = 6;
  static constexpr float UNIT_STICK_TIME = 0.3f;
  // Where the impact effect of a flaming projectile shows, ahead of its position.
  static constexpr float IMPACT_OFFSET = 0.3f;

  // ---- fields -------------------------------------------------------------------------------
  float launchY = 0;  // the launcher's lane, set before Init
  eng::Ref<eng::Rigidbody2D> body;
  float damage = 0;
  eng::Ref<Team> team;  // the launcher's side
  bool landed = false;
  eng::Ref<Unit> shooter;
  float projectileSpeed = 15;  // speed at power 1
  bool hasEffect = false;      // a flame rides on the projectile
  eng::Ref<eng::GameObject> ArrowEffect;
  eng::Vector3 baseScale{0, 0, 0};  // local scale at the first Init
  bool doesStickIn = true;
  bool causesHeadShotAnimation = true;
  int poisonAmount = 0;
  bool hasReducedDamageToStatue = false;
  float statueDamageFactor = 0.3f;
  // The launcher already raised `damage` for the selected unit that shot it, so the damage
  // step does not raise it a second time.
  bool selectedBonusApplied = false;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // ---- launching ----------------------------------------------------------------------------
  // What every launcher sets first: damage, side and lane. It also clears the flame and the
  // selected-unit mark an earlier life may have left.
  void Prepare(float damage, Team* team, float launchY);
  // Puts a pooled flame effect on the projectile: it rides along, emitting, until the
  // projectile lands.
  void AttachFlame(eng::GameObject* flame);
  // Launch: velocity = normalised direction x power x projectileSpeed.
  void Init(eng::Vector2 direction, float power, Unit* shooter);

  // ---- ending -------------------------------------------------------------------------------
  // Back to the pool: deactivated, detached from any parent, its pending timed calls cancelled.
  void SetInActive();
  // Stops the projectile; stuckTo is the unit object it sticks in, or none for the ground.
  void Land(eng::Transform* stuckTo, Unit* unitHit, bool stick);
  // Turns the body to the direction of flight.
  void AlignToVelocity();

 private:
  // Leaves a riding flame behind where the projectile landed, to fade out by itself.
  void DropFlame();
};

}  // namespace game
