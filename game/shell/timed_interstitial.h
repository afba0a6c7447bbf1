#pragma once
// The interstitial advert many menu actions end with: on the Google Play build, one with the
// placement "time". The ad library installs the request; unset, no advert is asked for.
#include <functional>
#include <string>

#include "game/core/ad_services.h"

namespace game {

struct MenuAdverts {
  static inline std::function<void(const std::string& placement)> requestInterstitial;

  static void TimedInterstitial() {
    if (AdServices::Platform() == AdPlatform::Google_Play && requestInterstitial) requestInterstitial("time");
  }
};

}  // namespace game
