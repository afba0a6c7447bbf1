#include "game/core/timed_hide.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"

namespace game {

namespace {
constexpr const char* kHideCall = "SetInActiveAfterTimeOnDemand.hide";
}

void SetInActiveAfterTimeOnDemand::ReadFields(eng::FieldReader& r) { r.Read("secondsToWait", secondsToWait); }

void SetInActiveAfterTimeOnDemand::StartTimer() {
  CancelInvoke(kHideCall);
  Invoke([this] { gameObject()->SetActive(false); }, secondsToWait, kHideCall);
}

}  // namespace game
