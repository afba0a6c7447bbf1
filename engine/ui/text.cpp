#include "engine/ui/text.h"

#include "engine/core/field_reader.h"

namespace eng {

namespace {
const EnumNames<FontStyle> kStyles{{{"Normal", FontStyle::Normal},
                                    {"Bold", FontStyle::Bold},
                                    {"Italic", FontStyle::Italic},
                                    {"BoldAndItalic", FontStyle::BoldAndItalic}}};
}  // namespace

void Text::ReadFields(FieldReader& r) {
  Graphic::ReadFields(r);
  r.Read("text", text_);
  r.Read("font", font_);
  r.Read("fontSize", fontSize_);
  if (fontSize_ < 0) r.Fail("fontSize", "must not be negative");
  r.ReadEnum("fontStyle", fontStyle_, kStyles);
  r.ReadEnum("alignment", alignment_, TextAnchorNames());
  r.Read("lineSpacing", lineSpacing_);
}

}  // namespace eng
