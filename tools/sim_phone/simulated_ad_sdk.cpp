/*
 * Builds tables of callable methods that stand in for two Java classes, checking each call's
 * argument types and answering from one shared settings object. Store outcomes go back as delayed
 * messages to the ad manager object, while the partner's rewarded video stores its outcome for the
 * game to collect by polling. The settings, the pending reward answer and a request counter sit in
 * one mutex-guarded state. Install hands the table builder and the reset function to the simulated
 * Java side.
 */
#include "tools/sim_phone/simulated_ad_sdk.h"

#include <initializer_list>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/java_bridge.h"

namespace eng {

namespace {

struct AdState {
  std::mutex mutex;
  SimulatedAdSettings settings;
  int rewardAnswer = SimulatedAdSdk::kRewardUnknown;
  int rewardRequest = 0;  // only the latest request's outcome counts
};

AdState& State() {
  static AdState state;
  return state;
}

// Returns a copy, so callers can read several fields without holding the lock. Don't call it with
// the mutex already held: std::mutex is not recursive.
SimulatedAdSettings Current() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

// The cases depend on the order of alternatives in JavaArg, so reordering that variant would
// change every signature.
char Kind(const JavaArg& arg) {
  switch (arg.index()) {
    case 0: return 'i';
    case 1: return 'b';
    default: return 's';
  }
}

std::string Signature(const JavaArgs& args) {
  std::string sig;
  for (const JavaArg& a : args) sig += Kind(a);
  return sig;
}

// Java overloads by signature ("s" = string, "i" = int, "b" = bool). A call matching none of
// them is what the JVM reports as a missing method.
template <class Sigs>
void RequireSignature(std::string_view method, const JavaArgs& args, const Sigs& sigs) {
  // Three strings and an int give "sssi"; a call without arguments gives "", which is why methods
  // taking none list {""}.
  const std::string actual = Signature(args);
  for (const auto& sig : sigs) {
    if (sig == actual) return;
  }
  throw JavaException("NoSuchMethodError: " + std::string(method) + DescribeJavaArgs(args));
}

// A braced list can't deduce the template's Sigs, so this overload accepts it. Naming the template
// argument explicitly picks the template instead of recursing here.
void RequireSignature(std::string_view method, const JavaArgs& args, std::initializer_list<std::string_view> sigs) {
  RequireSignature<std::initializer_list<std::string_view>>(method, args, sigs);
}

// A method with no effect on the simulated side beyond being recorded.
JavaMethod NoOp(std::string method, std::initializer_list<std::string_view> sigs) {
  // The signatures are copied into strings because the initializer list's backing array does not
  // outlive the call to NoOp, while the returned lambda does.
  return [method = std::move(method), kept = std::vector<std::string>(sigs.begin(), sigs.end())](
             const JavaArgs& args) -> JavaResult {
    RequireSignature(method, args, kept);
    return {};
  };
}

std::string RemoteValue(const std::string& key) {
  const SimulatedAdSettings s = Current();
  const auto it = s.remoteValues.find(key);
  return it == s.remoteValues.end() ? std::string() : it->second;
}

// The delay is read when the call is made, so later settings changes don't move an answer already
// queued.
void Answer(const char* method, const std::string& value) {
  SimulatedJavaSide::SendMessageAfterFrames(Current().answerDelayFrames, SimulatedAdSdk::kAdManagerObject, method,
                                            value);
}

std::map<std::string, JavaMethod> StoreSdk() {
  std::map<std::string, JavaMethod> m;
  m["LogEvent"] = NoOp("LogEvent", {"s", "sssi"});
  m["FetchConfig"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("FetchConfig", args, {""});
    Answer("AfterFetchConfig", Current().configFetchSucceeds ? "success" : "fail");
    return {};
  };
  m["GetOnlineValue"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("GetOnlineValue", args, {"s"});
    // The signature check above guarantees exactly one string argument, so neither the index nor
    // std::get can fail.
    return RemoteValue(std::get<std::string>(args[0]));
  };
  m["ShowInterstitial"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("ShowInterstitial", args, {"s"});
    Answer("AfterPlayInterstitial", "success");
    return {};
  };
  m["isVideoLoaded"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("isVideoLoaded", args, {""});
    return Current().videoLoaded;
  };
  m["ShowVideo"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("ShowVideo", args, {""});
    // One snapshot keeps both flags consistent. With videoLoaded true and videoCompletes false,
    // the answer is "fail".
    const SimulatedAdSettings s = Current();
    Answer("AfterPlayVideo", s.videoLoaded && s.videoCompletes ? "success" : "fail");
    return {};
  };
  return m;
}

std::map<std::string, JavaMethod> PartnerHelper() {
  std::map<std::string, JavaMethod> m;
  m["onEventCustom"] = NoOp("onEventCustom", {"s", "sss"});
  m["isInterstitialAdLoaded"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("isInterstitialAdLoaded", args, {""});
    return Current().interstitialLoaded;
  };
  // Unlike the store's ShowInterstitial, this sends no outcome message.
  m["showInterstitialAd"] = NoOp("showInterstitialAd", {"i"});
  m["isRewardVideoAdLoaded"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("isRewardVideoAdLoaded", args, {""});
    return Current().videoLoaded;
  };
  m["showRewardVideoAd"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("showRewardVideoAd", args, {"i"});
    const SimulatedAdSettings s = Current();
    const int outcome = s.videoLoaded && s.videoCompletes ? SimulatedAdSdk::kRewardSuccess : SimulatedAdSdk::kRewardFail;
    int request;
    {
      std::lock_guard lock(State().mutex);
      // Taking a new number and clearing the answer under one lock drops any uncollected outcome
      // of an earlier video.
      request = ++State().rewardRequest;
      State().rewardAnswer = SimulatedAdSdk::kRewardUnknown;
    }
    // The outcome is fixed at show time and captured by value. Until the delay has passed, polls
    // see kRewardUnknown.
    SimulatedJavaSide::AfterFrames(s.answerDelayFrames, [request, outcome] {
      std::lock_guard lock(State().mutex);
      // If request 2 starts before request 1 is answered, the callback for 1 finds the counter at
      // 2 and leaves the answer alone.
      if (State().rewardRequest == request) State().rewardAnswer = outcome;
    });
    return {};
  };
  m["rewardVideoCallBack"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("rewardVideoCallBack", args, {""});
    std::lock_guard lock(State().mutex);
    // An outcome is reported once; the next poll starts from "unknown" again.
    return std::exchange(State().rewardAnswer, SimulatedAdSdk::kRewardUnknown);
  };
  m["getControlParameters"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("getControlParameters", args, {"s"});
    return RemoteValue(std::get<std::string>(args[0]));
  };
  m["showBannerAd"] = NoOp("showBannerAd", {"i", "iii"});
  m["showNativeAd"] = NoOp("showNativeAd", {"i"});
  m["showToast"] = NoOp("showToast", {"s"});
  for (const char* name : {"hideBannerAd", "showSquareAd", "hideSquareAd", "hideNativeAd", "showAntiAddictionTips",
                           "showAuthenticationDialog", "onEventRegister", "onEventPurchase"}) {
    m[name] = NoOp(name, {""});
  }
  m["appExit"] = [](const JavaArgs& args) -> JavaResult {
    RequireSignature("appExit", args, {""});
    Application::Quit();
    return {};
  };
  return m;
}

}  // namespace

SimulatedAdSettings SimulatedAdSdk::Settings() { return Current(); }

void SimulatedAdSdk::SetSettings(SimulatedAdSettings settings) {
  std::lock_guard lock(State().mutex);
  State().settings = std::move(settings);
}

void SimulatedAdSdk::Install() { SimulatedJavaSide::Preinstall({"ad SDK", DefaultClasses, ResetState}); }

JavaClasses SimulatedAdSdk::DefaultClasses() {
  return {{kAdSdkClass, StoreSdk()}, {kPartnerClass, PartnerHelper()}};
}

void SimulatedAdSdk::ResetState() {
  std::lock_guard lock(State().mutex);
  State().settings = SimulatedAdSettings{};
  State().rewardAnswer = kRewardUnknown;
  // The counter moves on instead of returning to 0, so callbacks queued before the reset never
  // match. With request 1 pending, the reset makes it 2 and the next video gets 3; restarting at 0
  // would reuse 1 and accept the old outcome.
  ++State().rewardRequest;
}

}  // namespace eng
