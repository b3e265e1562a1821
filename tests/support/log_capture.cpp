/*
 * Stores the log lines handed to a registered sink and lets tests query them or wait for them.
 * Lines may arrive from another thread, so the sink and the queries share one mutex, and each new
 * line wakes the waiters. Lines accumulate until Clear, which a test calls before the action whose
 * output it wants to count.
 */
#include "tests/support/log_capture.h"

#include <android/log_host.h>

#include <algorithm>
#include <chrono>

// The sink is a static function, so the object travels as its context pointer.
LogCapture::LogCapture() { host_log_set_sink(&LogCapture::Sink, this); }

// Once this returns, no thread is inside Sink with this object any more.
LogCapture::~LogCapture() { host_log_set_sink(nullptr, nullptr); }

void LogCapture::Sink(int priority, const char* tag, const char* text, void* context) {
  auto* self = static_cast<LogCapture*>(context);
  std::lock_guard<std::mutex> lock(self->mutex_);
  self->lines_.push_back({priority, tag, text});
  self->added_.notify_all();
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy made under the lock, so the caller can iterate while logging goes on.
  return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> texts;
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

size_t LogCapture::Count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; });
}

bool LogCapture::AnyLineHolds(const std::string& needle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(needle) != std::string::npos || line.tag.find(needle) != std::string::npos;
  });
}

bool LogCapture::WaitFor(const std::string& text, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition is tested before any waiting, so a line stored earlier and not cleared satisfies
  // the call at once.
  return added_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; });
  });
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}
