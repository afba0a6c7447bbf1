/*
 * Estimates a text's box from its line and character counts, not from glyph measurements.
 * localRect combines those counts with the line height and places the box around the anchor, and
 * bounds carries its corners into the world.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace eng {

float TextMesh::lineHeight() const {
  // With characterSize 1 and fontSize 0 this is 1 * 16 * 0.1 = 1.6 units.
  return characterSize_ * static_cast<float>(fontSize_ > 0 ? fontSize_ : kDefaultFontSize) * 0.1f;
}

int TextMesh::lineCount() const {
  if (text_.empty()) return 0;
  // A trailing newline counts as starting another line, so "a\n" has two.
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

int TextMesh::longestLine() const {
  int best = 0;
  size_t start = 0;
  // The <= admits the empty line after a trailing newline; after the last line start is size + 1,
  // which ends the loop.
  while (start <= text_.size()) {
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    best = std::max(best, CodePointCount(std::string_view(text_).substr(start, end - start)));
    start = end + 1;
  }
  return best;
}

Rect TextMesh::localRect() const {
  int lines = lineCount();
  float w = static_cast<float>(longestLine()) * characterWidth();
  // Spacing applies only between lines: three lines of height 1.6 at spacing 1.5 take 1.6 * (1 + 2
  // * 1.5) = 6.4.
  float h = lines == 0 ? 0.f : lineHeight() * (1 + static_cast<float>(lines - 1) * lineSpacing_);
  int a = static_cast<int>(anchor_);
  // Relies on TextAnchor being numbered row by row from the upper left: 5 gives column 2, row 1,
  // so right and middle.
  int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
  float x = column == 0 ? 0 : (column == 1 ? -w / 2 : -w);
  float y = row == 0 ? -h : (row == 1 ? -h / 2 : 0);
  return {x, y, w, h};
}

Bounds TextMesh::bounds() const {
  Rect r = localRect();
  Affine2D m = transform()->localToWorld();
  Vector3 origin = transform()->position();
  Vector3 first = m.Apply({r.xMin(), r.yMin(), 0});
  Bounds b({first.x, first.y, origin.z}, Vector3{});
  for (Vector3 c : {Vector3{r.xMax(), r.yMin(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMin(), r.yMax(), 0}}) {
    Vector3 w = m.Apply(c);
    b.Encapsulate({w.x, w.y, origin.z});
  }
  return b;
}

void TextMesh::ReadFields(FieldReader& r) {
  Renderer::ReadFields(r);
  static const EnumNames<TextAlignment> alignments{
      {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}}};
  r.Read("text", text_);
  r.Read("color", color_);
  // Locals start from the current values and go through the setters, which raise negative sizes to
  // 0.
  float size = characterSize_;
  int font = fontSize_;
  r.Read("characterSize", size);
  r.ReadInRange("fontSize", font, 0, kMaxFontSize);
  set_characterSize(size);
  set_fontSize(font);
  r.ReadEnum("anchor", anchor_, TextAnchorNames());
  r.ReadEnum("alignment", alignment_, alignments);
  r.Read("lineSpacing", lineSpacing_);
}

}  // namespace eng
