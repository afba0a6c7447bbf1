#pragma once
// Where a text's box sits against its anchor point (world texts) or inside its rectangle (UI
// texts): rows upper to lower, columns left to right, so a value's column is value % 3.
namespace eng {

template <class E>
struct EnumNames;

// The largest font size a data file may ask for: glyphs are drawn at that size.
inline constexpr int kMaxFontSize = 1000;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The names the data files use ("UpperLeft" ... "LowerRight").
const EnumNames<TextAnchor>& TextAnchorNames();

}  // namespace eng
