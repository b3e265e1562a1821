// orvd-bench-micro: the daemon's own work on one message, beside protobuf's own parse or serialise of the same
// message, which is the floor for that work.
//
//   intake        ProcessCommandRecord on a record body of request 103: the two header words, the parse, the
//                 command lookup, the handler and its record, handed to the stand-in stack, which drops it;
//                 against Request::ParseFromCodedStream of the same bytes into a fresh message (the parse
//                 the daemon has to make: a coded stream decides what a malformed request leaves behind).
//   response      IMS_onResponse with the stand-in's success record for 103: the row lookup, the general
//                 response builder, serialising and framing; no client is connected, so the frame is built
//                 and then dropped before any write. Against Response::SerializeToArray of the same message.
//   notification  IMS_onNotify with the event record of 10020, likewise; against Notify::SerializeToArray.
// The goal applies to those ratios. A second baseline, shown beside them, is what the plain use of protobuf
// costs for the same job: for intake its flat-array parse, for the others building the same message afresh
// with its setters and serialising it.
//
// The daemon's log setting comes from HOST_LOG_PRIORITY; unset, this program sets S (every line dropped before
// it is formatted, as a handset's log filter would), so that the figures are the daemon's own work. Any
// Google Benchmark flag may be given; the defaults below interleave the repetitions of all benchmarks at
// random, so that the machine's noise falls on both sides of a ratio alike.
#include <benchmark/benchmark.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "core/command_table.h"
#include "core/intake.h"
#include "core/notify_table.h"
#include "core/startup.h"
#include "imsCommonStruc.pb.h"
#include "stack/general_response.h"
#include "vyx_test.h"

namespace {

constexpr int kRequestId = 103;
constexpr int kNotifyId = 10020;

imsCommonStruc::Request TypicalRequest() {
  imsCommonStruc::Request request;
  request.set_reqid(static_cast<imsCommonStruc::Id>(kRequestId));
  request.mutable_requestuadeletion()->set_handle(7);
  return request;
}

// The record body as the record reader hands it to intake: the ignored word, the token, the request.
std::string TypicalBody() {
  std::string body(8, '\0');
  body[4] = 0x2a;
  return body + TypicalRequest().SerializeAsString();
}

// What the stand-in answers request 103 with, and the message the daemon builds from it.
GeneralResponseData TypicalResult() { return GeneralResponseData(kRequestId, 0, 0, 0, "", 0); }

imsCommonStruc::Response TypicalResponse() {
  imsCommonStruc::Response response;
  response.set_resid(static_cast<imsCommonStruc::Id>(kRequestId));
  imsCommonStruc::Response_GeneralResponse* general = response.mutable_generalresponse();
  general->set_handle(0);
  general->set_result(static_cast<imsCommonStruc::Result>(0));
  general->set_reason(static_cast<imsCommonStruc::GeneralReason>(0));
  return response;
}

void PrepareDaemon() {
  LoadCommandMap();
  LoadNotifyMap();
  g_imsStack = VyxIms::GetInstance();
  vyxtest::Reset();
  vyxtest::AnswerNever();  // and capture is off: the stand-in deletes every record it is handed
}

void DaemonIntake(benchmark::State& state) {
  PrepareDaemon();
  const std::string body = TypicalBody();
  for (auto _ : state) {
    ProcessCommandRecord(body.data(), body.size());
    benchmark::ClobberMemory();
  }
}

void ProtobufParse(benchmark::State& state) {
  const std::string body = TypicalBody();
  for (auto _ : state) {
    imsCommonStruc::Request request;
    google::protobuf::io::ArrayInputStream input(body.data() + 8, static_cast<int>(body.size() - 8));
    google::protobuf::io::CodedInputStream coded(&input);
    bool parsed = request.ParseFromCodedStream(&coded);
    benchmark::DoNotOptimize(parsed);
    benchmark::DoNotOptimize(request);
  }
}

void ProtobufParseFlat(benchmark::State& state) {
  const std::string body = TypicalBody();
  for (auto _ : state) {
    imsCommonStruc::Request request;
    bool parsed = request.ParseFromArray(body.data() + 8, static_cast<int>(body.size() - 8));
    benchmark::DoNotOptimize(parsed);
    benchmark::DoNotOptimize(request);
  }
}

void DaemonResponse(benchmark::State& state) {
  PrepareDaemon();
  GeneralResponseData record = TypicalResult();
  for (auto _ : state) {
    IMS_onResponse(0x2a, &record);
    benchmark::ClobberMemory();
  }
}

void ProtobufSerialiseResponse(benchmark::State& state) {
  const imsCommonStruc::Response response = TypicalResponse();
  uint8_t buffer[256];
  for (auto _ : state) {
    bool serialised = response.SerializeToArray(buffer, sizeof buffer);
    benchmark::DoNotOptimize(serialised);
    benchmark::DoNotOptimize(buffer);
  }
}

void ProtobufBuildSerialiseResponse(benchmark::State& state) {
  uint8_t buffer[256];
  for (auto _ : state) {
    bool serialised = TypicalResponse().SerializeToArray(buffer, sizeof buffer);
    benchmark::DoNotOptimize(serialised);
    benchmark::DoNotOptimize(buffer);
  }
}

void DaemonNotification(benchmark::State& state) {
  PrepareDaemon();
  ImsData record(kNotifyId);
  for (auto _ : state) {
    IMS_onNotify(&record);
    benchmark::ClobberMemory();
  }
}

void ProtobufSerialiseNotify(benchmark::State& state) {
  imsCommonStruc::Notify notify;
  notify.set_notifyid(static_cast<imsCommonStruc::Id>(kNotifyId));
  uint8_t buffer[256];
  for (auto _ : state) {
    bool serialised = notify.SerializeToArray(buffer, sizeof buffer);
    benchmark::DoNotOptimize(serialised);
    benchmark::DoNotOptimize(buffer);
  }
}

void ProtobufBuildSerialiseNotify(benchmark::State& state) {
  uint8_t buffer[256];
  for (auto _ : state) {
    imsCommonStruc::Notify notify;
    notify.set_notifyid(static_cast<imsCommonStruc::Id>(kNotifyId));
    bool serialised = notify.SerializeToArray(buffer, sizeof buffer);
    benchmark::DoNotOptimize(serialised);
    benchmark::DoNotOptimize(buffer);
  }
}

struct Pair {
  const char* figure;
  const char* daemon;
  const char* baseline;
  const char* plain;  // the plain use of protobuf for the same job, or null
};

const Pair kPairs[] = {
    {"intake of request 103", "DaemonIntake", "ProtobufParse", "ProtobufParseFlat"},
    {"response to 103: build, serialise, frame", "DaemonResponse", "ProtobufSerialiseResponse",
     "ProtobufBuildSerialiseResponse"},
    {"notification 10020: build, serialise, frame", "DaemonNotification", "ProtobufSerialiseNotify",
     "ProtobufBuildSerialiseNotify"},
};
constexpr double kGoal = 1.5;

// Shows Google Benchmark's own line for the median of each benchmark (or for each run, without repetitions)
// and keeps the median for the ratio table.
class Collector : public benchmark::ConsoleReporter {
 public:
  explicit Collector(bool color) : ConsoleReporter(color ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Iteration) {
        single_[run.run_name.function_name] = run.GetAdjustedRealTime();
        shown.push_back(run);
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  double Time(const std::string& name) const {
    auto it = medians_.find(name);
    if (it != medians_.end()) return it->second;
    it = single_.find(name);
    return it == single_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> single_;
};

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

  benchmark::RegisterBenchmark("DaemonIntake", DaemonIntake);
  benchmark::RegisterBenchmark("ProtobufParse", ProtobufParse);
  benchmark::RegisterBenchmark("ProtobufParseFlat", ProtobufParseFlat);
  benchmark::RegisterBenchmark("DaemonResponse", DaemonResponse);
  benchmark::RegisterBenchmark("ProtobufSerialiseResponse", ProtobufSerialiseResponse);
  benchmark::RegisterBenchmark("DaemonNotification", DaemonNotification);
  benchmark::RegisterBenchmark("ProtobufSerialiseNotify", ProtobufSerialiseNotify);
  benchmark::RegisterBenchmark("ProtobufBuildSerialiseResponse", ProtobufBuildSerialiseResponse);
  benchmark::RegisterBenchmark("ProtobufBuildSerialiseNotify", ProtobufBuildSerialiseNotify);

  // Defaults first, so that flags given on the command line win.
  std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=15"),
                             const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                             const_cast<char*>("--benchmark_report_aggregates_only=true"),
                             const_cast<char*>("--benchmark_min_time=0.05")};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  setvbuf(stdout, nullptr, _IOLBF, 0);  // in order with Google Benchmark's lines on stderr
  Collector collector(isatty(STDOUT_FILENO) != 0);
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  printf("\nDaemon log HOST_LOG_PRIORITY=%s, on CPU %d; median time per message (ns):\n", log, cpu);
  printf("  %-44s %8s %9s %6s  %-8s %-6s  %10s %6s\n", "figure", "orvd", "protobuf", "ratio", "goal", "",
         "pb plain", "ratio");
  for (const Pair& pair : kPairs) {
    double daemon = collector.Time(pair.daemon);
    double baseline = collector.Time(pair.baseline);
    if (daemon <= 0 || baseline <= 0) continue;  // filtered out
    double ratio = daemon / baseline;
    printf("  %-44s %8.1f %9.1f %6.2f  <= %-5.2f %-6s", pair.figure, daemon, baseline, ratio, kGoal,
           ratio <= kGoal ? "met" : "MISSED");
    double plain = pair.plain ? collector.Time(pair.plain) : 0;
    if (plain > 0) printf("  %10.1f %6.2f", plain, daemon / plain);
    printf("\n");
  }
  printf("  protobuf: its own parse through a coded stream (into a fresh message) or serialise of the same\n"
         "    message, the floor;\n"
         "  pb plain: protobuf's flat-array parse of the same bytes, or building the same message afresh with\n"
         "    its setters and then serialising it.\n");
  return 0;
}
