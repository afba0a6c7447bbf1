#pragma once
// The pointer arrow level scripts aim at buttons and units. It hides itself once nobody has
// aimed it for longer than the hold time, so a script that aims it every frame with a short
// hold shows it exactly while it aims.
//
// Kept inline: the battle core's library builds only the level script's own sources from
// this folder.
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

class TutorialArrow : public eng::Component {
 public:
  ENG_COMPONENT(TutorialArrow)

  static inline TutorialArrow* instance = nullptr;

  // The point the arrow is drawn as coming from.
  eng::Ref<eng::Transform> originTransform;
  // The arrow's own placement (its rectangle's transform), taken when it starts.
  eng::Ref<eng::Transform> arrowRect;
  float lastPointTime = 0;
  float holdTime = 0;

  void ReadFields(eng::FieldReader& r) override {
    r.ReadRef("originTransform", originTransform);
    r.Read("holdTime", holdTime);
  }

  void Start() override {
    instance = this;
    if (!arrowRect) arrowRect = transform();
    // An aim that came before the first frame keeps the arrow shown.
    if (!aimed_) gameObject()->SetActive(false);
  }

  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  void FixedUpdate() override {
    if (eng::Time::time() - lastPointTime > holdTime) gameObject()->SetActive(false);
  }

  void PointAt(eng::Vector3 target, float distance, float hold) {
    aimed_ = true;
    holdTime = hold;
    gameObject()->SetActive(true);
    if (!arrowRect) arrowRect = transform();
    eng::Transform* rect = arrowRect.get();
    const eng::Vector3 origin = originTransform ? originTransform->position() : rect->position();
    float dx = target.x - origin.x;
    float dy = target.y - origin.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Aimed at its own origin the arrow has no direction: it points right.
    if (len > 1e-6f) {
      dx /= len;
      dy /= len;
    } else {
      dx = 1;
      dy = 0;
    }
    eng::Vector3 euler = rect->localEulerAngles();
    euler.z = std::atan2(dy, dx) * eng::Mathf::Rad2Deg;
    rect->set_localEulerAngles(euler);
    rect->set_position({target.x - dx * distance, target.y - dy * distance, rect->position().z});
    lastPointTime = eng::Time::time();
  }

 private:
  bool aimed_ = false;
};

}  // namespace game
