/*
 * Picks a minion's drag by state, the first match winning: falling, stunned, then the time since
 * its last run.
 */
#include "game/units/minion.h"

#include "engine/anim/track_entry.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void Minion::UpdateDrag() {
  const float sinceRun = eng::Time::time() - lastRunTime;
  float drag;
  if (IsFalling()) {
    eng::TrackEntry* body = CurrentEntry(0);
    // No drag early in the fall, so the push carries; later 4 brakes it.
    drag = body && body->animationTime() < 0.8f ? 0.f : 4.f;
  } else if (IsStunned()) {
    drag = runningDrag;
  } else if (sinceRun >= 0.1f) {
    drag = sinceRun > 1 ? staticDrag : stoppingDrag;
  } else {
    drag = runningDrag;
  }
  SetDrag(drag);
}

}  // namespace game
