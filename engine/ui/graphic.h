#pragma once
// Base of everything drawn on a canvas (images, texts). A graphic with raycastTarget set
// takes pointer hits over its rectangle, whatever its colour or alpha.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  void ReadFields(FieldReader& r) override;
  void Awake() override;

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool v) { raycastTarget_ = v; }

  // Multiplied into the drawn colour by selectables (colour tint) and toggles (check mark).
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Colour as drawn: colour x tint, alpha times the canvas groups' alpha.
  Color drawColor() const;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace eng
