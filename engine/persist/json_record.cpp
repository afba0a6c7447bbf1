/*
 * Supplies the non-template half of the record reader: parsing the text, and wording and logging
 * what went wrong. Paths are linked from the innermost value outwards and become text only when a
 * message needs them.
 */
#include "engine/persist/json_record.h"

#include "engine/core/log.h"
#include "engine/core/data_error.h"
#include "engine/core/data_json.h"

namespace eng::json_detail {

// Collects the links from leaf to root, then prints them in reverse, as in 'units[2].name'. A null
// path stands for the top-level value.
std::string Render(const Path* path) {
  if (!path) return "the document";
  std::vector<const Path*> chain;
  for (const Path* p = path; p; p = p->parent) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex) {
      out.push_back('[');
      out.append(std::to_string((*it)->index));
      out.push_back(']');
    } else {
      // An index attaches directly to what precedes it; only a member after something else needs a
      // dot.
      if (!out.empty()) out.push_back('.');
      out.append((*it)->member);
    }
  }
  std::string quoted;
  quoted.reserve(out.size() + 2);
  quoted.push_back('\'');
  quoted.append(out);
  quoted.push_back('\'');
  return quoted;
}

std::optional<Json> ParseText(std::string_view text, std::string_view what) {
  // Blank text gets a warning rather than a parse error, though the caller receives nullopt either
  // way.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    LogWarning("{}: empty text, nothing to read", what);
    return std::nullopt;
  }
  try {
    return ParseOrderedDataJson(text, std::string(what));
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return std::nullopt;
  }
}

std::string Mismatch(const Path* path, std::string_view expected, const Json& found) {
  return Render(path) + ": expected " + std::string(expected) + ", found " + found.type_name();
}

std::string OutOfRange(const Path* path, const Json& found) {
  return Render(path) + ": number " + found.dump() + " is out of range";
}

void LogSkipped(std::string_view what, const std::string& why) { LogError("{}: {}; skipped", what, why); }

}  // namespace eng::json_detail
