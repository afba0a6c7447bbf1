/*
 * Combines group settings by walking from an object up through its parents, and counts flag
 * changes so that callers can tell when a kept result is stale. Alpha is left out of that count,
 * as it is multiplied afresh on each query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_lookup.h"

namespace eng {

namespace {
unsigned g_flagsGeneration = 1;
}  // namespace

void CanvasGroup::ReadFields(FieldReader& r) {
  r.Read("alpha", alpha_);
  alpha_ = Mathf::Clamp01(alpha_);
  r.Read("interactable", interactable_);
  r.Read("blocksRaycasts", blocksRaycasts_);
  r.Read("ignoreParentGroups", ignoreParentGroups_);
  ++g_flagsGeneration;
}

void CanvasGroup::set_alpha(float a) { alpha_ = Mathf::Clamp01(a); }

unsigned CanvasGroup::flagsGeneration() { return g_flagsGeneration; }

void CanvasGroup::set_interactable(bool v) {
  // Setting the same value again leaves the count alone, so kept results stay valid.
  if (interactable_ != v) ++g_flagsGeneration;
  interactable_ = v;
}

void CanvasGroup::set_blocksRaycasts(bool v) {
  if (blocksRaycasts_ != v) ++g_flagsGeneration;
  blocksRaycasts_ = v;
}

void CanvasGroup::set_ignoreParentGroups(bool v) {
  if (ignoreParentGroups_ != v) ++g_flagsGeneration;
  ignoreParentGroups_ = v;
}

void CanvasGroup::OnEnable() { ++g_flagsGeneration; }
void CanvasGroup::OnDisable() { ++g_flagsGeneration; }

namespace {
// Visits enabled groups from the object upwards; fn returns false to end the walk.
template <class F>
void ForEachGroup(const GameObject* go, F&& fn) {
  for (const GameObject* g = go; g; g = g->parent()) {
    bool stop = false, done = false;
    detail::ForEachExact<CanvasGroup>(g, [&](CanvasGroup* cg) {
      if (done || !cg->enabled()) return;
      if (!fn(cg)) done = true;
      // Stops the climb to the parents, but other groups on this same object are still visited.
      stop = stop || cg->ignoreParentGroups();
    });
    if (stop || done) return;
  }
}
}  // namespace

// Two nested groups at 0.5 give 0.25; without groups the result is 1.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1;
  ForEachGroup(go, [&](CanvasGroup* cg) {
    a *= cg->alpha();
    return true;
  });
  return a;
}

// The first group that refuses decides, and the walk ends there.
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](CanvasGroup* cg) {
    ok = cg->interactable();
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](CanvasGroup* cg) {
    ok = cg->blocksRaycasts();
    return ok;
  });
  return ok;
}

}  // namespace eng
