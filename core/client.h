// The one client connection: accepting it, reading its records, writing frames back, and ending the process
// when the client goes away.
#pragma once

#include "core/event_loop.h"

// Largest record body the client may send, and largest frame (header included) sent back.
constexpr unsigned int kMaxCommandLength = 32768;
constexpr unsigned int kMaxFrameLength = 32768;

// The listening socket that init created, and the event that watches it (not persistent: it is watched again
// only after a failed accept).
extern int g_listenFd;
extern imsEvent g_listenEvent;

void ProcessListenCallback(int fd, short flags, void* param);
void ProcessCommandsCallback(int fd, short flags, void* param);

// Writes one whole frame to the client, from any thread; frames never interleave. Returns 0 when written, -1
// when dropped: no client (silently), a frame over kMaxFrameLength (logged; the frame is then not read, so it
// may be null) or a write error (logged; the connection is shut down so that the reader ends the process).
int ImsSendToClient(const void* frame, unsigned int length);

// The connected client's descriptor, -1 when there is none.
int ImsClientFd();
