// Test controls of the stand-in IMS stack library. The daemon never includes this header; tests, the fuzz
// targets and the benchmarks do.
//
// By default the stand-in answers every request for which an answer is registered (RegisterAnswer) with a
// success result record, on a thread of its own, with the request's token, and then deletes the request.
// The environment of the process can change that at start:
//   VYX_INIT_RESULT=n       the result of VyxIms::Init (default 0)
//   VYX_LOG_LEVEL=n         the initial logLevel (default 0)
//   VYX_ANSWER=thread|inline|none
//                           answer on the stand-in's thread (default), at once inside OnRequest, or never
//   VYX_CONTROL_SOCKET=path a Unix socket on which the stand-in takes commands, one line each, answering
//                           "ok" or "error <why>":
//                             notify ID [ARGS...]              deliver the sample event of ID
//                             flood THREADS COUNT ID [ARGS...] THREADS threads deliver COUNT samples each
//                             respond TOKEN ID                 deliver the default answer of request ID
//                             loglevel N                       set logLevel
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stack/VyxIms.h"

namespace vyxtest {

struct CapturedRequest {
  unsigned int token;
  std::unique_ptr<ImsData> record;
};

// Keeps every record passed to OnRequest, in arrival order, instead of deleting it (it is still answered).
void SetCapture(bool on);
std::vector<CapturedRequest> TakeRequests();
// Waits until at least `count` requests are captured; false on time-out.
bool WaitForRequests(size_t count, int timeoutMs);

// Replaces the answering: called inside OnRequest, on the calling (dispatch) thread, with the request.
using Answerer = std::function<void(unsigned int token, ImsData& request)>;
void SetAnswerer(Answerer answerer);
// The default answering on the stand-in's thread, or at once on the calling thread.
void AnswerOnThread();
void AnswerInline();
void AnswerNever();
// Waits until the stand-in's answering thread has delivered everything queued; false on time-out.
bool WaitAnswered(int timeoutMs);

// The success answer registered for the request's id, or null.
std::unique_ptr<ImsData> MakeDefaultAnswer(const ImsData& request);

// Call the daemon's callbacks on the calling thread. The record stays the caller's. Before Init they do
// nothing and return false.
bool DeliverResponse(unsigned int token, ImsData* record);
bool DeliverNotify(ImsData* record);

void SetInitResult(int result);
// The environment the daemon passed to Init, or null.
const IMS_Env* Env();

// Capture off, nothing captured, default answering on the thread.
void Reset();

// Registries filled by the stand-in's own record files at load time.
using AnswerMaker = std::function<std::unique_ptr<ImsData>(const ImsData& request)>;
void RegisterAnswer(int requestId, AnswerMaker maker);
using SampleMaker = std::function<std::unique_ptr<ImsData>(const std::vector<std::string>& args)>;
void RegisterNotifySample(int notifyId, SampleMaker maker);
// A sample event record of the notify id, built from the arguments; null when none is registered.
std::unique_ptr<ImsData> MakeNotifySample(int notifyId, const std::vector<std::string>& args);

}  // namespace vyxtest
