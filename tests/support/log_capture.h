// Captures the daemon's log lines in-process for as long as the object lives.
#pragma once

#include <mutex>
#include <condition_variable>
#include <string>
#include <vector>

class LogCapture {
 public:
  struct Line {
    int priority;
    std::string tag;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts() const;
  // Lines whose text equals `text` exactly.
  size_t Count(const std::string& text) const;
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  // Whether any line, text or tag, holds `needle` anywhere.
  bool AnyLineHolds(const std::string& needle) const;
  // Waits until a line with exactly this text has been logged; false on time-out.
  bool WaitFor(const std::string& text, int timeoutMs) const;
  void Clear();

 private:
  static void Sink(int priority, const char* tag, const char* text, void* context);

  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<Line> lines_;
};
