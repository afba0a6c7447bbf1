/*
 * Logs each advert event and keeps it in a bounded queue shared by the whole program, next to
 * settings that other code reads directly.
 */
#include "game/ads/ad_manager.h"

#include <spdlog/spdlog.h>

namespace game {

void AdManager::EventReport(AdEvent event) {
  spdlog::debug("event report: {}", AdEventName(event));
  Record({event, {}, {}});
}

void AdManager::EventReport(AdEvent event, std::string key, std::string value) {
  spdlog::debug("event report: {} {}={}", AdEventName(event), key, value);
  Record({event, std::move(key), std::move(value)});
}

void AdManager::Record(AdReport report) {
  // Appending before trimming keeps the newest report: a 65th push drops the first.
  reports.push_back(std::move(report));
  while (reports.size() > kKeptReports) reports.pop_front();
}

void AdManager::Reset() {
  reports.clear();
  platform = AdServices::kDefaultPlatform;
  dialogPopTime = AdServices::kDefaultDialogPopTime;
  gameOpenAd = false;
}

}  // namespace game
