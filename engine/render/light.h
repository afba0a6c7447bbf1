#pragma once
// A light for the desktop backend to glow with; the headless world only keeps its values.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Point, Spot, Directional };

class Light : public Component {
 public:
  ENG_COMPONENT(Light)

  LightType type() const { return type_; }
  void set_type(LightType t) { type_ = t; }
  float intensity() const { return intensity_; }
  void set_intensity(float i) { intensity_ = i < 0 ? 0 : i; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // World units the light reaches.
  float range() const { return range_; }
  void set_range(float r) { range_ = r < 0 ? 0 : r; }

  void ReadFields(FieldReader& r) override;

 private:
  LightType type_ = LightType::Point;
  float intensity_ = 1;
  Color color_ = Color::white();
  float range_ = 10;
};

}  // namespace eng
