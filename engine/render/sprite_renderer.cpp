/*
 * Resolves a sprite name to a shared sprite and works out its final colour and world box. The name
 * is looked up once, when it is set, so a later change to the catalog does not reach a renderer
 * that already has its sprite.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"
#include "engine/render/sprite_catalog.h"

namespace eng {

void SpriteRenderer::set_sprite(const std::string& name) { sprite_ = name.empty() ? nullptr : SpriteCatalog::Get(name); }

const std::string& SpriteRenderer::spriteName() const {
  // Static, so the returned reference stays valid when there is no sprite.
  static const std::string none;
  return sprite_ ? sprite_->name : none;
}

Color SpriteRenderer::drawColor() const {
  Color s = sprite_ ? sprite_->color : Color::white();
  Color m = material().color;
  return {s.r * color_.r * m.r, s.g * color_.g * m.g, s.b * color_.b * m.b, s.a * color_.a * m.a};
}

Bounds SpriteRenderer::bounds() const {
  Vector3 origin = transform()->position();
  Bounds b(origin, Vector3{});
  if (!sprite_) return b;
  Rect r = sprite_->localRect();
  float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  // Flipping mirrors the picture about the pivot.
  if (flipX_) {
    // With pivot x 0.25 and width 2, the range -0.5 to 1.5 becomes -1.5 to 0.5.
    float left = -x1;
    x1 = -x0;
    x0 = left;
  }
  if (flipY_) {
    float bottom = -y1;
    y1 = -y0;
    y0 = bottom;
  }
  Affine2D m = transform()->localToWorld();
  Vector3 first = m.Apply({x0, y0, 0});
  b = Bounds({first.x, first.y, origin.z}, Vector3{});
  // Rotation can make any corner the outermost one, so all four are transformed.
  for (Vector3 c : {Vector3{x1, y0, 0}, Vector3{x1, y1, 0}, Vector3{x0, y1, 0}}) {
    Vector3 w = m.Apply(c);
    b.Encapsulate({w.x, w.y, origin.z});
  }
  return b;
}

void SpriteRenderer::ReadFields(FieldReader& r) {
  Renderer::ReadFields(r);
  // A missing "sprite" keeps the current one; an explicit null removes it.
  if (r.Has("sprite")) {
    const auto& j = r.Raw("sprite");
    if (j.is_null()) {
      sprite_ = nullptr;
    } else if (j.is_string()) {
      set_sprite(j.get<std::string>());
    } else {
      r.Fail("sprite", "expected a sprite name");
    }
  }
  r.Read("flipX", flipX_);
  r.Read("flipY", flipY_);
  r.Read("color", color_);
}

}  // namespace eng
