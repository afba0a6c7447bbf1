/*
 * Provides two scoped helpers, one owning a folder on disk and the other a sink on spdlog's
 * default logger; both undo their effect in the destructor. Log messages pass from the logger
 * through Sink into a list, which the query methods read under a lock.
 */
#pragma once
// Helpers shared by the audio and render tests: a scratch data folder and log capture.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace enginetest {

// A folder under the temp dir named after the running test, removed afterwards.
class ScratchFolder {
 public:
  // Needs a running test, because current_test_info returns null outside one.
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("siegeline-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    // Parameterised tests have slashes in their names, as in Orders/Queue. Left in, they would
    // make nested folders, and the destructor would remove just the innermost.
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload does not report failures by throwing; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // reader opens it.
    std::ofstream(p) << text;
  }

 private:
  std::filesystem::path path_;
};

// Records warnings and errors of the default logger while alive.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages at warning level or above that contain the text.
  int Count(const std::string& text) const {
    std::lock_guard lock(sink_->recordsMutex);
    return static_cast<int>(std::count_if(sink_->records.begin(), sink_->records.end(), [&](const auto& r) {
      return r.first >= spdlog::level::warn && r.second.find(text) != std::string::npos;
    }));
  }
  int Problems() const { return Count(""); }
  // Unlike Count, this includes records below warning level that reach the sink.
  std::string All() const {
    std::lock_guard lock(sink_->recordsMutex);
    std::string out;
    for (auto& r : sink_->records) out += r.second + "\n";
    return out;
  }

 private:
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    // The base class holds its own mutex during sink_it_, but that one is protected, so LogCapture
    // shares this one with the writer.
    std::mutex recordsMutex;
    std::vector<std::pair<spdlog::level::level_enum, std::string>> records;

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      std::lock_guard lock(recordsMutex);
      // The payload is a view that is valid only during the call, so the text is copied.
      records.emplace_back(msg.level, std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

}  // namespace enginetest
