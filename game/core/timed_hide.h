#pragma once
// Hides its own object a fixed time of game time after StartTimer: an effect that must finish
// on its own once its owner lets go of it (the flame of a landed arrow). Becoming active does
// nothing by itself.
#include "engine/core/component.h"

namespace game {

class SetInActiveAfterTimeOnDemand : public eng::Component {
 public:
  ENG_COMPONENT(SetInActiveAfterTimeOnDemand)

  float secondsToWait = 1;

  void ReadFields(eng::FieldReader& r) override;
  // Starts the wait again from now; at its end the object is deactivated.
  void StartTimer();
};

}  // namespace game
