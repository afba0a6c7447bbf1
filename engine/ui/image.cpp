/*
 * Loads an image's fields, keeps its fill fraction between 0 and 1, and resizes its rectangle to a
 * sprite. Sizes come from one callback shared by all images: SetSpriteSizeProvider replaces it and
 * SpriteSize asks it. SetNativeSize asks for the sprite now shown, so an override wins over the
 * base sprite.
 */
#include "engine/ui/image.h"

#include "engine/core/field_reader.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
// Built on first use, so a provider can be set even while other files' statics are still being
// constructed.
std::function<Vector2(const std::string&)>& SizeProvider() {
  static std::function<Vector2(const std::string&)> p;
  return p;
}
const EnumNames<Image::Type> kTypes{{{"Simple", Image::Type::Simple},
                                     {"Sliced", Image::Type::Sliced},
                                     {"Tiled", Image::Type::Tiled},
                                     {"Filled", Image::Type::Filled}}};
const EnumNames<Image::FillMethod> kFillMethods{{{"Horizontal", Image::FillMethod::Horizontal},
                                                 {"Vertical", Image::FillMethod::Vertical},
                                                 {"Radial90", Image::FillMethod::Radial90},
                                                 {"Radial180", Image::FillMethod::Radial180},
                                                 {"Radial360", Image::FillMethod::Radial360}}};
}  // namespace

void Image::ReadFields(FieldReader& r) {
  Graphic::ReadFields(r);
  r.Read("sprite", sprite_);
  r.ReadEnum("imageType", type_, kTypes);  // "type" names the component itself
  r.ReadEnum("fillMethod", fillMethod_, kFillMethods);
  r.Read("fillAmount", fillAmount_);
  // Loaded data obeys the setter's range: 1.5 becomes 1, -0.2 becomes 0.
  fillAmount_ = Mathf::Clamp01(fillAmount_);
  r.Read("fillOrigin", fillOrigin_);
  r.Read("fillClockwise", fillClockwise_);
  r.Read("preserveAspect", preserveAspect_);
}

void Image::set_fillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    LogWarning("Image on '{}': SetNativeSize without a RectTransform", gameObject() ? gameObject()->name() : "?");
    return;
  }
  rt->set_sizeDelta(SpriteSize(activeSprite()));
}

void Image::SetSpriteSizeProvider(std::function<Vector2(const std::string&)> provider) {
  SizeProvider() = std::move(provider);
}

Vector2 Image::SpriteSize(const std::string& sprite) {
  if (SizeProvider()) {
    Vector2 s = SizeProvider()(sprite);
    // Both sides must be positive; an answer of 0x64 counts as none and falls through to 100x100.
    if (s.x > 0 && s.y > 0) return s;
  }
  return {100, 100};
}

}  // namespace eng
