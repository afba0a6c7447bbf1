#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A request the skeleton cannot satisfy: a slot, attachment or skin it does not have.
// Callers catch it and log; the skeleton is left as it was.
class SkeletonError : public std::runtime_error {
 public:
  explicit SkeletonError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
