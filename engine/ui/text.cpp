/*
 * Estimates how many lines a text takes and how tall they are, from a fixed advance per character
 * instead of font metrics. PreferredHeight builds on LineCount, which splits the text at line
 * breaks and passes each paragraph to ParagraphLines for word wrapping. Nothing is cached, so each
 * call walks the text again.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/field_reader.h"
#include "engine/core/utf8.h"

namespace eng {

namespace {
const EnumNames<FontStyle> kStyles{{{"Normal", FontStyle::Normal},
                                    {"Bold", FontStyle::Bold},
                                    {"Italic", FontStyle::Italic},
                                    {"BoldAndItalic", FontStyle::BoldAndItalic}}};

constexpr float kCharacterAdvance = 0.55f;  // of the font size

// Lines of one paragraph (no line breaks in it) at `perLine` characters a line.
int ParagraphLines(std::string_view paragraph, long long perLine) {
  int lines = 1;
  long long used = 0;  // characters on the current line
  size_t start = 0;
  // The comparison includes the end, so an empty paragraph still gets one pass and counts as one
  // line.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    const long long word = CodePointCount(paragraph.substr(start, end - start));
    // The 1 is the space before the word. At 10 characters a line, "hello world" needs 5 + 1 + 5 =
    // 11, so the second word moves to a new line.
    if (used > 0 && used + 1 + word > perLine) {
      ++lines;
      used = 0;
    }
    if (used == 0 && word > perLine) {
      // A word longer than a line fills whole lines and leaves the rest on the last one.
      lines += static_cast<int>((word - 1) / perLine);
      // At 10 a line, a word of 25 adds 2 lines and leaves 5 on the last. A word of 20 adds 1 and
      // leaves 10; the minus 1 keeps an exact multiple from opening an empty line.
      used = word - (word - 1) / perLine * perLine;
    } else {
      used += (used > 0 ? 1 : 0) + word;
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

int Text::LineCount(float width) const {
  if (text_.empty()) return 0;
  const float advance = static_cast<float>(fontSize_) * kCharacterAdvance;
  const bool wraps = width > 0 && advance > 0;
  // At least 1, since ParagraphLines divides by it. Width 100 at font size 14 gives 100 / 7.7,
  // rounded down to 12 characters.
  const long long perLine = wraps ? std::max(1LL, static_cast<long long>(std::floor(width / advance))) : 0;
  int lines = 0;
  size_t start = 0;
  // A trailing line break opens one more line: "a\n" counts as 2.
  while (start <= text_.size()) {
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    lines += wraps ? ParagraphLines(std::string_view(text_).substr(start, end - start), perLine) : 1;
    start = end + 1;
  }
  return lines;
}

float Text::PreferredHeight(float width) const {
  const int lines = LineCount(width);
  if (lines == 0) return 0;
  const float size = static_cast<float>(fontSize_);
  // Three lines at size 14 with spacing 1.5 need 14 + 2 * 14 * 1.5 = 56.
  return size + static_cast<float>(lines - 1) * size * lineSpacing_;
}

void Text::ReadFields(FieldReader& r) {
  Graphic::ReadFields(r);
  r.Read("text", text_);
  r.Read("font", font_);
  r.ReadInRange("fontSize", fontSize_, 0, kMaxFontSize);
  if (fontSize_ < 0) r.Fail("fontSize", "must not be negative");
  r.ReadEnum("fontStyle", fontStyle_, kStyles);
  r.ReadEnum("alignment", alignment_, TextAnchorNames());
  r.Read("lineSpacing", lineSpacing_);
}

}  // namespace eng
