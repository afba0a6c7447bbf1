#pragma once
// One graphic under a screen point.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<GraphicRaycaster> module;
  Vector2 screenPosition;
  Vector3 worldPosition;
  int depth = 0;  // draw order within the canvas: larger is drawn later (on top)
  bool isValid() const { return gameObject.get() != nullptr; }
};

}  // namespace eng
