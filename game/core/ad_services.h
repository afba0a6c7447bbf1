#pragma once
// What the battle asks of the ad and analytics side: the platform a build targets, the remote
// setting of the gold offer, and where event reports go. The ad manager installs these when the
// ad library registers; unset, the defaults below hold and reports go nowhere.
#include <functional>
#include <string>

#include "game/core/ad_event.h"

namespace game {

// The store or ad platform a build targets.
enum class AdPlatform { None, platform_233, platform_oceanengine, Google_Play, XIAO_MI };

struct AdServices {
  static constexpr AdPlatform kDefaultPlatform = AdPlatform::Google_Play;
  static constexpr float kDefaultDialogPopTime = 120;

  static inline std::function<AdPlatform()> platform;
  // Seconds between the offers of extra gold during a battle.
  static inline std::function<float()> dialogPopTime;
  // An analytics event with one named parameter; an empty key sends the event alone.
  static inline std::function<void(AdEvent, const std::string& key, const std::string& value)> eventReport;

  static AdPlatform Platform() { return platform ? platform() : kDefaultPlatform; }
  static float DialogPopTime() { return dialogPopTime ? dialogPopTime() : kDefaultDialogPopTime; }
  static void EventReport(AdEvent event, const std::string& key = {}, const std::string& value = {}) {
    if (eventReport) eventReport(event, key, value);
  }
};

}  // namespace game
