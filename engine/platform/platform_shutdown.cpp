/*
 * Runs one teardown sequence for both overloads, which differ in whether the simulated UI thread
 * is stopped too.
 */
#include "engine/platform/platform_shutdown.h"

#include "engine/core/log.h"
#include "engine/platform/main_thread_inbox.h"
#include "engine/platform/simulated_java_side.h"
#include "engine/platform/thread_pool.h"

namespace eng {

namespace {
void Finish(ThreadPool& pool, MainThreadInbox& inbox, bool stopUiThread) {
  pool.Shutdown();
  // That thread is process-wide, so the overload working on a given pool and inbox leaves it
  // running.
  if (stopUiThread) SimulatedJavaSide::Shutdown();
  if (const std::size_t dropped = inbox.Clear()) Log("Platform shutdown dropped {} main-thread item(s)", dropped);
}
}  // namespace

void PlatformShutdown() { Finish(ThreadPool::Shared(), MainThreadInbox::Main(), true); }

void PlatformShutdown(ThreadPool& pool, MainThreadInbox& inbox) { Finish(pool, inbox, false); }

}  // namespace eng
