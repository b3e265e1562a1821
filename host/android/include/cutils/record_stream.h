// Host stand-in for the platform's reader of length-prefixed records.
//
// A record on the stream is a 4-byte big-endian length followed by that many bytes.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RecordStream RecordStream;

// A reader over descriptor `fd` that accepts records of at most `maxRecordLen` bytes. NULL without memory.
RecordStream* record_stream_new(int fd, size_t maxRecordLen);

void record_stream_free(RecordStream* stream);

// Returns the next complete record:
//   0 with *p_outRecord set       a record of *p_outRecordLen bytes, valid until the next call;
//   0 with *p_outRecord NULL      the end of the stream (the peer closed it);
//  -1 with errno EAGAIN           no complete record is buffered yet (or EINTR: the read was interrupted);
//  -1 with errno EMSGSIZE         a record announces more than maxRecordLen bytes;
//  -1 with another errno          the read failed.
int record_stream_get_next(RecordStream* stream, void** p_outRecord, size_t* p_outRecordLen);

#ifdef __cplusplus
}
#endif
