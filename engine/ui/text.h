#pragma once
// A line or block of text drawn in the rectangle.
#include <string>

#include "engine/core/text_anchor.h"
#include "engine/ui/graphic.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  ENG_COMPONENT(Text)
  void ReadFields(FieldReader& r) override;

  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }
  void set_font(std::string f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle s) { fontStyle_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float s) { lineSpacing_ = s; }

  // Lines the text takes when wrapped at `width` canvas units: words break at spaces, a word
  // longer than a line breaks inside, and every line break in the text counts. A character
  // advances 0.55 of the font size (the estimate world texts use too). No width, no wrapping.
  int LineCount(float width) const;
  // The height those lines need: one font size for the first, lineSpacing font sizes for each
  // further line; 0 without text.
  float PreferredHeight(float width) const;

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
};

}  // namespace eng
