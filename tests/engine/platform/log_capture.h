#pragma once
// Records what goes through the default logger while in scope, for tests that check that a
// fault was reported (and reported once).
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace eng::testing {

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages at exactly this level containing every one of the given parts.
  int Count(spdlog::level::level_enum level, std::initializer_list<std::string_view> parts = {}) const {
    std::lock_guard lock(sink_->recordsMutex);
    return static_cast<int>(std::count_if(sink_->records.begin(), sink_->records.end(), [&](const Record& r) {
      return r.level == level && std::all_of(parts.begin(), parts.end(), [&](std::string_view p) {
               return r.text.find(p) != std::string::npos;
             });
    }));
  }
  int Warnings(std::initializer_list<std::string_view> parts = {}) const { return Count(spdlog::level::warn, parts); }
  int Errors(std::initializer_list<std::string_view> parts = {}) const { return Count(spdlog::level::err, parts); }

 private:
  struct Record {
    spdlog::level::level_enum level;
    std::string text;
  };
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    mutable std::mutex recordsMutex;
    std::vector<Record> records;

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      std::lock_guard lock(recordsMutex);
      records.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

}  // namespace eng::testing
