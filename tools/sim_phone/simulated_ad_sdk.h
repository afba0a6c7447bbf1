#pragma once
// The phone side of the game's adverts, simulated for the desktop and the tests: the store
// SDK class and the partner helper class, answering the way the game's ad providers expect. Outcomes of shown videos,
// interstitials and config fetches come back as messages to the "AdManager" object, or,
// for the partner's rewarded video, through its poll method.
#include <map>
#include <string>

#include "engine/platform/simulated_java_side.h"

namespace eng {

struct SimulatedAdSettings {
  bool videoLoaded = true;          // a rewarded video is ready to play
  bool videoCompletes = true;       // a played video is watched to the end (else it fails)
  bool interstitialLoaded = true;   // the partner helper has an interstitial ready
  bool configFetchSucceeds = true;  // the remote settings fetch succeeds
  int answerDelayFrames = 2;        // frames between a show / fetch call and its outcome
  std::map<std::string, std::string> remoteValues{{"TimePop_Up", "120"}, {"OpenLevel", "0"}};
};

class SimulatedAdSdk {
 public:
  static constexpr const char* kAdSdkClass = "com.mebo.general.ad.AdSDK";
  static constexpr const char* kPartnerClass = "com.prunt.PruntHelper";
  static constexpr const char* kAdManagerObject = "AdManager";

  // Answers of the partner's reward poll.
  static constexpr int kRewardUnknown = 0;
  static constexpr int kRewardSuccess = 2;
  static constexpr int kRewardFail = 3;

  static SimulatedAdSettings Settings();
  static void SetSettings(SimulatedAdSettings settings);

  // Preinstalls both classes on the simulated Java side (SimulatedJavaSide::Reset puts them
  // and the default settings back). Idempotent.
  static void Install();

  // The two classes with all their methods.
  static JavaClasses DefaultClasses();
  // Default settings, no reward in flight.
  static void ResetState();
};

}  // namespace eng
