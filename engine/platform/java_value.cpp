/*
 * Turns boxed values into log text by visiting the variant with one overload per type, so
 * arguments and results are formatted alike.
 */
#include "engine/platform/java_value.h"

namespace eng {

namespace {
struct Describer {
  std::string operator()(std::monostate) const { return "void"; }
  std::string operator()(int v) const { return std::to_string(v); }
  std::string operator()(bool v) const { return v ? "true" : "false"; }
  // The quotes keep the text "1" distinct from the int 1; characters inside aren't escaped.
  std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
};
}  // namespace

std::string DescribeJavaValue(const JavaArg& value) { return std::visit(Describer{}, value); }
std::string DescribeJavaValue(const JavaResult& value) { return std::visit(Describer{}, value); }

std::string DescribeJavaArgs(const JavaArgs& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Nothing goes before the first element, so an empty list gives "()".
    if (i) out += ", ";
    out += DescribeJavaValue(args[i]);
  }
  return out + ")";
}

}  // namespace eng
