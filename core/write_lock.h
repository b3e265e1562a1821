// The lock of the writers to the client's socket: the stack's threads each send whole frames under it, one
// send per frame. The benchmark's baseline of the daemon's writers takes the same lock.
#pragma once

#include <chrono>
#include <mutex>

// Lets the other hardware thread of the core run while this one waits.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

// How long a writer that finds the write mutex taken keeps trying before it sleeps: a few sends of a frame.
constexpr std::chrono::microseconds kWriteSpin{10};

// Takes the write mutex. A writer holds it for one send of a small frame, far less time than a thread takes to
// fall asleep and be woken again, so a writer that finds it taken tries again for a while before it sleeps.
inline void LockForWrite(std::mutex& mutex) {
  if (mutex.try_lock()) return;
  auto deadline = std::chrono::steady_clock::now() + kWriteSpin;
  do {
    for (int i = 0; i < 16; ++i) {
      CpuRelax();
      if (mutex.try_lock()) return;
    }
  } while (std::chrono::steady_clock::now() < deadline);
  mutex.lock();
}
