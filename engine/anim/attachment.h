#pragma once
// What a slot shows: a simple shape drawn in the space of the slot's bone.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class AttachmentKind { Region, Line, Circle, Polygon, None };

struct Attachment {
  std::string name;
  AttachmentKind kind = AttachmentKind::None;
  float width = 0;   // region width; line thickness
  float height = 0;  // region height
  float radius = 0;  // circle
  std::vector<Vector2> points;  // line and polygon, before offset and rotation
  Vector2 offset;               // from the bone's origin, in bone space
  float rotation = 0;           // degrees, about the offset point
  Color color;

  // Points enclosing the shape in bone space (offset and rotation applied), for bounds
  // and hit tests. Filled by the loader; empty for kind None.
  std::vector<Vector2> outline;

  // Fills `outline` from the shape fields.
  void BuildOutline();
  bool visible() const { return kind != AttachmentKind::None; }
};

const char* AttachmentKindName(AttachmentKind kind);

}  // namespace eng
