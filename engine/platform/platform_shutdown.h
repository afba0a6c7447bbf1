#pragma once
// Orderly end of the platform layer, called once by the application as it exits.
//
// Order matters: worker threads may still post to the main-thread inbox, so every worker
// (the pool and the phone UI thread) is joined first and the inbox is emptied last. Items
// left in the inbox are dropped, not run: there is no frame left to run them in.
namespace eng {

class MainThreadInbox;
class ThreadPool;

// Shuts the shared pool down (its queued items still run), stops the simulated phone UI
// thread, then clears MainThreadInbox::Main().
void PlatformShutdown();

// The same order on a given pool and inbox.
void PlatformShutdown(ThreadPool& pool, MainThreadInbox& inbox);

}  // namespace eng
