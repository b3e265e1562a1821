// The entry points of the IMS stack library (libvyx-ims.so) that the daemon uses.
#pragma once

#include <string>

#include "ImsData.h"

// The two callbacks the daemon hands the stack at initialisation, in this order. The stack calls them on
// threads of its own, possibly several at once; the records stay the stack's.
struct IMS_Env {
  void (*OnResponse)(unsigned int token, ImsData* record);
  void (*OnNotify)(ImsData* record);
};

class VyxIms {
 public:
  static VyxIms* GetInstance();

  // Called once. The stack may call back from then on. A negative result means the stack cannot run.
  int Init(IMS_Env* env);

  // Called on the daemon's dispatch thread only. Takes the record over.
  int OnRequest(unsigned int token, ImsData* record);

 private:
  VyxIms() = default;
};

// The stack's log verbosity; the daemon writes its debug lines only when it is greater than 1.
extern int logLevel;

// The short method name of a pretty-function text, for log lines.
std::string methodName(const std::string& prettyFunction);

// A form of a URI or other text that is safe to log: it never holds the user part of a URI.
std::string ImsLogChecker(const std::string& text);

// Static initialisation that the library requires of every unit that includes its record headers.
namespace sipcore {

template <int N>
struct DataLocalSize {
  explicit DataLocalSize(int value) : size(value) {}
  int size;
};

class Data {
 public:
  static bool init(DataLocalSize<16> localSize);
};

class CpimContents {
 public:
  static bool init();
};

}  // namespace sipcore
