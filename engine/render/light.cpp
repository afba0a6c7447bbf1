/*
 * Loads a light's fields, passing intensity and range through their setters so that negative
 * values become 0, while type and colour are stored directly.
 */
#include "engine/render/light.h"

#include "engine/core/field_reader.h"

namespace eng {

void Light::ReadFields(FieldReader& r) {
  static const EnumNames<LightType> types{
      {{"Point", LightType::Point}, {"Spot", LightType::Spot}, {"Directional", LightType::Directional}}};
  r.ReadEnum("lightType", type_, types);
  float intensity = intensity_, range = range_;
  r.Read("intensity", intensity);
  r.Read("range", range);
  set_intensity(intensity);
  set_range(range);
  r.Read("color", color_);
}

}  // namespace eng
