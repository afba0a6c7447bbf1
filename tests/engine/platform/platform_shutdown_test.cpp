#include "engine/platform/platform_shutdown.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/platform/main_thread_inbox.h"
#include "engine/platform/thread_pool.h"

namespace eng {
namespace {

TEST(PlatformShutdownTest, WorkersFinishAndAreJoinedBeforeTheInboxIsCleared) {
  ThreadPool pool(4);
  MainThreadInbox inbox;
  std::atomic<int> workDone{0};
  std::atomic<int> deliveries{0};
  inbox.Post([&] { deliveries.fetch_add(1); });  // already waiting: dropped, not run
  for (int i = 0; i < 200; ++i) {
    pool.QueueUserWorkItem([&] {
      // Still working when the shutdown begins, so its posts come after that point.
      while (!pool.IsShutDown()) std::this_thread::yield();
      workDone.fetch_add(1);
      inbox.Post([&] { deliveries.fetch_add(1); });
    });
  }

  PlatformShutdown(pool, inbox);

  // Had the inbox been cleared first, posts from late workers would still be waiting.
  EXPECT_EQ(workDone.load(), 200);
  EXPECT_EQ(inbox.Pending(), 0u);
  EXPECT_EQ(inbox.Drain(), 0u);
  EXPECT_EQ(deliveries.load(), 0);
  EXPECT_TRUE(pool.IsShutDown());
}

}  // namespace
}  // namespace eng
