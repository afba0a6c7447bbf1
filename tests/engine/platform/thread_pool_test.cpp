/*
 * Checks the worker pool: items queued from outside or from other items run once each on a worker,
 * and Shutdown runs what is still queued before it joins the workers. Work after shutdown, empty
 * items and waiting for the pool from one of its own workers are refused with a log line. Items
 * refer to locals of the test, so a test must not leave their scope before Shutdown, WaitIdle or
 * the pool's destructor has seen the items finish.
 */
#include "engine/platform/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/sync_point.h"

namespace eng {
namespace {

TEST(ThreadPoolTest, RunsEveryItemExactlyOnceOnAWorker) {
  struct Case {
    std::size_t workers;
    int producers;
    int itemsPerProducer;
  };
  const Case cases[] = {{1, 1, 200}, {2, 4, 500}, {8, 8, 500}};
  for (const Case& c : cases) {
    const int total = c.producers * c.itemsPerProducer;
    // One counter per item, so a lost item (0) and a repeated one (2) cannot cancel out as they
    // could in a single total. make_unique starts the counters at zero.
    auto runs = std::make_unique<std::atomic<int>[]>(total);
    std::atomic<int> offWorker{0};
    ThreadPool pool(c.workers);
    EXPECT_EQ(pool.WorkerCount(), c.workers);
    std::vector<std::thread> producers;
    for (int p = 0; p < c.producers; ++p) {
      producers.emplace_back([&, p] {
        for (int i = 0; i < c.itemsPerProducer; ++i) {
          // Gives each producer its own range of slots: with 500 items each, item 7 of producer 2
          // gets slot 1007.
          const int slot = p * c.itemsPerProducer + i;
          EXPECT_TRUE(pool.QueueUserWorkItem([&, slot] {
            runs[slot].fetch_add(1);
            if (!pool.IsWorkerThread()) offWorker.fetch_add(1);
          }));
        }
      });
    }
    // Producers must finish before Shutdown, because a pool that is shut down refuses new items
    // and their EXPECT_TRUE would fail.
    for (auto& t : producers) t.join();
    pool.Shutdown();
    int wrong = 0;
    for (int i = 0; i < total; ++i) wrong += runs[i].load() != 1;
    EXPECT_EQ(wrong, 0) << c.workers << " workers, " << c.producers << " producers";
    EXPECT_EQ(offWorker.load(), 0);
  }
}

TEST(ThreadPoolTest, ShutdownFinishesItemsStillQueuedThenJoins) {
  ThreadPool pool(1);
  std::atomic<int> done{0};
  // The only worker is held until Shutdown has begun, so the rest is still queued then.
  pool.QueueUserWorkItem([&] {
    while (!pool.IsShutDown()) std::this_thread::yield();
  });
  for (int i = 0; i < 100; ++i) pool.QueueUserWorkItem([&] { done.fetch_add(1); });
  pool.Shutdown();
  EXPECT_EQ(done.load(), 100);
}

TEST(ThreadPoolTest, ShutdownIsIdempotentAndRefusesLaterWork) {
  testing::LogCapture log;
  ThreadPool pool(3);
  std::atomic<int> done{0};
  for (int i = 0; i < 50; ++i) pool.QueueUserWorkItem([&] { done.fetch_add(1); });

  std::vector<std::thread> closers;
  // Four threads shut the same pool down at once and a fifth call follows. Each call must return,
  // and no worker may be joined twice.
  for (int i = 0; i < 4; ++i) closers.emplace_back([&] { pool.Shutdown(); });
  for (auto& t : closers) t.join();
  pool.Shutdown();
  EXPECT_EQ(done.load(), 50);
  EXPECT_TRUE(pool.IsShutDown());

  // A refused item that ran anyway would add 1000, so done staying at 50 shows that it was
  // dropped.
  EXPECT_FALSE(pool.QueueUserWorkItem([&] { done.fetch_add(1000); }));
  EXPECT_EQ(log.Warnings({"shut down"}), 1);
  EXPECT_EQ(done.load(), 50);
}

TEST(ThreadPoolTest, DestructorJoinsAfterRunningQueuedItems) {
  std::atomic<int> done{0};
  {
    // The inner scope makes the destructor run before the check. done lives outside it, so it
    // still exists while the destructor finishes the queue.
    ThreadPool pool(2);
    for (int i = 0; i < 64; ++i) pool.QueueUserWorkItem([&] { done.fetch_add(1); });
  }
  EXPECT_EQ(done.load(), 64);
}

TEST(ThreadPoolTest, AllWorkersRunItemsAtTheSameTime) {
  // Every item waits until all of them have started: only a pool that really runs
  // that many at once gets through.
  for (std::size_t workers : {2u, 8u}) {
    ThreadPool pool(workers);
    testing::SyncPoint started;
    std::atomic<int> finished{0};
    for (std::size_t i = 0; i < workers; ++i) {
      pool.QueueUserWorkItem([&] {
        started.Arrive();
        // WaitFor gives false when its time limit passes, so with too few workers finished falls
        // short and the test fails instead of hanging.
        if (started.WaitFor(static_cast<int>(workers))) finished.fetch_add(1);
      });
    }
    pool.Shutdown();
    EXPECT_EQ(finished.load(), static_cast<int>(workers)) << workers << " workers";
  }
}

TEST(ThreadPoolTest, ThrowingItemIsLoggedAndTheWorkerCarriesOn) {
  testing::LogCapture log;
  // A single worker, so the last item can run only if that worker survived both throws.
  ThreadPool pool(1);
  std::atomic<int> done{0};
  pool.QueueUserWorkItem([] { throw std::runtime_error("bad shock wave"); });
  pool.QueueUserWorkItem([] { throw 42; });
  pool.QueueUserWorkItem([&] { done.fetch_add(1); });
  pool.Shutdown();
  EXPECT_EQ(done.load(), 1);
  EXPECT_EQ(log.Errors({"bad shock wave"}), 1);
  EXPECT_EQ(log.Errors({"non-standard"}), 1);
}

TEST(ThreadPoolTest, WaitIdleReturnsWhenEverythingRanAndThePoolStaysOpen) {
  ThreadPool pool(4);
  std::atomic<int> done{0};
  for (int round = 1; round <= 3; ++round) {
    for (int i = 0; i < 100; ++i) {
      // Items that queue follow-up work: idle means the follow-ups ran too.
      pool.QueueUserWorkItem([&] {
        done.fetch_add(1);
        // Queued while the outer item is still running, so the pool is not idle at any point
        // between the two.
        pool.QueueUserWorkItem([&] { done.fetch_add(1); });
      });
    }
    // Each round adds 100 items and 100 follow-ups, so done reads 200, 400 and 600. Later rounds
    // also show that waiting does not close the pool.
    pool.WaitIdle();
    EXPECT_EQ(done.load(), round * 200);
  }
  EXPECT_FALSE(pool.IsShutDown());
}

TEST(ThreadPoolTest, CallsThatWouldDeadlockFromAWorkerAreRefused) {
  testing::LogCapture log;
  ThreadPool pool(2);
  std::atomic<int> reached{0};
  pool.QueueUserWorkItem([&] {
    // Both calls would wait for the very item that makes them. They log an error and return, and
    // reached shows that the item got past them.
    pool.Shutdown();
    pool.WaitIdle();
    reached.fetch_add(1);
  });
  pool.Shutdown();
  EXPECT_EQ(reached.load(), 1);
  EXPECT_EQ(log.Errors({"Shutdown", "own workers"}), 1);
  EXPECT_EQ(log.Errors({"WaitIdle", "own workers"}), 1);
}

TEST(ThreadPoolTest, EmptyItemIsRefused) {
  testing::LogCapture log;
  ThreadPool pool(1);
  EXPECT_FALSE(pool.QueueUserWorkItem(nullptr));
  EXPECT_EQ(log.Warnings({"empty"}), 1);
}

TEST(ThreadPoolTest, SharedPoolIsOneInstanceWithAtLeastEightWorkers) {
  EXPECT_EQ(&ThreadPool::Shared(), &ThreadPool::Shared());
  EXPECT_GE(ThreadPool::Shared().WorkerCount(), 8u);
  std::atomic<int> done{0};
  for (int i = 0; i < 32; ++i) ThreadPool::Shared().QueueUserWorkItem([&] { done.fetch_add(1); });
  // The shared pool serves the whole process, so the test waits for it and does not shut it down.
  // The wait also keeps done alive until the items have run.
  ThreadPool::Shared().WaitIdle();
  EXPECT_EQ(done.load(), 32);
}

}  // namespace
}  // namespace eng
