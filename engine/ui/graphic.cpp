/*
 * Gives drawn components their shared colour, rectangle and canvas lookups, and makes sure on
 * Awake that the object has a RectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"

namespace eng {

void Graphic::ReadFields(FieldReader& r) {
  r.Read("color", color_);
  r.Read("raycastTarget", raycastTarget_);
}

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return detail::FindExact<RectTransform>(gameObject()); }

Canvas* Graphic::canvas() const {
  auto* rt = rectTransform();
  if (rt) return rt->canvas();
  // Without a rectangle, the nearest enabled canvas from this object upwards is used.
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = detail::FindExact<Canvas>(g); c && c->enabled()) return c;
  return nullptr;
}

Color Graphic::drawColor() const {
  // Channels multiply: an alpha of 0.8 with a tint alpha of 0.5 gives 0.4, and a group alpha of
  // 0.5 then makes it 0.2.
  Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  if (gameObject()) c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

}  // namespace eng
