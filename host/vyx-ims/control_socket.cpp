// The stand-in's command server: lets a test in another process make the stack deliver events and answers.
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "host/vyx-ims/stand_in.h"
#include "vyx_test.h"

namespace vyxstandin {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Accepts a word only if all of it is a decimal number in range of long: "12" passes, "12x" fails.
// *value may be overwritten even on failure.
bool ToInt(const std::string& text, long* value) {
  char* end = nullptr;
  errno = 0;
  *value = strtol(text.c_str(), &end, 10);
  return errno == 0 && end != text.c_str() && *end == '\0';
}

std::string Notify(const std::vector<std::string>& words) {
  long id;
  if (words.size() < 2 || !ToInt(words[1], &id)) return "error usage: notify ID [ARGS...]";
  std::vector<std::string> args(words.begin() + 2, words.end());
  std::unique_ptr<ImsData> record = vyxtest::MakeNotifySample(static_cast<int>(id), args);
  if (!record) return "error no sample for " + words[1];
  vyxtest::DeliverNotify(record.get());
  return "ok";
}

// Delivers COUNT notifications from each thread at once: "flood 4 1000 ID" makes 4000 deliveries.
std::string Flood(const std::vector<std::string>& words) {
  long threads, count, id;
  if (words.size() < 4 || !ToInt(words[1], &threads) || !ToInt(words[2], &count) || !ToInt(words[3], &id) ||
      threads < 1 || threads > 64 || count < 0) {
    return "error usage: flood THREADS(1-64) COUNT ID [ARGS...]";
  }
  std::vector<std::string> args(words.begin() + 4, words.end());
  // Each thread gets a record of its own, so no two deliveries share one. All are built before a
  // thread starts, so a missing sample fails with nothing delivered.
  std::vector<std::unique_ptr<ImsData>> records;
  for (long i = 0; i < threads; ++i) {
    records.push_back(vyxtest::MakeNotifySample(static_cast<int>(id), args));
    if (!records.back()) return "error no sample for " + words[3];
  }
  std::vector<std::thread> workers;
  for (long i = 0; i < threads; ++i) {
    ImsData* record = records[i].get();
    workers.emplace_back([record, count] {
      for (long n = 0; n < count; ++n) vyxtest::DeliverNotify(record);
    });
  }
  // The workers hold plain pointers into `records`, so they must end before it goes out of scope.
  // The reply thus also tells the client that the flood is over.
  for (std::thread& worker : workers) worker.join();
  return "ok";
}

// The answer is built from a bare record holding just the id, and is delivered on the client's own
// thread before the reply is written.
std::string Respond(const std::vector<std::string>& words) {
  long token, id;
  if (words.size() != 3 || !ToInt(words[1], &token) || !ToInt(words[2], &id)) {
    return "error usage: respond TOKEN ID";
  }
  std::unique_ptr<ImsData> answer = vyxtest::MakeDefaultAnswer(ImsData(static_cast<int>(id)));
  if (!answer) return "error no answer for " + words[2];
  vyxtest::DeliverResponse(static_cast<unsigned int>(token), answer.get());
  return "ok";
}

// A read may end in mid-line or bring several lines, so `pending` keeps what follows the last
// newline: after "notify 5\nresp" one command runs and "resp" waits for more. A last line without
// a newline is dropped when the client closes.
void Serve(int client) {
  std::string pending;
  char buffer[4096];
  for (;;) {
    ssize_t count = read(client, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    pending.append(buffer, static_cast<size_t>(count));
    size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      std::string reply = RunCommand(pending.substr(0, newline)) + "\n";
      pending.erase(0, newline + 1);
      if (write(client, reply.data(), reply.size()) < 0) break;
    }
  }
  close(client);
}

}  // namespace

std::string RunCommand(const std::string& line) {
  std::vector<std::string> words = Split(line);
  if (words.empty()) return "error empty command";
  if (words[0] == "notify") return Notify(words);
  if (words[0] == "flood") return Flood(words);
  if (words[0] == "respond") return Respond(words);
  if (words[0] == "loglevel") {
    long level;
    if (words.size() != 2 || !ToInt(words[1], &level)) return "error usage: loglevel N";
    logLevel = static_cast<int>(level);
    return "ok";
  }
  return "error unknown command " + words[0];
}

bool StartControlSocket(const std::string& path) {
  struct sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // Strictly shorter than sun_path, so that the zeroed address still ends in a terminator after
  // the copy.
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) unlink(path.c_str());  // left by an earlier run
  // Leaves mode 0600, so only the owner can connect. The mask belongs to the whole process, hence
  // its return to the old value right after bind.
  mode_t previous = umask(0177);
  int bound = bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address);
  umask(previous);
  if (bound < 0 || listen(fd, 4) < 0) {
    close(fd);
    return false;
  }
  std::thread([fd] {
    for (;;) {
      int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) {
        // A client that gave up before being accepted is no reason to stop; other errors end the
        // accepting thread.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;
      }
      // A thread per client, so a long flood from one does not hold up the commands of another.
      std::thread(Serve, client).detach();
    }
  }).detach();
  return true;
}

// Looks at the first argument alone. With none, `fallback` is taken without a range check;
// otherwise both bounds are inclusive.
bool NumberArgument(const std::vector<std::string>& args, long low, long high, long fallback, long* value) {
  if (args.empty()) {
    *value = fallback;
    return true;
  }
  return ToInt(args[0], value) && *value >= low && *value <= high;
}

}  // namespace vyxstandin
