/*
 * Reads and checks the scaling settings, then turns a screen size into one scale factor on
 * request. Switching the component on or off, or calling a setter, bumps the shared layout
 * generation, while ComputeScaleFactor only reads the stored values and changes nothing.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {
const EnumNames<CanvasScaler::ScaleMode> kModes{{{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                                  {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}}};
}

void CanvasScaler::ReadFields(FieldReader& r) {
  r.ReadEnum("uiScaleMode", mode_, kModes);
  r.Read("referenceResolution", referenceResolution_);
  r.Read("matchWidthOrHeight", match_);
  r.Read("scaleFactor", scaleFactor_);
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
    r.Fail("referenceResolution", "both sides must be above 0");
  if (scaleFactor_ <= 0) r.Fail("scaleFactor", "must be above 0");
}

void CanvasScaler::OnEnable() { detail::BumpLayoutGeneration(); }
void CanvasScaler::OnDisable() { detail::BumpLayoutGeneration(); }
void CanvasScaler::set_uiScaleMode(ScaleMode m) {
  mode_ = m;
  detail::BumpLayoutGeneration();
}
void CanvasScaler::set_referenceResolution(Vector2 r) {
  referenceResolution_ = r;
  detail::BumpLayoutGeneration();
}
void CanvasScaler::set_matchWidthOrHeight(float m) {
  match_ = m;
  detail::BumpLayoutGeneration();
}
void CanvasScaler::set_scaleFactor(float s) {
  scaleFactor_ = s;
  detail::BumpLayoutGeneration();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // The setters store sizes unchecked, so the sides are tested here as well: a zero side would
  // mean a division by zero or the logarithm of zero.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blend in log space so that, say, half the width and double the height balance out.
  float logW = std::log2(screen.x / referenceResolution_.x);
  float logH = std::log2(screen.y / referenceResolution_.y);
  float m = Mathf::Clamp01(match_);
  // With a reference of 800x600 and a screen of 1600x600, logW is 1 and logH is 0: match 0 gives
  // 2, match 1 gives 1, and 0.5 gives about 1.41.
  return std::pow(2.f, logW + (logH - logW) * m);
}

}  // namespace eng
