#pragma once
// Values crossing the bridge to the phone's Java side: boxed arguments and call results.
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using JavaArg = std::variant<int, bool, std::string>;
using JavaArgs = std::vector<JavaArg>;
// monostate: a void method, or a call that failed.
using JavaResult = std::variant<std::monostate, int, bool, std::string>;

// What a Java method throws; the bridge logs it and the call returns an empty result.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// For logs: 3, true, "text".
std::string DescribeJavaValue(const JavaArg& value);
std::string DescribeJavaValue(const JavaResult& value);
// For logs: ("a", 1, false)
std::string DescribeJavaArgs(const JavaArgs& args);

}  // namespace eng
