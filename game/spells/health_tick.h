#pragma once
// The floating number of a blow or a heal, on the pooled effect "HealthTick": it drifts sideways
// in the blow's direction, jumps up and falls back (heal numbers float up and slow down), and
// fades out near the end of its life. Its return to the pool is the template's.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/unit.h"

namespace eng {
class TextMesh;
}

namespace game {

class HealthTick : public eng::Component {
 public:
  ENG_COMPONENT(HealthTick)
  using DisplayType = Unit::HealthTickKind;

  eng::Ref<eng::TextMesh> text;
  std::vector<eng::Ref<eng::TextMesh>> shadowTexts;  // drawn behind the text, in their own colours
  eng::Color healingColor{0, 1, 0, 1};
  float initialUpSpeed = 6;
  float lifeTime = 0.7f;
  // The look of a big blow: up to this share larger for a blow of the unit's whole health.
  float bigHitGrowth = 0.5f;
  DisplayType displayType = DisplayType::NORMAL;
  eng::Vector3 velocity;
  float elapsed = 0;

  void ReadFields(eng::FieldReader& r) override;

  // Shows `value` at `position` (moved in front of the field) for a blow in `direction`.
  void init(int direction, eng::Vector3 position, const std::string& value, DisplayType kind, float sizeFraction);
  // The colour of a kind's number (the text's; shadows keep their own).
  eng::Color ColorOf(DisplayType kind) const;

  void Update() override;

  // The battle's damage-number hook: writes a request into the effect's HealthTick.
  static void Show(eng::GameObject* effect, const Unit::HealthTickRequest& request);
};

}  // namespace game
