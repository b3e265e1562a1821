// The dispatch thread's select() loop: at most 8 watched descriptors, a callback for each one that becomes
// readable, and a wake-up pipe through which other threads make the loop re-read its watch set.
#pragma once

#include <sys/time.h>

typedef void (*ims_event_cb)(int fd, short flags, void* param);

struct imsEvent {
  imsEvent* next;  // links while pending; null otherwise
  imsEvent* prev;
  int fd;
  int index;      // watch slot 0..7 while watched, -1 otherwise
  bool persist;   // a persistent event stays watched after it fires
  struct timeval timeout;  // unused: the loop has no timed events
  ims_event_cb func;
  void* param;
};

constexpr int kMaxWatchedEvents = 8;

// Initialises the loop mutex, the read set, the pending list and the watch table (not nfds).
void ImsEventInit();
// Zeroes the event, fills it in and makes the descriptor non-blocking. The event is not watched yet.
void ImsEventSet(imsEvent* ev, int fd, bool persist, ims_event_cb func, void* param);
// Watches the event in the lowest free slot; with all slots taken it does nothing. A descriptor outside 0 to
// FD_SETSIZE - 1 is not watched (logged at the error priority). Does not wake the loop.
void ImsEventAdd(imsEvent* ev);
// Stops watching the event; an unwatched event is left alone. Does not touch the pending list.
void ImsEventDel(imsEvent* ev);
// Runs the loop; returns only when select() fails with an error other than EINTR, with errno holding that
// error.
void ImsEventLoop();
// One pass of the loop: wait in select(), then run the callbacks of the ready events in slot order. Returns
// -1 when select() failed with an error other than EINTR (errno holding it), else 0.
int ImsEventLoopPass();
// From any thread but the dispatch thread: makes the loop re-read its watch set.
void ImsWakeEventLoop();
void ProcessWakeupCallback(int fd, short flags, void* param);

// One more than the highest watched descriptor (0 before anything was ever watched).
int ImsEventNfds();
