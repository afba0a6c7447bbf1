#pragma once
// A unit of type BARRICADE that blocks the middle of the field and belongs to no side.
#include "engine/core/object.h"
#include "game/core/unit.h"

namespace eng {
class Renderer;
}

namespace game {

class Barricade : public Unit {
 public:
  ENG_COMPONENT(Barricade)

  eng::Ref<eng::Renderer> barricadeRender;

  void ReadFields(eng::FieldReader& r) override;

  // Called with no team: the barricade stands between the sides.
  void Init(Team* team) override;
  void CreateHealthBar() override;
  void Kill(bool headshot, int direction, bool bySpear) override;
  void Poison(int) override {}
  void Burn() override {}
  void Freeze() override {}
  void Slow() override {}
  void OnFrame() override;
  void OnPhysicsStep() override {}
};

}  // namespace game
