/*
 * Paints the collected interface items one after another into a DrawBatch and records those that
 * DrawItem accepts. Skeleton graphics go from their world transform through the canvas's camera;
 * texts and images start from the item's four screen corners, turned into y-down pixels. An image
 * maps the unit box onto those corners and is drawn whole through DrawSprite, or, when partly
 * filled, as triangles clipped to the fill region. The fill and scratch members are overwritten
 * from item to item and carry nothing over.
 */
#include "engine/desktop/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_graphic.h"
#include "engine/desktop/text_renderer.h"
#include "engine/desktop/triangulate.h"
#include "engine/desktop/viewport.h"
#include "engine/render/sprite_catalog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_camera.h"

namespace eng {

namespace {

// Maps the normalized box (0..1 on both axes) onto a quad given by its pixel corners.
Affine2D BoxMap(Vector2 bl, Vector2 tl, Vector2 br) {
  // (0, 0) lands on bl, (1, 0) on br and (0, 1) on tl. The fourth corner follows from these, so
  // the quad has to be a parallelogram.
  Affine2D m;
  m.a = br.x - bl.x;
  m.b = br.y - bl.y;
  m.c = tl.x - bl.x;
  m.d = tl.y - bl.y;
  m.tx = bl.x;
  m.ty = bl.y;
  return m;
}

// World to viewport pixels through an interface camera (orthographic, so affine).
Affine2D WorldThroughCamera(const UiCamera* cam, int viewportHeight) {
  Affine2D toPixels = ScreenToPixelsMap(viewportHeight);
  // Without a camera, world coordinates are taken as screen points and just flipped to y down.
  if (!cam) return toPixels;
  // Three samples fix an affine map: the image of the origin is the translation and the two
  // differences are the columns. World z takes no part.
  Vector2 o = cam->WorldToScreen({0, 0, 0});
  Vector2 ex = cam->WorldToScreen({1, 0, 0}) - o;
  Vector2 ey = cam->WorldToScreen({0, 1, 0}) - o;
  Affine2D m;
  m.a = ex.x;
  m.b = ex.y;
  m.c = ey.x;
  m.d = ey.y;
  m.tx = o.x;
  m.ty = o.y;
  return toPixels * m;
}

TextAlign HorizontalOf(TextAnchor a) {
  // Anchors are read as row * 3 + column: value 5 is column 2, right, in row 1, the middle.
  int column = static_cast<int>(a) % 3;
  return column == 0 ? TextAlign::Left : (column == 1 ? TextAlign::Center : TextAlign::Right);
}

// Lays the text out in the upright bounds of the four corners, so a turned rectangle moves and
// sizes its text but does not rotate it.
void DrawText(DrawBatch& batch, TextRenderer& text, const Text& t, const Vector2 px[4], Color color) {
  if (t.text().empty()) return;
  SDL_Color c = ToSdlColor(color);
  if (c.a == 0) return;
  float x0 = std::min({px[0].x, px[1].x, px[2].x, px[3].x}), x1 = std::max({px[0].x, px[1].x, px[2].x, px[3].x});
  float y0 = std::min({px[0].y, px[1].y, px[2].y, px[3].y}), y1 = std::max({px[0].y, px[1].y, px[2].y, px[3].y});
  // Font size is in canvas units: the rectangle's height on screen over its height in units.
  float scale = 1;
  if (RectTransform* rt = t.rectTransform()) {
    float unitsHigh = rt->rect().height;
    // The left edge, from bottom-left to top-left; its length is right even when the rectangle is
    // turned.
    float pixelsHigh = Vector2::Distance(px[0], px[1]);
    // A rectangle with almost no height would blow the scale up, so it keeps 1.
    if (unitsHigh > 1e-4f) scale = pixelsHigh / unitsHigh;
  }
  // Font size 20 in a rectangle 50 units high that covers 100 pixels gives 40.
  int size = static_cast<int>(std::lround(static_cast<float>(t.fontSize()) * scale));
  int style = 0;
  if (t.fontStyle() == FontStyle::Bold || t.fontStyle() == FontStyle::BoldAndItalic) style |= TextRenderer::kBold;
  if (t.fontStyle() == FontStyle::Italic || t.fontStyle() == FontStyle::BoldAndItalic) style |= TextRenderer::kItalic;
  const TextAlign align = HorizontalOf(t.alignment());
  TextRenderer::Rendered r = text.Get(t.text(), size, style, static_cast<int>(std::lround(x1 - x0)), align);
  if (!r.texture) return;
  float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  int row = static_cast<int>(t.alignment()) / 3;
  float x = align == TextAlign::Left ? x0 : (align == TextAlign::Center ? (x0 + x1 - w) / 2 : x1 - w);
  // y grows downwards here, so row 0 starts at the top edge y0. A text taller than the rectangle
  // sticks out equally on both sides in the middle row.
  float y = row == 0 ? y0 : (row == 1 ? (y0 + y1 - h) / 2 : y1 - h);
  // Whole pixels and the texture's own size keep the glyphs from being resampled.
  batch.Texture(r.texture, SDL_FRect{std::round(x), std::round(y), w, h}, c);
}

}  // namespace

void UiPainter::Draw(int viewportHeight, UiDrawStats& stats) {
  drawn_.clear();
  for (const UiDrawItem& item : CollectUiDrawList())
    if (DrawItem(item, viewportHeight, stats)) drawn_.push_back(item.graphic);
}

bool UiPainter::DrawItem(const UiDrawItem& item, int viewportHeight, UiDrawStats& stats) {
  const Graphic* g = item.graphic;
  Color color = item.color;
  if (auto* sg = dynamic_cast<const SkeletonGraphic*>(g)) {
    const Skeleton* skeleton = sg->skeleton();
    if (!skeleton) return false;
    const UiCamera* cam = item.canvas ? item.canvas->eventCamera() : nullptr;
    // Read right to left: skeleton to world, then through the camera to pixels. The item's corners
    // are not used for skeletons.
    DrawSkeleton(batch_, *skeleton, WorldThroughCamera(cam, viewportHeight) * sg->transform()->localToWorld(), color);
    ++stats.skeletons;
    return true;
  }
  Vector2 px[4];  // bottom-left, top-left, top-right, bottom-right
  for (int i = 0; i < 4; ++i) px[i] = ScreenToPixels(item.corners[i], viewportHeight);
  if (auto* text = dynamic_cast<const Text*>(g)) {
    DrawText(batch_, text_, *text, px, color);
    ++stats.texts;
    return true;
  }
  auto* image = dynamic_cast<const Image*>(g);
  if (!image) return false;
  ++stats.images;
  SpritePtr sprite = image->activeSprite().empty() ? SpriteCatalog::Default() : SpriteCatalog::Get(image->activeSprite());
  color = Multiply(color, sprite->color);
  // px[2], the top-right corner, is left out because the other three define the map.
  Affine2D box = BoxMap(px[0], px[1], px[3]);
  if (image->preserveAspect() && sprite->size.x > 0 && sprite->size.y > 0) {
    // Fit the sprite's proportions inside the rectangle, centred.
    float w = Vector2::Distance(px[0], px[3]), h = Vector2::Distance(px[0], px[1]);
    if (w > 0 && h > 0) {
      // A 2:1 sprite in a 400 x 100 rectangle has want = 2 and have = 4, so fit.a is 0.5 and
      // fit.tx 0.25: the picture takes the middle 200 pixels. In a 100 x 100 rectangle have is 1,
      // and the height is halved instead.
      float want = sprite->size.x / sprite->size.y, have = w / h;
      Affine2D fit;
      if (have > want) {
        fit.a = want / have;
        fit.tx = (1 - fit.a) / 2;
      } else {
        fit.d = have / want;
        fit.ty = (1 - fit.d) / 2;
      }
      // On the right, so the shrinking happens inside the unit box before the box goes to pixels.
      box = box * fit;
    }
  }
  // DrawSprite starts by mapping the box to local units, which this undoes. For a sprite with
  // nonzero size the outline therefore fills the box, whatever its pivot.
  const Affine2D localToPixels = box * SpriteLocalToBox(*sprite);
  if (image->type() != Image::Type::Filled) {
    DrawSprite(batch_, *sprite, localToPixels, color, scratch_);
    return true;
  }
  ComputeImageFill(image->fillMethod(), image->fillAmount(), image->fillOrigin(), image->fillClockwise(), fill_);
  if (fill_.empty) return true;
  // A complete fill needs no clipping and takes the same path as an unfilled image.
  if (fill_.full) {
    DrawSprite(batch_, *sprite, localToPixels, color, scratch_);
    return true;
  }
  // The shape's triangles, each clipped to the shown region of the box.
  SDL_Color c = ToSdlColor(color);
  float radius = 0.5f * std::max(Vector2::Distance(px[0], px[3]), Vector2::Distance(px[0], px[1]));
  // The outline stays in box coordinates, the space the fill shapes are clipped in below.
  SpriteNormalizedOutline(*sprite, DrawBatch::CircleSegments(radius), scratch_.points);
  if (sprite->shape == SpriteShape::Line || scratch_.points.size() < 3) return true;
  // Triangulate appends, so the triangles of the previous image must go first.
  scratch_.triangles.clear();
  Triangulate(scratch_.points, scratch_.triangles, scratch_.earScratch);
  Vector2 tri[3];
  for (size_t t = 0; t + 2 < scratch_.triangles.size(); t += 3) {
    for (int k = 0; k < 3; ++k) tri[k] = scratch_.points[static_cast<size_t>(scratch_.triangles[t + static_cast<size_t>(k)])];
    // Clipping works against one convex shape at a time, so a region made of several is painted
    // piece by piece.
    for (size_t p = 0; p < fill_.count; ++p) {
      ClipToConvex(tri, fill_.shapes[p], scratch_.clipped, scratch_.clipScratch);
      // The clipped piece is still in box coordinates, so `box` alone takes it to pixels.
      if (!scratch_.clipped.empty()) batch_.Polygon(box, scratch_.clipped, c);
    }
  }
  return true;
}

}  // namespace eng
