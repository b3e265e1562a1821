"""The client socket's transient errors, by fault injection into the real orvd's reads and sends on the client's
descriptor (tests/faultinject/): a read interrupted (EINTR) or finding nothing (EAGAIN) returns to the loop and
the connection is served on, also in the middle of a record; a send interrupted, finding the socket full, or
writing only part of a frame is tried again until the whole frame is written, contiguous on the socket."""

import errno
import re
import struct
import time
import unittest

import harness
from harness import READ_ERROR_LINE, WRITE_ERROR_LINE, deletion, fault_env


def traced(env):
    env["ORVD_FAULT_TRACE"] = "1"
    return env


def trace(daemon, call):
    """The interposer's lines for `call`, as (number, what) in call order."""
    pattern = re.compile(r"^faultinject: %s #(\d+) (.*)$" % call)
    found = [pattern.match(line) for line in daemon.log_lines()]
    return [(int(m.group(1)), m.group(2)) for m in found if m]


def wait_for_trace(daemon, call, count, timeout=10.0):
    deadline = time.monotonic() + timeout
    while len(trace(daemon, call)) < count:
        if time.monotonic() > deadline or daemon.process.poll() is not None:
            raise TimeoutError("no %d traced %s calls; log:\n%s" % (count, call, daemon.log()))
        time.sleep(0.01)
    return trace(daemon, call)


class TransientTest(harness.FaultTest):
    def served_on(self, daemon, token):
        """A later request is answered and the connection is up: orvd ends only when the client goes, through
        the end of the stream."""
        daemon.send(deletion(token), token)
        self.assertResponse(103, token, daemon=daemon)
        self.assertIsNone(daemon.process.poll())
        self.assertEndsThroughClosePath(harness.EOS_LINE, daemon)

    def assertRetriedAfterThreeFailures(self, call, token, error_text):
        """For EINTR and EAGAIN in turn: the first three of `call` on the client's socket fail with it, the
        request is still answered through a fourth that passes, the connection is served on, and orvd logs no
        error (`error_text`)."""
        for error in (errno.EINTR, errno.EAGAIN):
            with self.subTest(errno=errno.errorcode[error]):
                daemon = self.start(env=traced(fault_env(call, error, "1-3")))
                daemon.connect()
                daemon.send(deletion(token), token)
                self.assertResponse(103, token, daemon=daemon)
                calls = wait_for_trace(daemon, call, 4)
                self.assertEqual(calls[:3], [(n, "failed: errno %d" % error) for n in (1, 2, 3)])
                self.assertRegex(calls[3][1], r"^passed: \d+$")
                self.served_on(daemon, token + 1)
                self.assertLogLacks(error_text)


class ReadsInterrupted(TransientTest):
    def test_a_read_error_is_injected_on_the_clients_reads(self):
        # What makes the cases below mean something: the injection reaches the reads of the client's socket.
        daemon = self.start(env=fault_env("read", errno.EIO))
        daemon.connect()
        daemon.send(deletion(30), 30)
        self.assertEndsThroughClosePath(READ_ERROR_LINE % errno.EIO, daemon, close_client=False)

    def test_an_interrupted_or_empty_read_returns_to_the_loop_at_a_records_start(self):
        self.assertRetriedAfterThreeFailures("read", 31, "Error on reading")

    def test_an_interrupted_read_in_the_middle_of_a_record_keeps_what_was_read(self):
        for error in (errno.EINTR, errno.EAGAIN):
            with self.subTest(errno=errno.errorcode[error]):
                # The first read brings the first part of the record; the next, looking for the rest, is
                # interrupted; the rest arrives later and completes the record.
                daemon = self.start(env=traced(fault_env("read", error, "2")))
                daemon.connect()
                data = harness.record(harness.request_body(deletion(33), 33))
                cut = 9
                daemon.send_bytes(data[:cut])
                self.assertEqual(wait_for_trace(daemon, "read", 2),
                                 [(1, "passed: %d" % cut), (2, "failed: errno %d" % error)])
                self.assertTrue(daemon.quiet(0.1))
                # The rest of the record and a second whole record in one write.
                daemon.send_bytes(data[cut:] + harness.record(harness.request_body(deletion(34), 34)))
                self.assertResponse(103, 33, daemon=daemon)
                self.assertResponse(103, 34, daemon=daemon)
                self.assertEqual(trace(daemon, "read")[2], (3, "passed: %d" % (len(data) - cut + len(data))))
                self.served_on(daemon, 35)


def frame_bytes(daemon, timeout=10.0):
    size, kind, token, message = daemon.read_frame(timeout)
    return struct.pack("<III", size, kind, token) + message


class SendsRetried(TransientTest):
    def test_a_send_error_is_injected_on_the_clients_sends(self):
        daemon = self.start(env=fault_env("send", errno.EPIPE))
        daemon.connect()
        daemon.send(deletion(40), 40)
        # The writer shuts the broken connection down; the reader then sees the end of the stream.
        self.assertEndsThroughClosePath(harness.EOS_LINE, daemon, close_client=False)
        self.assertIn(WRITE_ERROR_LINE % errno.EPIPE, harness.orvd_lines(daemon))

    def test_an_interrupted_or_full_send_is_tried_again_until_the_frame_is_written(self):
        self.assertRetriedAfterThreeFailures("send", 41, "unexpected error on write")

    def test_short_sends_are_continued_and_frames_from_many_threads_stay_whole(self):
        # Every send on the client's socket passes on at most 5 bytes, while eight stack threads send two kinds
        # of notification at once: each frame must arrive whole, byte for byte, never mixed with another.
        daemon = self.start(env=fault_env("send", 0, "1-", partial=5))
        daemon.connect()
        expected = {}
        for command, notify_id in (("notify 10020", 10020), ("notify 14004 3", 14004)):
            self.assertEqual(daemon.control(command), "ok")
            expected[notify_id] = frame_bytes(daemon)
        self.assertGreater(len(expected[14004]), 10 * 5)
        controls = [harness.control_nowait(daemon, "flood 4 50 10020"),
                    harness.control_nowait(daemon, "flood 4 50 14004 3")]
        try:
            received = {10020: 0, 14004: 0}
            for _ in range(2 * 4 * 50):
                frame = frame_bytes(daemon)
                matches = [notify_id for notify_id, sample in expected.items() if frame == sample]
                self.assertEqual(len(matches), 1, "a frame that is neither sample: %r" % frame)
                received[matches[0]] += 1
            self.assertEqual(received, {10020: 200, 14004: 200})
            for control in controls:
                control.settimeout(30)
                self.assertEqual(control.recv(16), b"ok\n")
        finally:
            for control in controls:
                control.close()
        self.assertTrue(daemon.quiet(0.2))
        self.served_on(daemon, 43)
        self.assertLogLacks("unexpected error on write")


if __name__ == "__main__":
    unittest.main()
