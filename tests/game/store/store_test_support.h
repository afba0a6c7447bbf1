#pragma once
// Pieces the store tests share: a skin given by code, and the events the store reports,
// recorded while a ReportLog lives.
#include <string>
#include <vector>

#include "game/core/ad_services.h"
#include "game/store/skin_data.h"

namespace game::store_test {

inline Skin MakeSkin(const char* name, Skin::SkinUnit unit, int cost) {
  Skin s;
  s.name = name;
  s.unit = unit;
  s.cost = cost;
  return s;
}

struct Reported {
  AdEvent event;
  std::string key, value;
  friend bool operator==(const Reported&, const Reported&) = default;
};

// Appends every reported event to the list while it lives; the reporting is off again after.
class ReportLog {
 public:
  explicit ReportLog(std::vector<Reported>& into) {
    AdServices::eventReport = [&into](AdEvent e, const std::string& k, const std::string& v) {
      into.push_back({e, k, v});
    };
  }
  ~ReportLog() { AdServices::eventReport = nullptr; }
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;
};

}  // namespace game::store_test
