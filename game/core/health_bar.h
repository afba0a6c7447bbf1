#pragma once
// The bar that floats over a unit, statue or barricade: a fill for the health fraction in the
// side's colour and one status icon (slowed, burning or poisoned).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Image;
}

namespace game {

class Unit;

class HealthBar : public eng::Component {
 public:
  ENG_COMPONENT(HealthBar)

  eng::Ref<eng::Image> bar;
  eng::Color goodColor{0.2f, 0.8f, 0.2f, 1};
  eng::Color badColor{0.85f, 0.15f, 0.15f, 1};
  eng::Ref<eng::Image> statusIndicator;
  std::string poison, slow, burn;  // sprite names of the status icons

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;

  // Moves the fill the fraction `rate` (clamped to 0..1) of the way towards target.
  void SetBarAmount(float target, float rate);
  // One icon, first match wins: slowed, burning, poisoned; otherwise none.
  void UpdateStatus(const Unit* unit);

  void Show();
  void Hide();
  bool IsShown() const;
  void SetColor(eng::Color c);
  // The fill at once, ending any move under way.
  void SetFill(float amount);
  // The fill moved linearly to target over duration seconds of game time.
  void MoveFillTo(float target, float duration);
  float Fill() const;
  // The fill a move under way ends at (the current fill when none is).
  float FillTarget() const;

 private:
  struct FillMove {
    bool active = false;
    float from = 0, to = 0, elapsed = 0, duration = 0;
  } move_;
};

}  // namespace game
