/*
 * Fades a canvas group by a fixed share of the remaining distance per frame; once fadingOut is
 * set, Update repeats the step until the object destroys itself.
 */
#include "game/shell/fade_out_in.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace game {

void FadeOutIn::ReadFields(eng::FieldReader& r) { r.Read("fadingOut", fadingOut); }

void FadeOutIn::Awake() { eng::DontDestroyOnLoad(gameObject()); }

void FadeOutIn::Update() {
  if (fadingOut) FadeOut();
}

eng::CanvasGroup* FadeOutIn::Group() {
  eng::CanvasGroup* group = GetComponentInChildren<eng::CanvasGroup>();
  // Warns once only, since a fade asks for the group every frame.
  if (!group && !warnedNoGroup_) {
    warnedNoGroup_ = true;
    eng::LogWarning("FadeOutIn on '{}': no canvas group to fade", gameObject()->name());
  }
  return group;
}

void FadeOutIn::FadeOut() {
  eng::CanvasGroup* group = Group();
  if (!group) return;
  group->set_alpha(eng::Mathf::Lerp(group->alpha(), 0, kFadeOutStep));
  // Each step keeps 98% of the alpha (1, 0.98, 0.9604), which approaches zero slowly, so a
  // threshold ends the fade: about 228 frames from full.
  if (group->alpha() < kGoneAlpha) eng::Destroy(gameObject());
}

void FadeOutIn::FadeIn() {
  eng::CanvasGroup* group = Group();
  if (!group) return;
  group->set_alpha(eng::Mathf::Lerp(group->alpha(), 1, kFadeInStep));
}

}  // namespace game
