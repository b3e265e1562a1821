// The stand-in's request handling and its test controls.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "host/vyx-ims/stand_in.h"
#include "stack/VyxIms.h"
#include "vyx_test.h"

namespace {

enum class Answering { kThread, kInline, kNever, kCustom };

struct PendingAnswer {
  unsigned int token;
  std::unique_ptr<ImsData> record;
};

// The mutex guards every field but `env`. The one condition serves three kinds of waiter (queue
// filled, request captured, answers delivered), so changes are announced with notify_all:
// notify_one could wake the wrong one.
struct State {
  std::mutex mutex;
  std::condition_variable changed;
  // Written once by Init; read without the mutex by every delivery, so that stack threads delivering at once
  // do not queue on the mutex as no real stack's threads would.
  std::atomic<IMS_Env*> env{nullptr};
  int initResult = 0;
  bool capture = false;
  std::vector<vyxtest::CapturedRequest> captured;
  Answering answering = Answering::kThread;
  vyxtest::Answerer answerer;
  std::deque<PendingAnswer> queue;
  size_t undelivered = 0;  // queued or being delivered
  bool threadStarted = false;
  std::map<int, vyxtest::AnswerMaker> answers;
  std::map<int, vyxtest::SampleMaker> samples;
};

// Never destroyed: stack threads may still deliver while the process exits.
State& state() {
  static State* s = new State;
  return *s;
}

// An unset or unknown value means answering on the thread.
Answering AnsweringFromEnvironment() {
  const char* value = getenv("VYX_ANSWER");
  if (value == nullptr) return Answering::kThread;
  if (strcmp(value, "inline") == 0) return Answering::kInline;
  if (strcmp(value, "none") == 0) return Answering::kNever;
  return Answering::kThread;
}

// Runs on a single thread, so queued answers are delivered one at a time, in the order they were
// queued.
void AnswerLoop() {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    s.changed.wait(lock, [&] { return !s.queue.empty(); });
    PendingAnswer answer = std::move(s.queue.front());
    s.queue.pop_front();
    IMS_Env* env = s.env;
    // Delivered without the mutex, so that OnResponse may issue a new request, which locks it
    // again.
    lock.unlock();
    if (env != nullptr) env->OnResponse(answer.token, answer.record.get());
    // Destroyed before the count drops, so once WaitAnswered returns true no queued record is left
    // alive.
    answer.record.reset();
    lock.lock();
    --s.undelivered;
    s.changed.notify_all();
  }
}

// Called with the state's mutex held.
void QueueAnswer(State& s, unsigned int token, std::unique_ptr<ImsData> answer) {
  if (!s.threadStarted) {
    std::thread(AnswerLoop).detach();
    s.threadStarted = true;
  }
  s.queue.push_back({token, std::move(answer)});
  ++s.undelivered;
  s.changed.notify_all();
}

}  // namespace

VyxIms* VyxIms::GetInstance() {
  static VyxIms* instance = new VyxIms;
  return instance;
}

int VyxIms::Init(IMS_Env* env) {
  State& s = state();
  int result;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // The environment wins over SetInitResult. A negative result returns before `env` is stored,
    // so a first Init that fails this way leaves nothing to deliver to.
    if (const char* value = getenv("VYX_INIT_RESULT")) s.initResult = atoi(value);
    result = s.initResult;
    if (result < 0) return result;
    s.env = env;
    s.answering = AnsweringFromEnvironment();
  }
  // Started last, with the mutex free: a client may send a command at once, and commands need both
  // `env` and the mutex.
  if (const char* path = getenv("VYX_CONTROL_SOCKET")) {
    if (!vyxstandin::StartControlSocket(path)) return -1;
  }
  return result;
}

// Takes ownership of `record`, which is freed on return unless it was captured. Returns 0 even
// when the request gets no answer.
int VyxIms::OnRequest(unsigned int token, ImsData* record) {
  std::unique_ptr<ImsData> request(record);
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  switch (s.answering) {
    case Answering::kCustom: {
      // Copied and called unlocked, so that the answerer may itself use the controls, even
      // SetAnswerer.
      vyxtest::Answerer answerer = s.answerer;
      lock.unlock();
      answerer(token, *request);
      lock.lock();
      break;
    }
    case Answering::kThread:
    case Answering::kInline: {
      auto it = s.answers.find(request->GetId());
      // A request with no registered answer stays unanswered, but can still be captured below.
      if (it == s.answers.end()) break;
      // The maker runs with the mutex held, so it must not call a control that locks it, or the
      // thread would block on itself.
      std::unique_ptr<ImsData> answer = it->second(*request);
      if (s.answering == Answering::kThread) {
        QueueAnswer(s, token, std::move(answer));
      } else {
        IMS_Env* env = s.env;
        lock.unlock();
        if (env != nullptr) env->OnResponse(token, answer.get());
        lock.lock();
      }
      break;
    }
    case Answering::kNever:
      break;
  }
  // Comes after the answering, so with an inline or custom answer a test woken by WaitForRequests
  // knows that OnResponse or the answerer has returned. A threaded answer may still be queued.
  if (s.capture) {
    s.captured.push_back({token, std::move(request)});
    s.changed.notify_all();
  }
  return 0;
}

namespace vyxtest {

void SetCapture(bool on) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().capture = on;
}

// Empties the list, so WaitForRequests counts from zero again.
std::vector<CapturedRequest> TakeRequests() {
  std::lock_guard<std::mutex> lock(state().mutex);
  std::vector<CapturedRequest> taken;
  taken.swap(state().captured);
  return taken;
}

// Counts requests captured and not yet taken; false when fewer than `count` have come by the
// timeout.
bool WaitForRequests(size_t count, int timeoutMs) {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  return s.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return s.captured.size() >= count; });
}

void SetAnswerer(Answerer answerer) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().answerer = std::move(answerer);
  state().answering = Answering::kCustom;
}

void AnswerOnThread() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().answering = Answering::kThread;
}

void AnswerInline() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().answering = Answering::kInline;
}

void AnswerNever() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().answering = Answering::kNever;
}

// Covers queued answers only; inline and custom ones are not counted. True at once when nothing is
// outstanding.
bool WaitAnswered(int timeoutMs) {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  return s.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return s.undelivered == 0; });
}

std::unique_ptr<ImsData> MakeDefaultAnswer(const ImsData& request) {
  AnswerMaker maker;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().answers.find(request.GetId());
    if (it == state().answers.end()) return nullptr;
    // Copied so that the maker runs without the mutex, unlike in OnRequest.
    maker = it->second;
  }
  return maker(request);
}

// Bypasses the queue and calls OnResponse on the caller's thread; false while no environment is
// stored.
bool DeliverResponse(unsigned int token, ImsData* record) {
  IMS_Env* env = state().env.load();
  if (env == nullptr) return false;
  env->OnResponse(token, record);
  return true;
}

bool DeliverNotify(ImsData* record) {
  IMS_Env* env = state().env.load();
  if (env == nullptr) return false;
  env->OnNotify(record);
  return true;
}

void SetInitResult(int result) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().initResult = result;
}

const IMS_Env* Env() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().env;
}

// Goes back to threaded answers whatever VYX_ANSWER says. The environment, init result, registered
// makers and queued answers stay, so a test should call WaitAnswered first if late answers would
// disturb the next one.
void Reset() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().capture = false;
  state().captured.clear();
  state().answering = Answering::kThread;
  state().answerer = nullptr;
}

// A second registration for the same id replaces the first.
void RegisterAnswer(int requestId, AnswerMaker maker) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().answers[requestId] = std::move(maker);
}

void RegisterNotifySample(int notifyId, SampleMaker maker) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().samples[notifyId] = std::move(maker);
}

// Null for an id without a sample, which the commands report as an error.
std::unique_ptr<ImsData> MakeNotifySample(int notifyId, const std::vector<std::string>& args) {
  SampleMaker maker;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().samples.find(notifyId);
    if (it == state().samples.end()) return nullptr;
    maker = it->second;
  }
  return maker(args);
}

}  // namespace vyxtest
