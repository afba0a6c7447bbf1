#pragma once
// The ordered list of sorting layer names: renderers on a later layer draw over earlier ones.
// "Default" always exists; when the list set leaves it out, it goes first.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // Position in the list, or -1 for a name that is not there.
  static int IndexOf(std::string_view name);
  // Position used for drawing: an unknown name draws on "Default" (and is warned about once).
  static int DrawIndexOf(std::string_view name);
  static void Reset() { Set({"Default"}); }
};

}  // namespace eng
