/*
 * Drives the simulated ad SDKs through JavaBridge, by class and method name, and checks what comes
 * back. The store SDK answers a show or fetch call some frames later with a message to
 * "AdManager", which the fixture collects, while the partner SDK holds its reward outcome until it
 * is polled. Both follow one shared SimulatedAdSettings, which has to be set before the call it is
 * meant to affect. SimulatedJavaSide::Reset brings the default settings back, so tests that loop
 * over cases call it before each one.
 */
#include "tools/sim_phone/simulated_ad_sdk.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/java_bridge.h"
#include "tests/engine/platform/java_side_fixture.h"
#include "tests/engine/platform/log_capture.h"

namespace eng {
namespace {

class SimulatedAdSdkTest : public testing::JavaSideTest {
 protected:
  // Install comes first, so the simulated classes are already in place when the base fixture sets
  // up the Java side.
  void SetUp() override {
    SimulatedAdSdk::Install();
    JavaSideTest::SetUp();
  }
};

constexpr const char* kStore = SimulatedAdSdk::kAdSdkClass;
constexpr const char* kPartner = SimulatedAdSdk::kPartnerClass;

// The class names are written out here instead of using the constants above, so a changed constant
// does not go unnoticed.
TEST_F(SimulatedAdSdkTest, BothSdkClassesArePresentByDefault) {
  EXPECT_TRUE(JavaBridge::HasClass("com.mebo.general.ad.AdSDK"));
  EXPECT_TRUE(JavaBridge::HasClass("com.prunt.PruntHelper"));
}

// Store SDK calls whose outcome comes back later as a message to the ad manager.
TEST_F(SimulatedAdSdkTest, StoreSdkAnswersShowAndFetchCallsWithAdManagerMessages) {
  struct Case {
    const char* what;
    const char* method;
    JavaArgs args;
    bool videoLoaded;
    bool videoCompletes;
    bool fetchSucceeds;
    // Frames between the call and its answer. The rows use 1 to 4, so a fixed delay in the
    // simulation would fail.
    int delay;
    const char* answerMethod;
    const char* answer;
  };
  const Case cases[] = {
      {"video watched", "ShowVideo", {}, true, true, true, 2, "AfterPlayVideo", "success"},
      {"video abandoned", "ShowVideo", {}, true, false, true, 2, "AfterPlayVideo", "fail"},
      {"no video loaded", "ShowVideo", {}, false, true, true, 3, "AfterPlayVideo", "fail"},
      {"config fetched", "FetchConfig", {}, true, true, true, 1, "AfterFetchConfig", "success"},
      {"config fetch failed", "FetchConfig", {}, true, true, false, 4, "AfterFetchConfig", "fail"},
      {"interstitial", "ShowInterstitial", {"time"}, true, true, true, 2, "AfterPlayInterstitial", "success"},
  };
  for (const Case& c : cases) {
    SimulatedJavaSide::Reset();
    // Messages and the frame counter belong to the fixture and carry over from row to row. With
    // the counter back at 0, the frame stamped on a message can be compared directly with the
    // delay.
    messages.clear();
    frame = 0;
    SimulatedAdSettings settings;
    settings.videoLoaded = c.videoLoaded;
    settings.videoCompletes = c.videoCompletes;
    settings.configFetchSucceeds = c.fetchSucceeds;
    settings.answerDelayFrames = c.delay;
    SimulatedAdSdk::SetSettings(settings);

    testing::LogCapture log;
    // The call itself returns nothing, which the bridge reports as monostate. The outcome arrives
    // only as a message.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallStatic(kStore, c.method, c.args))) << c.what;
    // Stops one frame short of the answer. With a delay of 1 this runs no frame at all and checks
    // that the call does not answer at once.
    Frames(c.delay - 1);
    EXPECT_TRUE(messages.empty()) << c.what << ": answered early";
    // The first of these three frames is the one the answer is due on. The other two would reveal
    // a second answer, since exactly one message is expected.
    Frames(3);
    ASSERT_EQ(messages.size(), 1u) << c.what;
    EXPECT_EQ(messages[0].object, "AdManager") << c.what;
    EXPECT_EQ(messages[0].method, c.answerMethod) << c.what;
    EXPECT_EQ(messages[0].arg, c.answer) << c.what;
    EXPECT_EQ(messages[0].frame, c.delay) << c.what;
    EXPECT_EQ(log.Warnings() + log.Errors(), 0) << c.what;
  }
}

TEST_F(SimulatedAdSdkTest, LoadedFlagsAndRemoteValuesFollowTheSettings) {
  EXPECT_TRUE(JavaBridge::CallStaticBool(kStore, "isVideoLoaded"));
  EXPECT_TRUE(JavaBridge::CallStaticBool(kPartner, "isRewardVideoAdLoaded"));
  EXPECT_TRUE(JavaBridge::CallStaticBool(kPartner, "isInterstitialAdLoaded"));
  EXPECT_EQ(JavaBridge::CallStaticString(kStore, "GetOnlineValue", {"TimePop_Up"}), "120");
  EXPECT_EQ(JavaBridge::CallStaticString(kStore, "GetOnlineValue", {"OpenLevel"}), "0");
  EXPECT_EQ(JavaBridge::CallStaticString(kStore, "GetOnlineValue", {"NotAKey"}), "");

  SimulatedAdSettings settings;
  // One flag covers the videos of both SDKs, so the store and the partner must both report that
  // nothing is loaded.
  settings.videoLoaded = false;
  settings.interstitialLoaded = false;
  // "abc" is not a number on purpose: remote values are handed over as plain text, and reading
  // them is left to the caller.
  settings.remoteValues = {{"TimePop_Up", "abc"}, {"OpenLevel", "1"}};
  SimulatedAdSdk::SetSettings(settings);
  EXPECT_FALSE(JavaBridge::CallStaticBool(kStore, "isVideoLoaded"));
  EXPECT_FALSE(JavaBridge::CallStaticBool(kPartner, "isRewardVideoAdLoaded"));
  EXPECT_FALSE(JavaBridge::CallStaticBool(kPartner, "isInterstitialAdLoaded"));
  EXPECT_EQ(JavaBridge::CallStaticString(kStore, "GetOnlineValue", {"TimePop_Up"}), "abc");
  // The partner's call reads the same table of remote values as the store's GetOnlineValue.
  EXPECT_EQ(JavaBridge::CallStaticString(kPartner, "getControlParameters", {"OpenLevel"}), "1");

  // Reset restores the default settings, but the simulated classes stay installed and go on
  // answering.
  SimulatedJavaSide::Reset();
  EXPECT_TRUE(JavaBridge::CallStaticBool(kStore, "isVideoLoaded"));
  EXPECT_EQ(SimulatedAdSdk::Settings().remoteValues.at("TimePop_Up"), "120");
}

// The SDK methods accept exactly the argument lists the game's providers send.
TEST_F(SimulatedAdSdkTest, MethodsCheckTheirArgumentLists) {
  struct Case {
    const char* className;
    const char* method;
    // The types count as well as the number of arguments: showInterstitialAd takes 1 but not
    // "time", and the store's ShowInterstitial takes "time" but not 1.
    JavaArgs args;
    bool accepted;
  };
  const Case cases[] = {
      {kStore, "LogEvent", {"OPEN_GAME"}, true},
      {kStore, "LogEvent", {"CLASSIC_WIN", "Level", "HARD_3", 3}, true},
      {kStore, "LogEvent", {"CLASSIC_WIN", "Level", "HARD_3"}, false},  // the trailing 3 is required
      {kStore, "LogEvent", {7}, false},
      {kStore, "ShowInterstitial", {"time"}, true},
      {kStore, "ShowInterstitial", {1}, false},
      {kStore, "GetOnlineValue", {}, false},
      {kStore, "ShowVideo", {"GetGold"}, false},  // the placement is not passed on
      {kPartner, "onEventCustom", {"OPEN_GAME"}, true},
      {kPartner, "onEventCustom", {"PURCHASE", "Sku", "sku_chests"}, true},
      {kPartner, "onEventCustom", {"PURCHASE", "Sku", "sku_chests", 3}, false},
      {kPartner, "showInterstitialAd", {1}, true},
      {kPartner, "showInterstitialAd", {"time"}, false},
      {kPartner, "showRewardVideoAd", {1}, true},
      {kPartner, "showRewardVideoAd", {}, false},
      {kPartner, "showBannerAd", {3, 0, 2}, true},
      {kPartner, "showBannerAd", {3}, true},
      {kPartner, "showBannerAd", {3, 0}, false},
      {kPartner, "showNativeAd", {2}, true},
      {kPartner, "showNativeAd", {2, 0, 2}, false},  // only the first of three is passed on
      {kPartner, "showToast", {"message"}, true},
      {kPartner, "getControlParameters", {true}, false},
      {kPartner, "hideBannerAd", {}, true},
      {kPartner, "showSquareAd", {}, true},
      {kPartner, "hideSquareAd", {}, true},
      {kPartner, "hideNativeAd", {}, true},
      {kPartner, "showAntiAddictionTips", {}, true},
      {kPartner, "showAuthenticationDialog", {}, true},
      {kPartner, "onEventRegister", {}, true},
      {kPartner, "onEventPurchase", {}, true},
      {kPartner, "onEventPurchase", {1}, false},
      {kPartner, "rewardVideoCallBack", {}, true},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so the counts below belong to this one call.
    testing::LogCapture log;
    JavaBridge::CallStatic(c.className, c.method, c.args);
    // A wrong argument list shows up as exactly one logged error that names both the method and
    // NoSuchMethodError. Warnings are checked separately, so a misspelt method name in the table
    // is not mistaken for a refused argument list.
    EXPECT_EQ(log.Errors({c.method, "NoSuchMethodError"}), c.accepted ? 0 : 1)
        << c.className << "." << c.method << DescribeJavaArgs(c.args);
    EXPECT_EQ(log.Warnings(), 0) << c.className << "." << c.method << " should exist";
  }
}

TEST_F(SimulatedAdSdkTest, PartnerRewardPollReportsTheOutcomeOnceAfterTheDelay) {
  struct Case {
    bool loaded;
    bool completes;
    int delay;
    int outcome;
  };
  for (const Case c : {Case{true, true, 3, SimulatedAdSdk::kRewardSuccess},
                       Case{true, false, 2, SimulatedAdSdk::kRewardFail},
                       Case{false, true, 1, SimulatedAdSdk::kRewardFail}}) {
    SimulatedJavaSide::Reset();
    SimulatedAdSettings settings;
    settings.videoLoaded = c.loaded;
    settings.videoCompletes = c.completes;
    settings.answerDelayFrames = c.delay;
    SimulatedAdSdk::SetSettings(settings);

    // Polling before any video was requested must report nothing, and it must not disturb the
    // request that follows.
    EXPECT_EQ(JavaBridge::CallStaticInt(kPartner, "rewardVideoCallBack"), SimulatedAdSdk::kRewardUnknown);
    JavaBridge::CallStatic(kPartner, "showRewardVideoAd", {1});
    // Polled once per frame, as the game does.
    std::vector<int> answers;
    for (int f = 0; f < c.delay + 3; ++f) {
      Frame();
      answers.push_back(JavaBridge::CallStaticInt(kPartner, "rewardVideoCallBack"));
    }
    // Entry f is the poll after frame f + 1, so the outcome belongs at index delay - 1. With a
    // delay of 3 there are six polls and only the third, index 2, carries it. The later ones are
    // unknown again, because reading the outcome uses it up.
    std::vector<int> expected(c.delay + 3, SimulatedAdSdk::kRewardUnknown);
    expected[c.delay - 1] = c.outcome;
    EXPECT_EQ(answers, expected) << "delay " << c.delay;
    EXPECT_TRUE(messages.empty()) << "the partner SDK answers only through its poll";
  }
}

TEST_F(SimulatedAdSdkTest, OnlyTheLatestRewardRequestIsAnswered) {
  SimulatedAdSettings settings;
  settings.answerDelayFrames = 2;
  SimulatedAdSdk::SetSettings(settings);
  JavaBridge::CallStatic(kPartner, "showRewardVideoAd", {1});
  Frame();
  // The second request is set to be abandoned, so the outcome tells which of the two was answered.
  settings.videoCompletes = false;
  SimulatedAdSdk::SetSettings(settings);
  JavaBridge::CallStatic(kPartner, "showRewardVideoAd", {1});
  std::vector<int> answers;
  for (int f = 0; f < 4; ++f) {
    Frame();
    answers.push_back(JavaBridge::CallStaticInt(kPartner, "rewardVideoCallBack"));
  }
  // The first request was due on frame 2 and the second, made after frame 1, on frame 3. Polling
  // starts on frame 2, so the leading 0 shows that the first was dropped, and the failure in
  // second place is the answer to the later one.
  EXPECT_EQ(answers, (std::vector<int>{0, SimulatedAdSdk::kRewardFail, 0, 0}));
}

TEST_F(SimulatedAdSdkTest, PartnerAppExitQuitsTheApplication) {
  // Checked beforehand because the flag is static: if it were already set, the check after the
  // call would prove nothing.
  EXPECT_FALSE(Application::quitRequested());
  JavaBridge::CallStatic(kPartner, "appExit");
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SimulatedAdSdkTest, CallsAreRecordedForInspection) {
  JavaBridge::CallStatic(kStore, "LogEvent", {"OPEN_GAME"});
  JavaBridge::CallStatic(kStore, "LogEvent", {"ENTER_MAIN_SCENE"});
  JavaBridge::CallStatic(kStore, "isVideoLoaded");
  // CallsTo picks out one method and keeps the order of the calls, so the isVideoLoaded call to
  // the same class is not among the two.
  const auto events = SimulatedJavaSide::CallsTo(kStore, "LogEvent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].args, (JavaArgs{"OPEN_GAME"}));
  EXPECT_EQ(events[1].args, (JavaArgs{"ENTER_MAIN_SCENE"}));
}

}  // namespace
}  // namespace eng
