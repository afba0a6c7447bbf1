/*
 * Checks the queue that carries work from posting threads to the one thread that drains it. Drain
 * runs the items that were waiting when it began and returns their number; items posted meanwhile
 * wait for the next call. Clear throws waiting items away, and faulty items are logged without
 * stopping the rest. Apart from the last test, which looks at Main(), the tests use an inbox of
 * their own and share no queue.
 */
#include "engine/platform/main_thread_inbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/log_capture.h"

namespace eng {
namespace {

TEST(MainThreadInboxTest, ManyPostingThreadsLoseNothingAndKeepEachThreadsOrder) {
  struct Case {
    int threads;
    int itemsPerThread;
  };
  for (const Case c : {Case{1, 2000}, Case{4, 1000}, Case{16, 250}}) {
    MainThreadInbox inbox;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(c.threads);  // touched only by the draining thread
    int offMain = 0;
    std::atomic<int> postersDone{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < c.threads; ++t) {
      posters.emplace_back([&, t] {
        for (int i = 0; i < c.itemsPerThread; ++i) {
          inbox.Post([&, t, i] {
            // Recorded per poster, because order is promised only among one thread's items; those
            // of different threads may interleave freely.
            seen[t].push_back(i);
            if (std::this_thread::get_id() != mainThread) ++offMain;
          });
        }
        postersDone.fetch_add(1);
      });
    }
    // Drain while the posters are still at it, as the frame loop would.
    while (postersDone.load() < c.threads) inbox.Drain();
    for (auto& t : posters) t.join();
    // Items posted after the loop's last Drain began are still waiting when the loop ends, so one
    // more drain is needed once the posters are joined.
    inbox.Drain();

    EXPECT_EQ(inbox.Pending(), 0u);
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < c.threads; ++t) {
      ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(c.itemsPerThread)) << "thread " << t;
      for (int i = 0; i < c.itemsPerThread; ++i) {
        ASSERT_EQ(seen[t][i], i) << "thread " << t << " out of order";
      }
    }
  }
}

TEST(MainThreadInboxTest, ItemsPostedWhileDrainingWaitForTheNextDrain) {
  MainThreadInbox inbox;
  std::vector<std::string> ran;
  inbox.Post([&] {
    ran.push_back("a");
    inbox.Post([&] {
      ran.push_back("a.1");
      inbox.Post([&] { ran.push_back("a.1.1"); });
    });
  });
  inbox.Post([&] { ran.push_back("b"); });

  const std::vector<std::vector<std::string>> perDrain = {{"a", "b"}, {"a", "b", "a.1"}, {"a", "b", "a.1", "a.1.1"}};
  // What each drain returns: a and b, then a.1, then a.1.1. perDrain holds the running total
  // instead.
  const std::size_t counts[] = {2, 1, 1};
  for (std::size_t frame = 0; frame < perDrain.size(); ++frame) {
    EXPECT_EQ(inbox.Drain(), counts[frame]) << "drain " << frame;
    EXPECT_EQ(ran, perDrain[frame]) << "drain " << frame;
  }
  EXPECT_EQ(inbox.Drain(), 0u);
}

TEST(MainThreadInboxTest, ThrowingItemIsLoggedAndTheRestStillRunInOrder) {
  testing::LogCapture log;
  MainThreadInbox inbox;
  std::vector<int> ran;
  inbox.Post([&] { ran.push_back(1); });
  inbox.Post([] { throw std::runtime_error("missing object"); });
  inbox.Post([&] { ran.push_back(3); });
  // An int is not a std::exception and carries no message, so it is reported as "non-standard".
  inbox.Post([] { throw 7; });
  inbox.Post([&] { ran.push_back(5); });
  // The two items that threw are counted too.
  EXPECT_EQ(inbox.Drain(), 5u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(log.Errors({"missing object"}), 1);
  EXPECT_EQ(log.Errors({"non-standard"}), 1);
}

TEST(MainThreadInboxTest, NestedDrainIsRefusedSoFrameOrderHolds) {
  testing::LogCapture log;
  MainThreadInbox inbox;
  std::vector<std::string> ran;
  inbox.Post([&] {
    inbox.Post([&] { ran.push_back("posted during drain"); });
    // Refused with 0 although an item is waiting: running it here would put it ahead of "outer".
    EXPECT_EQ(inbox.Drain(), 0u);
    ran.push_back("outer");
  });
  inbox.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
  EXPECT_EQ(log.Warnings({"already draining"}), 1);
  inbox.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "posted during drain"}));
}

TEST(MainThreadInboxTest, ClearDropsPendingItemsUnrun) {
  MainThreadInbox inbox;
  int ran = 0;
  for (int i = 0; i < 5; ++i) inbox.Post([&] { ++ran; });
  EXPECT_EQ(inbox.Pending(), 5u);
  EXPECT_EQ(inbox.Clear(), 5u);
  EXPECT_EQ(inbox.Pending(), 0u);
  EXPECT_EQ(inbox.Drain(), 0u);
  EXPECT_EQ(ran, 0);
  inbox.Post([&] { ++ran; });  // still usable afterwards
  inbox.Drain();
  EXPECT_EQ(ran, 1);
}

TEST(MainThreadInboxTest, EmptyItemIsIgnored) {
  testing::LogCapture log;
  MainThreadInbox inbox;
  // Turned away when posted, so it does not count as pending and leaves only a warning.
  inbox.Post(nullptr);
  EXPECT_EQ(inbox.Pending(), 0u);
  EXPECT_EQ(log.Warnings({"empty"}), 1);
}

TEST(MainThreadInboxTest, MainIsOneProcessWideInbox) {
  EXPECT_EQ(&MainThreadInbox::Main(), &MainThreadInbox::Main());
}

}  // namespace
}  // namespace eng
