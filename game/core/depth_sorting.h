#pragma once
// Depth ordering for scenery on the battlefield: objects lower on the screen draw in front.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

// Keeps its object's depth at the y of a target (its own object when none is set), every frame.
class CorrectDepth : public eng::Component {
 public:
  ENG_COMPONENT(CorrectDepth)

  eng::Ref<eng::GameObject> target;

  void ReadFields(eng::FieldReader& r) override;
  void Update() override;
};

// Once, at start: the first renderer among its children goes on the "Stage" layer and the object
// takes the depth of its own y.
class SortingOrder : public eng::Component {
 public:
  ENG_COMPONENT(SortingOrder)

  void Start() override;
};

}  // namespace game
