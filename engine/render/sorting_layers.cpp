/*
 * Keeps one process-wide list of layer names whose positions serve as draw indices. Set drops
 * repeats and makes sure "Default" is present, which DrawIndexOf relies on for its fallback.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace eng {

namespace {
struct State {
  std::vector<std::string> names{"Default"};
  std::set<std::string, std::less<>> warned;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  std::vector<std::string> unique;
  for (auto& n : names) {
    if (std::find(unique.begin(), unique.end(), n) != unique.end()) {
      LogWarning("sorting layer '{}' is listed twice; the first place counts", n);
      continue;
    }
    unique.push_back(std::move(n));
  }
  // For example, Ground and Units become Default 0, Ground 1, Units 2.
  if (std::find(unique.begin(), unique.end(), "Default") == unique.end()) unique.insert(unique.begin(), "Default");
  S().names = std::move(unique);
  // A name unknown to the old list may be in the new one, so warnings start afresh.
  S().warned.clear();
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::IndexOf(std::string_view name) {
  auto& names = S().names;
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int SortingLayers::DrawIndexOf(std::string_view name) {
  int i = IndexOf(name);
  if (i >= 0) return i;
  // insert reports true only when the name was not yet in the set.
  if (S().warned.insert(std::string(name)).second)
    LogWarning("unknown sorting layer '{}'; drawn on \"Default\"", name);
  return IndexOf("Default");
}

}  // namespace eng
