#pragma once
// The game's entry to adverts, analytics and remote settings. For now a plain facade: event
// reports are logged and the latest ones kept; the platform providers plug in behind it.
#include <cstddef>
#include <deque>
#include <string>

#include "game/core/ad_event.h"
#include "game/core/ad_services.h"

namespace game {

struct AdReport {
  AdEvent event = AdEvent::OPEN_GAME;
  std::string key;  // "" for a report without a parameter
  std::string value;

  friend bool operator==(const AdReport&, const AdReport&) = default;
};

class AdManager {
 public:
  static constexpr std::size_t kKeptReports = 64;

  static inline AdPlatform platform = AdServices::kDefaultPlatform;
  // Seconds between the offers of extra gold during a battle (remote setting "TimePop_Up").
  static inline float dialogPopTime = AdServices::kDefaultDialogPopTime;
  // Show an interstitial when a battle starts (remote setting "OpenLevel").
  static inline bool gameOpenAd = false;

  static void EventReport(AdEvent event);
  // One named parameter with the event, e.g. ("Level", "NORMAL_3").
  static void EventReport(AdEvent event, std::string key, std::string value);

  // The latest reports, oldest first; at most kKeptReports.
  static const std::deque<AdReport>& lastReports() { return reports; }
  // Forgets the reports and puts the settings back to their defaults (tests).
  static void Reset();

 private:
  static void Record(AdReport report);
  static inline std::deque<AdReport> reports;
};

}  // namespace game
