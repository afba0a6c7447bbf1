/*
 * Fills the service hooks with lambdas that forward to the ad manager, reading its settings afresh
 * on each call.
 */
#include "game/ads/register_ad_components.h"

#include "game/ads/ad_manager.h"
#include "game/core/ad_services.h"

namespace game {

void RegisterAdComponents() {
  AdServices::platform = [] { return AdManager::platform; };
  AdServices::dialogPopTime = [] { return AdManager::dialogPopTime; };
  AdServices::eventReport = [](AdEvent event, const std::string& key, const std::string& value) {
    // An empty key means no parameter, so value is dropped.
    if (key.empty())
      AdManager::EventReport(event);
    else
      AdManager::EventReport(event, key, value);
  };
}

}  // namespace game
