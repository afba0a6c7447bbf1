#pragma once
// Chooses the scale factor of the canvas on its object: a constant one, or one that keeps a
// reference resolution's layout on any screen (matching width, height or a blend of both).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class CanvasScaler final : public Component {
 public:
  ENG_COMPONENT(CanvasScaler)
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  ScaleMode uiScaleMode() const { return mode_; }
  void set_uiScaleMode(ScaleMode m);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vector2 r);
  // 0 matches the width, 1 the height, between the two blends logarithmically.
  float matchWidthOrHeight() const { return match_; }
  void set_matchWidthOrHeight(float m);
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float s);

  // The scale factor for a screen of this size.
  float ComputeScaleFactor(Vector2 screenSize) const;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800, 600};
  float match_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace eng
