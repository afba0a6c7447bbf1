#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A malformed or missing data file, naming the file and the place in it.
class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + (where.empty() ? "" : " at " + where) + ": " + what), file_(file), where_(where) {}
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }

 private:
  std::string file_, where_;
};

}  // namespace eng
