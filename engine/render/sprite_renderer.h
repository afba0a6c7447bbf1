#pragma once
// Draws a sprite of the sprite list at the object's transform.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  ENG_COMPONENT(SpriteRenderer)

  // Null draws nothing.
  const SpritePtr& sprite() const { return sprite_; }
  void set_sprite(SpritePtr s) { sprite_ = std::move(s); }
  // By name from the sprite list (an unknown name gets the default sprite, with a warning).
  void set_sprite(const std::string& name);
  const std::string& spriteName() const;

  bool flipX() const { return flipX_; }
  void set_flipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void set_flipY(bool f) { flipY_ = f; }

  // The renderer's tint, multiplied with the sprite's own colour when drawn.
  Color color() const override { return color_; }
  void set_color(Color c) override { color_ = c; }
  // Sprite colour x tint x material colour.
  Color drawColor() const;

  // The sprite's size in world units at scale 1; zero without a sprite.
  Vector2 size() const { return sprite_ ? sprite_->size : Vector2{}; }
  Bounds bounds() const override;

  void ReadFields(FieldReader& r) override;

 private:
  SpritePtr sprite_;
  bool flipX_ = false;
  bool flipY_ = false;
  Color color_ = Color::white();
};

}  // namespace eng
