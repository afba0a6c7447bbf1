#pragma once
// Finds the graphics of its canvas under a screen point. Placed on a canvas object; nested
// canvases with a raycaster of their own are left to it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/raycast_result.h"

namespace eng {

class Canvas;

class GraphicRaycaster final : public Component {
 public:
  ENG_COMPONENT(GraphicRaycaster)
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Canvas* canvas() const;
  // Every raycast-target graphic of this canvas under the point, top first (later siblings
  // and children draw over earlier ones). Inactive objects, disabled graphics and canvas
  // groups that do not block raycasts are passed over. Empty when this raycaster or its canvas
  // is off.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
};

}  // namespace eng
