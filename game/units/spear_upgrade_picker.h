#pragma once
// The look of a thrown spear: one of the spear models under the projectile shows, the others
// are hidden.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class SpearUpgradePicker : public eng::Component {
 public:
  ENG_COMPONENT(SpearUpgradePicker)

  std::vector<eng::Ref<eng::GameObject>> spears;  // the spear models, one per look

  void ReadFields(eng::FieldReader& r) override;

  // Shows the model at the index and hides every other. An index the list does not reach is
  // a data fault: logged once per picker, and the models stay as they are.
  void SetSpear(int index);

 private:
  bool reportedShortList_ = false;
};

}  // namespace game
