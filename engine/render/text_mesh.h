#pragma once
// Text placed in the world (damage numbers and the like).
#include <string>

#include "engine/core/field_reader.h"
#include "engine/core/text_anchor.h"
#include "engine/render/renderer.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  ENG_COMPONENT(TextMesh)

  // Font size used when fontSize is 0.
  static constexpr int kDefaultFontSize = 16;

  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  Color color() const override { return color_; }
  void set_color(Color c) override { color_ = c; }
  float characterSize() const { return characterSize_; }
  void set_characterSize(float s) { characterSize_ = s < 0 ? 0 : s; }
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
  TextAnchor anchor() const { return anchor_; }
  void set_anchor(TextAnchor a) { anchor_ = a; }
  TextAlignment alignment() const { return alignment_; }
  void set_alignment(TextAlignment a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float s) { lineSpacing_ = s; }

  // Layout guide for the backend, world units at scale 1: one line's height and the advance
  // of one character (a fixed fraction of the height).
  float lineHeight() const;
  float characterWidth() const { return lineHeight() * 0.55f; }
  int lineCount() const;
  // Characters (UTF-8 code points) on the longest line.
  int longestLine() const;
  // The text's box in local units relative to the anchor point.
  Rect localRect() const;
  Bounds bounds() const override;

  void ReadFields(FieldReader& r) override;

 private:
  std::string text_;
  Color color_ = Color::white();
  float characterSize_ = 1;
  int fontSize_ = 0;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  float lineSpacing_ = 1;
};

}  // namespace eng
