/*
 * Reads the fields renderers share; the property block is not among them.
 */
#include "engine/render/renderer.h"

#include "engine/core/field_reader.h"

namespace eng {

void Renderer::ReadFields(FieldReader& r) {
  r.Read("sortingLayerName", sortingLayerName_);
  r.Read("sortingOrder", sortingOrder_);
  r.Read("materialColor", material_.color);
}

}  // namespace eng
