// Parsing with a depth limit and the place of a failure tracked member by member.
#include "engine/core/data_json.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <optional>
#include <vector>

#include "engine/core/data_error.h"

namespace eng {

namespace {

// Where the parser is: one frame per open object or array.
class Cursor {
 public:
  // Walks the frames from the outermost in. With "components" open at element 0 and "health" as
  // the last key, it gives "$.components[0].health". An object whose first key is still to come
  // adds nothing.
  std::string Where() const {
    std::string at = "$";
    for (const Frame& f : frames_) {
      if (f.isArray) {
        at += "[" + std::to_string(f.index) + "]";
      } else if (f.key) {
        at += "." + *f.key;
      }
    }
    return at;
  }
  std::size_t Depth() const { return frames_.size(); }
  void Open(bool isArray) { frames_.push_back({isArray, 0, std::nullopt}); }
  // The key stays until the next one replaces it or the object closes, so a failure just after a
  // value still names that member.
  void Key(std::string key) { frames_.back().key = std::move(key); }
  // A closed container is itself a finished value of its parent. After "[{}" the array's index is
  // therefore 1.
  void Close() {
    frames_.pop_back();
    ValueDone();
  }
  void ValueDone() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
  }

 private:
  struct Frame {
    bool isArray;
    std::size_t index;
    std::optional<std::string> key;
  };
  std::vector<Frame> frames_;
};

template <class Json>
Json Parse(std::string_view text, const std::string& file) {
  using Event = typename Json::parse_event_t;
  Cursor cursor;
  // The library's own depth argument goes unused, as the cursor's frame count serves instead.
  auto track = [&](int, Event event, Json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Tested before Open, so 512 levels pass and the 513th throws. DataError is not a library
        // exception, so the catch below lets it through unchanged.
        if (cursor.Depth() >= kMaxJsonDepth)
          throw DataError(file, cursor.Where(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        cursor.Open(event == Event::array_start);
        break;
      case Event::key:
        cursor.Key(parsed.template get<std::string>());
        break;
      case Event::object_end:
      case Event::array_end:
        cursor.Close();
        break;
      case Event::value:
        cursor.ValueDone();
        break;
    }
    // Returning false would make the library drop the value from the tree.
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), track);
  } catch (const typename Json::exception& e) {
    throw DataError(file, cursor.Where(), "malformed JSON: " + JsonErrorText(e.what()));
  }
}

}  // namespace

std::string JsonErrorText(const char* what) {
  std::string_view text = what;
  // Cuts up to and including the first "] "; text without the tag comes back whole.
  if (const auto tag = text.find("] "); text.starts_with("[json.exception") && tag != text.npos)
    text.remove_prefix(tag + 2);
  return std::string(text);
}

nlohmann::json ParseDataJson(std::string_view text, const std::string& file) {
  return Parse<nlohmann::json>(text, file);
}

nlohmann::ordered_json ParseOrderedDataJson(std::string_view text, const std::string& file) {
  return Parse<nlohmann::ordered_json>(text, file);
}

std::optional<float> JsonFloat(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused along with
  // infinity.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(d);
}

nlohmann::json ReadDataJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string(), "", "cannot open the file");
  std::ostringstream text;
  // An empty file gives an empty text, which the parser then refuses as malformed at "$".
  text << in.rdbuf();
  if (in.bad()) throw DataError(path.string(), "", "cannot read the file");
  return ParseDataJson(text.str(), path.string());
}

}  // namespace eng
