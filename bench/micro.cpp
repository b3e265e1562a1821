// orvd-bench-micro: the daemon's own work on one message of every row of both tables, beside protobuf's own
// parse or serialise of the same message, which is the floor for that work. The rows come from the tables
// and the stand-in's answers and samples (bench/rows.h), so that a row added to a table is measured here
// without an edit.
//
//   intake     ProcessCommandRecord on the record body that the seed corpus sends for the request id (the
//              id alone): the two header words, the parse, the command lookup, the handler and its record,
//              handed to the stand-in stack, which drops it; against Request::ParseFromCodedStream of the
//              same bytes into a fresh message (the parse the daemon has to make: a coded stream decides
//              what a malformed request leaves behind).
//   response   IMS_onResponse with the stand-in's default answer to the request: the row lookup, the row's
//              builder, serialising and framing; no client is connected, so the frame is built and then
//              dropped before any write. Against Response::SerializeToArray of the same message.
//   notify     IMS_onNotify with the stand-in's sample of the event, likewise; against
//              Notify::SerializeToArray of the same message.
//   lists      notify of 10007, 13001, 14004 and 11010 with 1, 10, 100 and 1000 entries (or the most that fit
//              in one frame), with the time per entry, so that growth beyond linear shows.
// The goal is a ratio of at most 1.5 on every row. Beside each figure stand the heap allocations per message
// of orvd and of protobuf (its parse into a fresh message, or a fresh copy of the message: what protobuf needs
// to hold it), counted by replacing operator new in this program (alloc_count.cpp), so that an allocation a
// hot path could avoid shows.
//
// The daemon's log setting comes from HOST_LOG_PRIORITY; unset, this program sets S (every line dropped before
// it is formatted, as a handset's log filter would), so that the figures are the daemon's own work. Any
// Google Benchmark flag may be given (--benchmark_filter=intake/ for one kind of row, --benchmark_repetitions
// for more rounds); each figure is the fastest of the repetitions, and the defaults interleave the
// repetitions of all benchmarks at random, so that the machine's noise falls on both sides of a ratio alike. --show-runs prints Google Benchmark's own lines too.
#include <benchmark/benchmark.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/rows.h"
#include "core/callbacks.h"
#include "core/client.h"
#include "core/intake.h"
#include "core/reused_message.h"
#include "imsCommonStruc.pb.h"

namespace {

constexpr double kGoal = 1.5;
const int kListIds[] = {10007, 13001, 14004, 11010};
const int kListSizes[] = {1, 10, 100, 1000};

std::string Name(const char* kind, int id, int entries = 0) {
  std::string name = std::string(kind) + "/" + std::to_string(id);
  if (entries > 0) name += "/" + std::to_string(entries);
  return name;
}

void Intake(benchmark::State& state, const benchrows::CommandCase* c) {
  benchrows::PrepareDaemon();
  for (auto _ : state) {
    ProcessCommandRecord(c->body.data(), c->body.size());
    benchmark::ClobberMemory();
  }
}

void Parse(benchmark::State& state, const benchrows::CommandCase* c) {
  const std::string& body = c->body;
  for (auto _ : state) {
    imsCommonStruc::Request request;
    google::protobuf::io::ArrayInputStream input(body.data() + 8, static_cast<int>(body.size() - 8));
    google::protobuf::io::CodedInputStream coded(&input);
    bool parsed = request.ParseFromCodedStream(&coded);
    benchmark::DoNotOptimize(parsed);
    benchmark::DoNotOptimize(request);
  }
}

void Respond(benchmark::State& state, const benchrows::CommandCase* c) {
  benchrows::PrepareDaemon();
  for (auto _ : state) {
    IMS_onResponse(c->token, c->answer.get());
    benchmark::ClobberMemory();
  }
}

void Notify(benchmark::State& state, const benchrows::NotifyCase* c) {
  benchrows::PrepareDaemon();
  for (auto _ : state) {
    IMS_onNotify(c->sample.get());
    benchmark::ClobberMemory();
  }
}

// Serialising the message that the daemon built, into a buffer of its frame's size.
// A fresh copy of the message, serialised: what protobuf needs to build the same message and send it.
template <typename Message>
void CopySerialise(benchmark::State& state, const Message* message, size_t size) {
  std::vector<uint8_t> buffer(size);
  for (auto _ : state) {
    Message copy(*message);
    bool serialised = copy.SerializeToArray(buffer.data(), static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(serialised);
    benchmark::DoNotOptimize(buffer.data());
  }
}

void Serialise(benchmark::State& state, const google::protobuf::MessageLite* message, size_t size) {
  std::vector<uint8_t> buffer(size);
  for (auto _ : state) {
    bool serialised = message->SerializeToArray(buffer.data(), static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(serialised);
    benchmark::DoNotOptimize(buffer.data());
  }
}

// The most entries, up to `wanted`, whose notification still fits in one frame (0 when even one does not).
int MostThatFit(int id, int wanted) {
  auto fits = [id](int entries) {
    benchrows::NotifyCase c = benchrows::MakeNotifyCase(id, {std::to_string(entries)});
    return c.built && c.frame.size() <= kMaxFrameLength;
  };
  if (fits(wanted)) return wanted;
  int low = 0, high = wanted;  // fits(low) or low == 0; !fits(high)
  while (high - low > 1) {
    int middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

// Heap allocations per call of `work`, once it has run often enough to reach its steady state.
template <typename Work>
double AllocationsPer(Work work) {
  for (int i = 0; i < 20; ++i) work();
  uint64_t before = alloccount::Count();
  constexpr int kCalls = 100;
  for (int i = 0; i < kCalls; ++i) work();
  return static_cast<double>(alloccount::Count() - before) / kCalls;
}

double IntakeAllocations(const benchrows::CommandCase& c) {
  return AllocationsPer([&c] { ProcessCommandRecord(c.body.data(), c.body.size()); });
}

double ParseAllocations(const benchrows::CommandCase& c) {
  return AllocationsPer([&c] {
    imsCommonStruc::Request request;
    google::protobuf::io::ArrayInputStream input(c.body.data() + 8, static_cast<int>(c.body.size() - 8));
    google::protobuf::io::CodedInputStream coded(&input);
    request.ParseFromCodedStream(&coded);
  });
}

// What protobuf itself needs to hold the message: a fresh copy of it.
template <typename Message>
double CopyAllocations(const Message& message) {
  return AllocationsPer([&message] { Message copy(message); });
}

// Keeps the fastest repetition of each benchmark (or its one run, without repetitions); shows Google
// Benchmark's own lines only when asked. On a shared machine the other processes only ever add time, so the
// fastest of several interleaved repetitions is the steadiest figure of either side.
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector(bool color, bool show) : ConsoleReporter(color ? OO_Defaults : OO_Tabular), show_(show) {}

  bool ReportContext(const Context& context) override {
    return show_ ? ConsoleReporter::ReportContext(context) : true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
        fastest_[run.run_name.function_name] = run.GetAdjustedRealTime();
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Iteration) {
        single_[run.run_name.function_name] = run.GetAdjustedRealTime();
        shown.push_back(run);
      }
    }
    if (show_ && !shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  double Time(const std::string& name) const {
    auto it = fastest_.find(name);
    if (it != fastest_.end()) return it->second;
    it = single_.find(name);
    return it == single_.end() ? 0 : it->second;
  }

 private:
  bool show_;
  std::map<std::string, double> fastest_;
  std::map<std::string, double> single_;
};

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Registers a benchmark with the fastest of its repetitions as an aggregate of its own.
template <typename... Args>
void Register(const std::string& name, Args&&... args) {
  benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)->ComputeStatistics("min", Fastest);
}

struct Missed {
  std::string row;
  double ratio;
};

// One figure and its ratio, or dashes when the pair was filtered out.
void PrintPair(double daemon, double baseline, std::vector<Missed>* missed, const std::string& row) {
  if (daemon <= 0 || baseline <= 0) {
    printf(" %8s %8s %6s  ", "-", "-", "-");
    return;
  }
  double ratio = daemon / baseline;
  printf(" %8.1f %8.1f %6.2f%s ", daemon, baseline, ratio, ratio <= kGoal ? " " : "*");
  if (ratio > kGoal) missed->push_back({row, ratio});
}

}  // namespace

int main(int argc, char** argv) {
  setenv("HOST_LOG_PRIORITY", "S", 0);
  const char* log = getenv("HOST_LOG_PRIORITY");
  int cpu = sched_getcpu();
  cpu_set_t one;
  CPU_ZERO(&one);
  if (cpu >= 0) {
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
  }

  const std::vector<benchrows::CommandCase> commands = benchrows::CommandCases();
  const std::vector<benchrows::NotifyCase> notifies = benchrows::NotifyCases();
  for (const benchrows::CommandCase& c : commands) {
    Register(Name("intake", c.requestId), Intake, &c);
    Register(Name("parse", c.requestId), Parse, &c);
    if (!c.built) continue;
    Register(Name("response", c.requestId), Respond, &c);
    Register(Name("serialise-response", c.requestId), Serialise, &c.response,
                                 c.frame.size());
  }
  for (const benchrows::NotifyCase& c : notifies) {
    if (!c.built) continue;
    Register(Name("notify", c.notifyId), Notify, &c);
    Register(Name("serialise-notify", c.notifyId), Serialise, &c.notify,
                                 c.frame.size());
  }
  std::vector<std::unique_ptr<benchrows::NotifyCase>> lists;
  for (int id : kListIds) {
    int most = MostThatFit(id, kListSizes[3]);
    for (int wanted : kListSizes) {
      int entries = std::min(wanted, most);
      if (entries < wanted && wanted != kListSizes[3]) continue;  // only the last size is cut to what fits
      if (entries == 0) continue;
      auto c = std::make_unique<benchrows::NotifyCase>(benchrows::MakeNotifyCase(id, {std::to_string(entries)}));
      if (!c->built) continue;
      Register(Name("list", id, entries), Notify, c.get());
      Register(Name("serialise-list", id, entries), Serialise, &c->notify,
                                   c->frame.size());
      Register(Name("copy-serialise-list", id, entries),
                                   CopySerialise<imsCommonStruc::Notify>, &c->notify, c->frame.size());
      lists.push_back(std::move(c));
    }
  }

  // Defaults first, so that flags given on the command line win.
  bool show = false;
  std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=9"),
                             const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                             const_cast<char*>("--benchmark_report_aggregates_only=true"),
                             const_cast<char*>("--benchmark_min_time=0.01")};
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--show-runs") == 0) show = true;
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  setvbuf(stdout, nullptr, _IOLBF, 0);  // in order with Google Benchmark's lines on stderr
  Collector collector(isatty(STDOUT_FILENO) != 0, show);
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  std::vector<Missed> missed;
  benchrows::PrepareDaemon();
  printf("\nDaemon log HOST_LOG_PRIORITY=%s, on CPU %d; fastest of the repetitions, time per message (ns); ratio goal <= %.2f, "
         "* where missed;\nnew: heap allocations per message, orvd's / protobuf's (its parse into a fresh "
         "message, or a fresh copy\nof the message: what protobuf needs to hold it).\n", log, cpu, kGoal);
  printf("\nRequests (%zu rows): intake and handler against protobuf's parse of the same bytes; the response\n"
         "to the stand-in's answer (build, serialise, frame) against protobuf's serialise of the same message.\n",
         commands.size());
  printf("  %6s %5s  %8s %8s %6s  %7s   %8s %8s %6s  %7s %5s\n", "id", "bytes", "intake", "parse", "ratio",
         "new", "response", "serialis", "ratio", "new", "frame");
  for (const benchrows::CommandCase& c : commands) {
    printf("  %6d %5zu ", c.requestId, c.body.size() - 8);
    PrintPair(collector.Time(Name("intake", c.requestId)), collector.Time(Name("parse", c.requestId)), &missed,
              Name("intake", c.requestId));
    printf("%3.0f/%-3.0f  ", IntakeAllocations(c), ParseAllocations(c));
    if (c.built) {
      PrintPair(collector.Time(Name("response", c.requestId)),
                collector.Time(Name("serialise-response", c.requestId)), &missed, Name("response", c.requestId));
      const benchrows::CommandCase* row = &c;
      printf("%3.0f/%-3.0f %5zu",
             AllocationsPer([row] { IMS_onResponse(row->token, row->answer.get()); }),
             CopyAllocations(c.response), c.frame.size());
    } else {
      printf(" %s", c.answer ? "(its builder refused the stand-in's answer)" : "(no stand-in answer)");
    }
    printf("%s\n", c.handsRecord ? "" : "  (the handler hands the stack nothing)");
  }

  printf("\nNotifications (%zu rows): the sample's notification (build, serialise, frame) against protobuf's\n"
         "serialise of the same message.\n", notifies.size());
  printf("  %6s  %8s %8s %6s  %7s %5s\n", "id", "notify", "serialis", "ratio", "new", "frame");
  for (const benchrows::NotifyCase& c : notifies) {
    printf("  %6d ", c.notifyId);
    if (!c.built) {
      printf(" %s\n", c.sample ? "(its builder refused the stand-in's sample)" : "(no stand-in sample)");
      continue;
    }
    PrintPair(collector.Time(Name("notify", c.notifyId)), collector.Time(Name("serialise-notify", c.notifyId)),
              &missed, Name("notify", c.notifyId));
    const benchrows::NotifyCase* row = &c;
    printf("%3.0f/%-3.0f %5zu\n", AllocationsPer([row] { IMS_onNotify(row->sample.get()); }),
           CopyAllocations(c.notify), c.frame.size());
  }

  printf("\nLists: the notification with N entries; time per entry = time / N (growth beyond linear shows as a\n"
         "rising time per entry). copy: protobuf's fresh copy of the message, serialised (a message of more\n"
         "than %zu bytes is not kept for the next one, so orvd builds it afresh too).\n", kKeptMessageLimit);
  printf("  %6s %5s %6s  %8s %8s %6s   %9s %9s  %9s %6s  %9s\n", "id", "N", "frame", "notify", "serialis",
         "ratio", "orvd/N", "pb/N", "copy", "ratio", "new");
  for (const auto& c : lists) {
    int entries = atoi(c->args[0].c_str());
    double daemon = collector.Time(Name("list", c->notifyId, entries));
    double baseline = collector.Time(Name("serialise-list", c->notifyId, entries));
    double copy = collector.Time(Name("copy-serialise-list", c->notifyId, entries));
    printf("  %6d %5d %6zu ", c->notifyId, entries, c->frame.size());
    PrintPair(daemon, baseline, &missed, Name("list", c->notifyId, entries));
    if (daemon > 0 && baseline > 0) printf("%9.2f %9.2f", daemon / entries, baseline / entries);
    if (daemon > 0 && copy > 0) printf("  %9.1f %6.2f", copy, daemon / copy);
    const benchrows::NotifyCase* row = c.get();
    printf("  %4.0f/%-4.0f\n", AllocationsPer([row] { IMS_onNotify(row->sample.get()); }),
           CopyAllocations(c->notify));
  }

  printf("\n%zu figures missed the goal of %.2f", missed.size(), kGoal);
  for (size_t i = 0; i < missed.size(); ++i) {
    printf("%s %s (%.2f)", i == 0 ? ":" : ",", missed[i].row.c_str(), missed[i].ratio);
  }
  printf(".\n");
  return 0;
}
