// The dispatch thread: loads the two tables, prepares the event loop and its wake-up pipe, reports ready to
// the starting thread and then runs the loop for the life of the process.
#pragma once

// Starts the detached dispatch thread and returns once it is ready (or could not be created).
void ImsStartEventLoop();
void* ImsEventThread(void* arg);

// Whether the dispatch thread has reported ready.
bool ImsEventLoopReady();
bool ImsOnDispatchThread();
// The ends of the wake-up pipe, -1 until the dispatch thread has created it.
int ImsWakePipeReadFd();
int ImsWakePipeWriteFd();
