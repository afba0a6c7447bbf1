#pragma once
// Hides its own object a fixed time of game time after StartTimer: an effect that must finish
// on its own once its owner lets go of it (the flame of a landed arrow). Becoming active does
// nothing by itself. SetInActiveAfterTime starts the wait each time its object is shown (a
// panel that hides itself); showing it again restarts the full wait. Paused time does not count.
#include "engine/core/component.h"

namespace game {

class SetInActiveAfterTimeOnDemand : public eng::Component {
 public:
  ENG_COMPONENT(SetInActiveAfterTimeOnDemand)

  float secondsToWait = 1;

  void ReadFields(eng::FieldReader& r) override;
  // Starts the wait again from now; at its end the object is deactivated.
  void StartTimer();
  // Binding: StartTimer.
  bool HandleMessage(std::string_view method, const std::string& arg) override;
};

class SetInActiveAfterTime : public SetInActiveAfterTimeOnDemand {
 public:
  ENG_COMPONENT(SetInActiveAfterTime)
  void OnEnable() override { StartTimer(); }
};

}  // namespace game
