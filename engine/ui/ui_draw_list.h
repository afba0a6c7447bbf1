#pragma once
// What a drawing backend needs to paint the interface: every visible graphic in draw order
// (canvases bottom to top, then hierarchy order), with its screen corners and final colour.
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Graphic;
class Canvas;

struct UiDrawItem {
  const Graphic* graphic = nullptr;  // an Image or a Text
  const Canvas* canvas = nullptr;
  Vector2 corners[4];                // screen pixels: bottom-left, top-left, top-right, bottom-right
  Color color;                       // colour x tint, alpha x canvas groups
};

// Graphics of active, enabled canvases; fully transparent ones are left out.
std::vector<UiDrawItem> CollectUiDrawList();

}  // namespace eng
