/*
 * Checks both directions of traffic between C++ and a simulated Java side: static calls that
 * return an answer at once, and messages that wait in the main thread's inbox until a frame drains
 * it. Tests script answers with SimulatedJavaSide, call through JavaBridge, then look at the
 * answer, the call log and the captured log lines. The fixture's Frame() ticks the Java side first
 * and drains the inbox second, so a message that falls due in a tick is delivered in that same
 * frame. Scripts, call log, receiver and inbox are shared by the whole process, so the fixture
 * resets them around its tests.
 */
#include "engine/platform/java_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "tests/engine/platform/java_side_fixture.h"
#include "tests/engine/platform/log_capture.h"

namespace eng {
namespace {

using JavaBridgeTest = testing::JavaSideTest;

// Not among the fixture's preinstalled classes, so after a Reset it is missing until a test
// scripts a method on it.
constexpr const char* kTestClass = "com.example.Probe";

// ---- calls -----------------------------------------------------------------------------

TEST_F(JavaBridgeTest, UnknownClassOrMethodWarnsOncePerNameAndAnswersEmpty) {
  struct Case {
    const char* what;
    const char* className;
    const char* method;
  };
  // Makes the class itself known, so the second case fails on the method and not on the class.
  SimulatedJavaSide::Script(kTestClass, "known", [](const JavaArgs&) -> JavaResult { return 1; });
  const Case cases[] = {
      {"unknown class", "com.example.Missing", "anything"},
      {"unknown method", kTestClass, "missingMethod"},
      {"preinstalled class, unknown method", testing::kDeviceClass, "NoSuchThing"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so the counts below cover only this case's twelve calls: three
    // rounds of four call forms.
    testing::LogCapture log;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallStatic(c.className, c.method, {1})))
          << c.what;
      EXPECT_EQ(JavaBridge::CallStaticInt(c.className, c.method), 0) << c.what;
      EXPECT_FALSE(JavaBridge::CallStaticBool(c.className, c.method)) << c.what;
      EXPECT_EQ(JavaBridge::CallStaticString(c.className, c.method), "") << c.what;
    }
    // Twelve calls leave one warning, so CallStatic and the typed forms must share the memory of
    // names already reported.
    EXPECT_EQ(log.Warnings({c.className}), 1) << c.what;
    EXPECT_EQ(log.Warnings({c.method}), 1) << c.what;
    EXPECT_EQ(log.Errors(), 0) << c.what;
  }
  // Another method of the same unknown class is a new name, so a new warning.
  testing::LogCapture log;
  JavaBridge::CallStatic("com.example.Missing", "otherMethod");
  EXPECT_EQ(log.Warnings({"com.example.Missing", "otherMethod"}), 1);
}

TEST_F(JavaBridgeTest, ScriptedMethodGetsTheBoxedArgumentsAndItsAnswerComesBack) {
  JavaArgs received;
  // The handler runs inside the call, so received is filled by the time CallStaticString returns.
  SimulatedJavaSide::Script(kTestClass, "describe", [&](const JavaArgs& args) -> JavaResult {
    received = args;
    return std::string("described");
  });
  // A string literal must box as a string, not as a bool.
  const JavaArgs sent = {"OPEN_GAME", std::string("Level"), 3, true, false};
  EXPECT_EQ(JavaBridge::CallStaticString(kTestClass, "describe", sent), "described");
  // ASSERT and not EXPECT, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(received.size(), 5u);
  // std::get throws when the box holds another type, so these lines check the boxed type as well
  // as the value.
  EXPECT_EQ(std::get<std::string>(received[0]), "OPEN_GAME");
  EXPECT_EQ(std::get<std::string>(received[1]), "Level");
  EXPECT_EQ(std::get<int>(received[2]), 3);
  EXPECT_EQ(std::get<bool>(received[3]), true);
  EXPECT_EQ(std::get<bool>(received[4]), false);

  const auto calls = SimulatedJavaSide::CallsTo(kTestClass, "describe");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, sent);
}

TEST_F(JavaBridgeTest, TypedCallsUnboxMatchingResultsAndWarnOncePerMethodOnAMismatch) {
  struct Case {
    const char* method;
    JavaResult answer;
    // What each typed call should give: the answer itself when the types match, otherwise that
    // type's zero value. Nothing is converted, so 7 does not read as true and true does not read
    // as 1.
    int asInt;
    bool asBool;
    const char* asString;
    int warnings;  // a mismatch is reported once per method, whatever the type asked for
  };
  const Case cases[] = {
      {"int", JavaResult{7}, 7, false, "", 1},
      {"bool", JavaResult{true}, 0, true, "", 1},
      {"string", JavaResult{std::string("abc")}, 0, false, "abc", 1},
      {"void", JavaResult{}, 0, false, "", 0},  // empty is not a mismatch
  };
  for (const Case& c : cases) {
    // The answer is copied into the handler, so the script does not depend on cases, which goes
    // out of scope before TearDown resets the Java side.
    SimulatedJavaSide::Script(kTestClass, c.method, [answer = c.answer](const JavaArgs&) { return answer; });
    testing::LogCapture log;
    // For "int" the bool and string calls mismatch in both rounds, four times in all, yet one
    // warning is expected. CallStatic hands back the answer as it is and has nothing to mismatch.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(JavaBridge::CallStatic(kTestClass, c.method), c.answer) << c.method;
      EXPECT_EQ(JavaBridge::CallStaticInt(kTestClass, c.method), c.asInt) << c.method;
      EXPECT_EQ(JavaBridge::CallStaticBool(kTestClass, c.method), c.asBool) << c.method;
      EXPECT_EQ(JavaBridge::CallStaticString(kTestClass, c.method), c.asString) << c.method;
    }
    EXPECT_EQ(log.Warnings({"expected"}), c.warnings) << c.method;
  }
}

TEST_F(JavaBridgeTest, FailedMethodLogsAnErrorOnEveryCallAndAnswersEmpty) {
  SimulatedJavaSide::Script(kTestClass, "value", [](const JavaArgs&) -> JavaResult { return 5; });
  // Failing a method overrides the script it already has: the calls below get empty and 0, not 5.
  SimulatedJavaSide::Fail(kTestClass, "value");
  {
    testing::LogCapture log;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallStatic(kTestClass, "value", {"x"})));
    EXPECT_EQ(JavaBridge::CallStaticInt(kTestClass, "value"), 0);
    // Unlike the warnings for missing names, this error is not limited to once: two calls, two
    // errors.
    EXPECT_EQ(log.Errors({kTestClass, "value", "threw"}), 2);
    EXPECT_EQ(log.Warnings(), 0);
  }
  // A preinstalled method can be failed too, and a new script brings the method back.
  EXPECT_TRUE(JavaBridge::CallStaticBool(testing::kDeviceClass, "isReady"));
  SimulatedJavaSide::Fail(testing::kDeviceClass, "isReady");
  EXPECT_FALSE(JavaBridge::CallStaticBool(testing::kDeviceClass, "isReady"));
  SimulatedJavaSide::Script(kTestClass, "value", [](const JavaArgs&) -> JavaResult { return 6; });
  EXPECT_EQ(JavaBridge::CallStaticInt(kTestClass, "value"), 6);
}

TEST_F(JavaBridgeTest, HandlersMayCallBackIntoTheJavaSide) {
  // A one-shot answer that re-scripts itself and calls another method while running.
  SimulatedJavaSide::Script(kTestClass, "helper", [](const JavaArgs&) -> JavaResult { return 10; });
  // The handler replaces its own script and calls the bridge while it is still running. That works
  // only if the running handler survives its replacement and no non-recursive lock is held around
  // it.
  SimulatedJavaSide::Script(kTestClass, "once", [](const JavaArgs&) -> JavaResult {
    SimulatedJavaSide::Script(kTestClass, "once", [](const JavaArgs&) -> JavaResult { return 0; });
    return JavaBridge::CallStaticInt(kTestClass, "helper") + 1;
  });
  // The first call still answers from the old handler, 10 + 1 = 11, although its script was
  // replaced midway. The second call reaches the replacement and gets 0.
  EXPECT_EQ(JavaBridge::CallStaticInt(kTestClass, "once"), 11);
  EXPECT_EQ(JavaBridge::CallStaticInt(kTestClass, "once"), 0);
}

TEST_F(JavaBridgeTest, RemovedClassIsMissingUntilReset) {
  const char* sdk = testing::kDeviceClass;
  EXPECT_TRUE(JavaBridge::HasClass(sdk));
  SimulatedJavaSide::RemoveClass(sdk);
  EXPECT_FALSE(JavaBridge::HasClass(sdk));
  {
    testing::LogCapture log;
    EXPECT_FALSE(JavaBridge::CallStaticBool(sdk, "isReady"));
    EXPECT_EQ(log.Warnings({sdk, "not found"}), 1);
  }
  SimulatedJavaSide::Script(kTestClass, "x", [](const JavaArgs&) -> JavaResult { return 1; });
  // Reset has to undo three things here: the removal of the preinstalled class, the script that
  // made the test class known, and the logged isReady call from above.
  SimulatedJavaSide::Reset();
  EXPECT_TRUE(JavaBridge::HasClass(sdk));
  EXPECT_FALSE(JavaBridge::HasClass(kTestClass));
  EXPECT_TRUE(SimulatedJavaSide::Calls().empty());
  // Reset also forgets the warnings already given.
  SimulatedJavaSide::RemoveClass(sdk);
  testing::LogCapture log;
  JavaBridge::CallStatic(sdk, "isReady");
  EXPECT_EQ(log.Warnings({sdk}), 1);
}

TEST_F(JavaBridgeTest, CallLogKeepsEveryCallInOrderIncludingFailedOnes) {
  SimulatedJavaSide::Script(kTestClass, "a", [](const JavaArgs&) -> JavaResult { return {}; });
  SimulatedJavaSide::Fail(kTestClass, "b");
  testing::LogCapture quiet;
  JavaBridge::CallStatic(kTestClass, "a", {1});
  JavaBridge::CallStatic(kTestClass, "b");
  // A call to an unknown class is logged too, so the call log records attempts and not just
  // answered calls.
  JavaBridge::CallStatic("com.example.Missing", "c");
  JavaBridge::CallStatic(kTestClass, "a", {2});
  const auto calls = SimulatedJavaSide::Calls();
  ASSERT_EQ(calls.size(), 4u);
  const char* methods[] = {"a", "b", "c", "a"};
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].method, methods[i]);
  // CallsTo filters by class and method, which leaves two of the four entries.
  EXPECT_EQ(SimulatedJavaSide::CallsTo(kTestClass, "a").size(), 2u);
  SimulatedJavaSide::ClearCalls();
  EXPECT_TRUE(SimulatedJavaSide::Calls().empty());
}

TEST_F(JavaBridgeTest, CallsFromManyThreadsAreAllAnswered) {
  // Atomic, because eight threads call into the handler and nothing in this test makes them take
  // turns.
  std::atomic<int> handled{0};
  SimulatedJavaSide::Script(kTestClass, "square", [&](const JavaArgs& args) -> JavaResult {
    handled.fetch_add(1);
    const int v = std::get<int>(args.at(0));
    return v * v;
  });
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // A different argument for each call, so an answer handed to the wrong thread would show:
        // t = 3 and i = 5 send 3005 and expect 9030025. The largest argument, 7199, still has a
        // square that fits an int.
        const int v = t * 1000 + i;
        // Wrong answers are counted here and checked once after the join, so a broken bridge gives
        // one failure and not up to 1600.
        if (JavaBridge::CallStaticInt(kTestClass, "square", {v}) != v * v) wrong.fetch_add(1);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(handled.load(), 1600);
  EXPECT_EQ(SimulatedJavaSide::CallsTo(kTestClass, "square").size(), 1600u);
}

// ---- messages back ---------------------------------------------------------------------

TEST_F(JavaBridgeTest, MessagesReachTheReceiverOnlyWhenTheMainThreadDrains) {
  std::thread javaThread([] {
    JavaBridge::SendMessage("AdManager", "AfterPlayVideo", "success");
    JavaBridge::SendMessage("AdManager", "AfterFetchConfig", "success");
    JavaBridge::SendMessage("Scheduler", "Wake", "");
  });
  // With the sender joined before the first frame, all three messages are already waiting, so an
  // early delivery would show in the check below.
  javaThread.join();
  EXPECT_TRUE(messages.empty());

  Frame();
  ASSERT_EQ(messages.size(), 3u);
  const char* methods[] = {"AfterPlayVideo", "AfterFetchConfig", "Wake"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(messages[i].method, methods[i]);
    EXPECT_TRUE(messages[i].onMainThread);
  }
  EXPECT_EQ(messages[0].object, "AdManager");
  EXPECT_EQ(messages[0].arg, "success");
  EXPECT_EQ(messages[2].object, "Scheduler");
}

TEST_F(JavaBridgeTest, ReceiverIsLookedUpAtDeliveryAndAMissingOneDropsWithAWarning) {
  JavaBridge::SendMessage("AdManager", "AfterPlayVideo", "fail");
  // The receiver was set when the message was sent and is gone when it is delivered. The drop and
  // the warning show that only the moment of delivery counts.
  JavaBridge::SetMessageReceiver(nullptr);
  testing::LogCapture log;
  Frame();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(log.Warnings({"AdManager", "AfterPlayVideo", "no message receiver"}), 1);

  std::vector<std::string> late;
  JavaBridge::SendMessage("AdManager", "AfterPlayVideo", "success");
  // Now the other way round: the message is sent with no receiver set and goes to the one
  // installed before the frame. The earlier "fail" was dropped for good, so late holds "success"
  // alone. The receiver refers to a local, which works because TearDown removes it before any
  // further drain.
  JavaBridge::SetMessageReceiver([&](const std::string&, const std::string&, const std::string& arg) {
    late.push_back(arg);
  });
  Frame();
  EXPECT_EQ(late, (std::vector<std::string>{"success"}));
}

TEST_F(JavaBridgeTest, DelayedMessageArrivesInTheFrameItWasDueThroughTheInbox) {
  struct Case {
    int delay;
    int expectedFrame;  // 0 and 1 both arrive with the next frame
  };
  // A delay of n arrives in frame n, but not before frame 1: -2, 0 and 1 all arrive in frame 1,
  // and 5 arrives in frame 5.
  for (const Case c : {Case{-2, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
    messages.clear();
    // Restarts the fixture's frame count for each case, so the frame recorded with the message can
    // be compared directly with expectedFrame.
    frame = 0;
    SimulatedJavaSide::SendMessageAfterFrames(c.delay, "AdManager", "AfterPlayVideo", std::to_string(c.delay));
    // Stops one frame short of delivery. For a delay of 0 that means no frame at all, so the check
    // below shows that even an immediate message waits for a drain.
    Frames(c.expectedFrame - 1);
    EXPECT_TRUE(messages.empty()) << "delay " << c.delay << " arrived early";
    Frame();
    ASSERT_EQ(messages.size(), 1u) << "delay " << c.delay;
    EXPECT_EQ(messages[0].frame, c.expectedFrame);
    EXPECT_EQ(messages[0].arg, std::to_string(c.delay));
    EXPECT_TRUE(messages[0].onMainThread);
    Frames(3);
    EXPECT_EQ(messages.size(), 1u) << "delay " << c.delay << " delivered twice";
  }
}

TEST_F(JavaBridgeTest, ScriptedMethodAnswersLaterWithAMessage) {
  SimulatedJavaSide::Script(kTestClass, "startJob", [](const JavaArgs& args) -> JavaResult {
    SimulatedJavaSide::SendMessageAfterFrames(std::get<int>(args.at(0)), "Worker", "JobDone", "ok");
    return true;
  });
  Frame();
  EXPECT_TRUE(JavaBridge::CallStaticBool(kTestClass, "startJob", {3}));  // during frame 1
  // The call came after frame 1's tick, so the delay of 3 is used up by the ticks of frames 2, 3
  // and 4. These two frames must still deliver nothing.
  Frames(2);
  EXPECT_TRUE(messages.empty());
  Frame();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].frame, 4);
  EXPECT_EQ(messages[0].object, "Worker");
  EXPECT_EQ(messages[0].method, "JobDone");
}

TEST_F(JavaBridgeTest, ScheduledActionsRunInScheduleOrderAndNewOnesWaitForTheNextTick) {
  std::vector<std::string> ran;
  SimulatedJavaSide::AfterFrames(2, [&] { ran.push_back("second tick, first"); });
  // The nested action is scheduled during tick 1 with a delay of 1, so it falls due in tick 2
  // together with the two actions that have a delay of 2.
  SimulatedJavaSide::AfterFrames(1, [&] {
    ran.push_back("first tick");
    SimulatedJavaSide::AfterFrames(1, [&] { ran.push_back("scheduled during tick"); });
  });
  SimulatedJavaSide::AfterFrames(2, [&] { ran.push_back("second tick, last"); });
  // A delay of 0 runs the action inside AfterFrames itself, before any tick.
  SimulatedJavaSide::AfterFrames(0, [&] { ran.push_back("now"); });
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  // Tick is enough here, without Frame, because these actions run in the tick itself and do not
  // pass through the inbox.
  SimulatedJavaSide::Tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "first tick"}));
  SimulatedJavaSide::Tick();
  // Scheduled during the first tick, so after both second-tick actions in schedule order.
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "first tick", "second tick, first", "second tick, last",
                                           "scheduled during tick"}));
}

TEST_F(JavaBridgeTest, ResetDropsScheduledMessages) {
  SimulatedJavaSide::SendMessageAfterFrames(2, "AdManager", "AfterPlayVideo", "success");
  SimulatedJavaSide::Reset();
  // Four frames go well past the delay of 2, so a message that survived the Reset would have
  // arrived by now.
  Frames(4);
  EXPECT_TRUE(messages.empty());
}

// ---- phone UI thread -------------------------------------------------------------------

TEST_F(JavaBridgeTest, UiThreadActionsRunInOrderOnOneThreadThatIsNotTheMainThread) {
  // Guards order and threads, which the UI thread fills and the test thread reads.
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 50; ++i) {
    JavaBridge::RunOnUiThread([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  }
  // Without this wait the checks could see a half-filled list, and an action could run after the
  // locals it refers to are gone.
  SimulatedJavaSide::WaitUiThreadIdle();
  std::lock_guard lock(mutex);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  for (const auto& id : threads) {
    EXPECT_NE(id, mainThread);
    EXPECT_EQ(id, threads.front());
  }
}

TEST_F(JavaBridgeTest, UiThreadShutdownFinishesPendingActionsAndRestartsOnUse) {
  std::atomic<int> ran{0};
  for (int i = 0; i < 20; ++i) JavaBridge::RunOnUiThread([&] { ran.fetch_add(1); });
  // Shutdown returns only after the queued actions have run, so the count is exact without
  // WaitUiThreadIdle.
  SimulatedJavaSide::Shutdown();
  EXPECT_EQ(ran.load(), 20);
  JavaBridge::RunOnUiThread([&] { ran.fetch_add(1); });
  SimulatedJavaSide::WaitUiThreadIdle();
  EXPECT_EQ(ran.load(), 21);
}

TEST_F(JavaBridgeTest, UiThreadCanHandWorkBackToTheMainThread) {
  JavaBridge::RunOnUiThread([] { JavaBridge::SendMessage("Scheduler", "FromUiThread", "hi"); });
  // Makes sure the message is in the inbox before the one frame that is expected to deliver it.
  SimulatedJavaSide::WaitUiThreadIdle();
  Frame();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].method, "FromUiThread");
  EXPECT_TRUE(messages[0].onMainThread);
}

// A plain TEST, since describing values needs no simulated Java side. Strings are quoted, which
// keeps "3" and 3 apart in a log line, and an empty result reads as void.
TEST(JavaValueTest, DescribesValuesForLogs) {
  EXPECT_EQ(DescribeJavaArgs({}), "()");
  EXPECT_EQ(DescribeJavaArgs({"Level", 3, true}), "(\"Level\", 3, true)");
  EXPECT_EQ(DescribeJavaValue(JavaResult{}), "void");
  EXPECT_EQ(DescribeJavaValue(JavaResult{false}), "false");
}

}  // namespace
}  // namespace eng
