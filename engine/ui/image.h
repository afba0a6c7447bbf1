#pragma once
// A sprite (by name) drawn over the rectangle, optionally filled only in part (progress
// bars, cooldown dials).
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  ENG_COMPONENT(Image)
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: Horizontal Left=0 Right=1; Vertical Bottom=0 Top=1; radial: the corner or
  // edge the fill starts from, counted Bottom/BottomLeft=0 clockwise.

  void ReadFields(FieldReader& r) override;

  const std::string& sprite() const { return sprite_; }
  void set_sprite(std::string s) { sprite_ = std::move(s); }
  // Shown instead of sprite while set (sprite-swap transitions use it).
  const std::string& overrideSprite() const { return overrideSprite_; }
  void set_overrideSprite(std::string s) { overrideSprite_ = std::move(s); }
  const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite_ : overrideSprite_; }

  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m) { fillMethod_ = m; }
  // Clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v);
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool v) { fillClockwise_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool v) { preserveAspect_ = v; }

  // Sizes the rectangle to the sprite's size.
  void SetNativeSize();

  // Pixel size of a sprite by name; the render module's sprite list provides it. Without one
  // (or for an empty provider answer) every sprite is 100x100.
  static void SetSpriteSizeProvider(std::function<Vector2(const std::string&)> provider);
  static Vector2 SpriteSize(const std::string& sprite);

 private:
  std::string sprite_;
  std::string overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace eng
