#pragma once
// The HUD's cue to where the enemy is: while the nearest enemy (the enemy unit furthest
// forward, its statue once nothing stands ahead of it) is off screen, a marker at the matching screen edge
// points at it. The battle starts with the camera on the player's own side, so the marker
// shows the way from the first frame; it hides while that enemy is in view and once the
// battle is decided.
#include "engine/core/component.h"
#include "engine/core/field_reader.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace game {

class Unit;

class EnemyPointer : public eng::Component {
 public:
  ENG_COMPONENT(EnemyPointer)

  // The markers at the right and at the left screen edge (editor).
  eng::Ref<eng::GameObject> right, left;

  void ReadFields(eng::FieldReader& r) override;
  // After the frame's camera moves.
  void LateUpdate() override;

  // The enemy the marker leads to, or none.
  static Unit* Target();
};

}  // namespace game
