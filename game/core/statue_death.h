#pragma once
// The crumbling effect of a destroyed statue; the statue is parented under statueParent.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Transform;
}

namespace game {

class StatueDeath : public eng::Component {
 public:
  ENG_COMPONENT(StatueDeath)
  eng::Ref<eng::Transform> statueParent;

  void ReadFields(eng::FieldReader& r) override;
};

}  // namespace game
