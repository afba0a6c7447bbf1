/*
 * Keeps one named delayed call per component that deactivates its object; a StartTimer message
 * starts it just as a direct call does, and other messages are reported as unhandled.
 */
#include "game/core/timed_hide.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"

namespace game {

namespace {
constexpr const char* kHideCall = "SetInActiveAfterTimeOnDemand.hide";
}

void SetInActiveAfterTimeOnDemand::ReadFields(eng::FieldReader& r) { r.Read("secondsToWait", secondsToWait); }

void SetInActiveAfterTimeOnDemand::StartTimer() {
  // Without this, a second start would leave the earlier call pending and hide the object too
  // soon.
  CancelInvoke(kHideCall);
  Invoke([this] { gameObject()->SetActive(false); }, secondsToWait, kHideCall);
}

bool SetInActiveAfterTimeOnDemand::HandleMessage(std::string_view method, const std::string&) {
  if (method != "StartTimer") return false;
  StartTimer();
  return true;
}

}  // namespace game
