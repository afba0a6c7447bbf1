#pragma once
// A full-screen fader that survives scene changes: fades the first canvas group on its object
// or below it. Steps are per frame, not per second. Found by the tag "Fade".
#include "engine/core/component.h"

namespace eng {
class CanvasGroup;
}  // namespace eng

namespace game {

class FadeOutIn : public eng::Component {
 public:
  ENG_COMPONENT(FadeOutIn)

  static constexpr float kFadeOutStep = 0.02f;
  static constexpr float kFadeInStep = 0.03f;
  // A fade-out ends (and the fader goes) below this alpha.
  static constexpr float kGoneAlpha = 0.01f;

  bool fadingOut = false;

  void ReadFields(eng::FieldReader& r) override;
  void Awake() override;
  void Update() override;

  void StartFadeOut() { fadingOut = true; }
  // One step toward transparent; destroys the fader once it is nearly invisible.
  void FadeOut();
  // One step toward opaque.
  void FadeIn();

 private:
  eng::CanvasGroup* Group();
  bool warnedNoGroup_ = false;
};

}  // namespace game
