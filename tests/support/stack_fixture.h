// Fixture for handler and builder tests: the tables loaded, the stand-in stack capturing every request and
// answering none, and the daemon's log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/command_table.h"
#include "core/notify_table.h"
#include "core/startup.h"
#include "imsCommonStruc.pb.h"
#include "tests/support/log_capture.h"
#include "vyx_test.h"

class StackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadCommandMap();
    LoadNotifyMap();
    g_imsStack = VyxIms::GetInstance();
    vyxtest::Reset();
    vyxtest::SetCapture(true);
    vyxtest::AnswerNever();
    savedLogLevel_ = logLevel;
  }

  void TearDown() override {
    vyxtest::Reset();
    logLevel = savedLogLevel_;
  }

  // Runs the request's command row as intake would, with the given token.
  static void Dispatch(imsCommonStruc::Request& request, uint32_t token = 1) {
    const CommandInfo* command = FindCommand(request.reqid());
    ASSERT_NE(command, nullptr) << "no row for " << request.reqid();
    ASSERT_NE(command->dispatchFunction, nullptr);
    RequestInfo info = {command, nullptr, 0};
    command->dispatchFunction(token, request, &info);
  }

  // The one record the stand-in received, as type T (null, with a test failure, otherwise).
  template <typename T>
  std::unique_ptr<T> TakeOnlyRecord(uint32_t* token = nullptr) {
    std::vector<vyxtest::CapturedRequest> requests = vyxtest::TakeRequests();
    EXPECT_EQ(requests.size(), 1u);
    if (requests.size() != 1) return nullptr;
    if (token != nullptr) *token = requests[0].token;
    T* typed = dynamic_cast<T*>(requests[0].record.get());
    EXPECT_NE(typed, nullptr) << "the record has another type";
    if (typed == nullptr) return nullptr;
    requests[0].record.release();
    return std::unique_ptr<T>(typed);
  }

  LogCapture log_;

 private:
  int savedLogLevel_ = 0;
};
