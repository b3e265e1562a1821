"""Every fault the client can cause, against the real orvd under the launcher: a record cut short by the close,
the client shutting its reading side or closing while the stack floods, oversized length prefixes, bodies of
the edge sizes, garbage after the envelope, several sub-messages in one request, and ten thousand records in
one write. The daemon serves on where it should and otherwise ends with exit status -1 through the reader's
close path."""

import errno
import fcntl
import socket
import struct
import subprocess
import termios
import time
import unittest

import harness
from harness import record, request_body

DISPATCH_LINE = "I [IMS6.0]: DispatchUADeletion()"


def varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        out += bytes([byte | (0x80 if value else 0)])
        if not value:
            return out


def padded_body(body, size):
    """The body padded with an undeclared field (number 1000) to exactly `size` bytes."""
    room = size - len(body)
    for pad in range(room - 3, room - 7, -1):
        padded = body + b"\xc2\x3e" + varint(pad) + b"p" * pad
        if len(padded) == size:
            return padded
    raise AssertionError("cannot pad %d bytes to %d" % (len(body), size))


def sub_message(field, content=b""):
    """A length-delimited field of the envelope: a sub-message, empty unless given."""
    return varint(field << 3 | 2) + varint(len(content)) + content


def wait_until_full(sock, timeout=30.0):
    """Waits until the bytes queued for the client stop growing (the writers wait for room); false on time-out."""
    deadline = time.monotonic() + timeout
    queued = -1
    while time.monotonic() < deadline:
        now = struct.unpack("i", fcntl.ioctl(sock.fileno(), termios.FIONREAD, b"\0\0\0\0"))[0]
        if now == queued and now > 0:
            return True
        queued = now
        time.sleep(0.2)
    return False


class ClientFaults(harness.FaultTest):
    def test_a_record_cut_short_by_the_close_is_never_handled(self):
        whole = record(request_body(self.deletion(), 2))
        cuts = (
            ("in the length prefix", 2),
            ("right after the length prefix", 4),
            ("in the two words", 9),
            ("in the envelope", len(whole) - 2),
        )
        for name, cut in cuts:
            with self.subTest(name):
                daemon = self.start()
                daemon.connect()
                daemon.send(self.deletion(), 1)
                self.assertAnswered(1)
                daemon.send_bytes(whole[:cut])
                self.assertEndsThroughClosePath(harness.EOS_LINE)
                self.assertEqual(daemon.log_lines().count(DISPATCH_LINE), 1)

    def test_the_client_leaves_while_the_stack_floods(self):
        eos = harness.EOS_LINE
        reset = harness.READ_ERROR_LINE % errno.ECONNRESET
        write_error = harness.WRITE_ERROR_LINE % errno.EPIPE
        ways = (
            # The client keeps its socket open and shuts its reading side: only a write can tell the daemon.
            # The writer shuts the connection down, the reader sees the end of the stream.
            ("shuts its reading side", lambda sock: sock.shutdown(socket.SHUT_RD), {eos}, True),
            # A client that closes with frames unread is reported to the reader as a reset.
            ("closes its socket", lambda sock: sock.close(), {eos, reset}, False),
        )
        for name, leave, causes, writer_must_see_it in ways:
            with self.subTest(name):
                daemon = self.start()
                daemon.connect()
                control = harness.control_nowait(daemon, "flood 16 1000000 10020")
                self.addCleanup(control.close)
                for _ in range(200):
                    kind, token, notify = daemon.read_notify()
                    self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10020))
                # The client stops reading until the socket is full: the stack's writers now wait for room.
                self.assertTrue(wait_until_full(daemon.client), "the socket never filled")
                leave(daemon.client)
                try:
                    status = daemon.wait(timeout=60)
                except subprocess.TimeoutExpired:
                    self.fail("orvd still runs 60 s after its client left: a writer waits for room")
                self.assertEqual(status, 255, "log was:\n" + daemon.log()[-4000:])

                lines = harness.orvd_lines(daemon)
                if writer_must_see_it:
                    self.assertIn(write_error, lines)
                # The reader took the close path, after the end of the stream or the reset.
                close_at = lines.index(harness.CLOSE_PATH_LINE)
                reader_lines = [line for line in lines[:close_at] if line in (eos, reset)]
                self.assertEqual(len(reader_lines), 1, reader_lines)
                self.assertIn(reader_lines[0], causes)
                # No write ever met a closed descriptor, and once the close path had run no write was tried at
                # all: whatever the flood's threads logged after it is their builder's entry line.
                self.assertFalse([line for line in lines if line.endswith("errno: %d" % errno.EBADF)])
                self.assertEqual(set(lines[close_at + 1:]) - {"V [IMS6.0]: NotifyCallPublishStatus()"}, set())
                self.assertEqual(daemon.log_lines()[-1], harness.EXIT_LINE)

    def test_a_length_prefix_over_the_limit_ends_the_process(self):
        read_error = harness.READ_ERROR_LINE % errno.EMSGSIZE
        for name, length in (("0xFFFFFFFF", 0xFFFFFFFF), ("one byte over", 32769), ("twice the limit", 65536)):
            with self.subTest(name):
                daemon = self.start()
                daemon.connect()
                daemon.send(self.deletion(), 1)
                self.assertAnswered(1)
                daemon.send_bytes(struct.pack(">I", length) + b"\x08\x67" * 32)
                self.assertEndsThroughClosePath(read_error, close_client=False)
                self.assertEqual(daemon.log_lines().count(DISPATCH_LINE), 1)

    def test_bodies_of_the_edge_sizes(self):
        daemon = self.start()
        daemon.connect()
        envelope = self.deletion(3).SerializeToString()
        # The three bytes after the first word would begin request 103 if anything parsed them.
        self.assertEqual(envelope[:2], b"\x08\x67")
        bodies = (
            b"",
            struct.pack("<I", 0) + envelope[:3],
            struct.pack("<II", 0, 8),
            padded_body(request_body(self.deletion(3), 32768), 32768),
        )
        self.assertEqual([len(body) for body in bodies], [0, 7, 8, 32768])
        for body in bodies:
            daemon.send_bytes(record(body))
        daemon.send(self.deletion(), 9)
        # Intake takes records in order and the stand-in answers in order: the largest body's answer comes
        # first, then the last request's, and nothing for the three short bodies.
        self.assertAnswered(32768)
        self.assertAnswered(9)
        self.assertTrue(daemon.quiet())
        lines = daemon.log_lines()
        self.assertEqual(lines.count("E [IMS6.0]: unsupported request code 0"), 3)
        self.assertEqual(lines.count(DISPATCH_LINE), 2)
        self.assertEndsThroughClosePath(harness.EOS_LINE)

    def test_garbage_after_a_valid_envelope_leaves_the_request_handled(self):
        daemon = self.start()
        daemon.connect()
        garbage = (
            ("a tag cut short", b"\xff"),
            ("field number 0", b"\x00"),
            ("a length past the end", sub_message(1000)[:-1] + b"\x7f"),
            ("its sub-message again, cut short", b"\x22\x05\x08"),
            ("an end-group with no group", b"\x0c"),
            ("thirty-two continuation bytes", bytes(range(0x80, 0xA0))),
        )
        for token, (name, tail) in enumerate(garbage, start=1):
            with self.subTest(name):
                daemon.send_bytes(record(request_body(self.deletion(token), token) + tail))
                self.assertAnswered(token)
        self.assertTrue(daemon.quiet())
        self.assertEqual(daemon.log_lines().count(DISPATCH_LINE), len(garbage))
        self.assertEndsThroughClosePath(harness.EOS_LINE)

    def test_a_request_with_several_sub_messages_is_handled_once_by_its_own_row(self):
        daemon = self.start()
        daemon.connect()
        reqid = b"\x08\x67"
        own = sub_message(4, self.deletion(5).RequestUaDeletion.SerializeToString())
        envelopes = (
            ("its own among others", reqid + sub_message(2) + sub_message(3) + own + sub_message(5) +
             sub_message(20) + sub_message(106)),
            ("others before the id", sub_message(3) + sub_message(101) + reqid + own),
            ("its own twice", reqid + own + own),
            ("others only: its own absent", reqid + sub_message(2) + sub_message(5)),
        )
        for token, (name, envelope) in enumerate(envelopes, start=1):
            with self.subTest(name):
                daemon.send_bytes(record(struct.pack("<II", 0, token) + envelope))
                self.assertAnswered(token)
        self.assertTrue(daemon.quiet())
        handlers = [line for line in daemon.log_lines() if line.startswith("I [IMS6.0]: Dispatch")]
        self.assertEqual(handlers, [DISPATCH_LINE] * len(envelopes))
        self.assertEndsThroughClosePath(harness.EOS_LINE)

    def test_ten_thousand_records_in_one_write(self):
        daemon = self.start()
        daemon.connect()
        count = 10000
        daemon.send_bytes(b"".join(record(request_body(self.deletion(n), n)) for n in range(1, count + 1)))
        for n in range(1, count + 1):
            self.assertAnswered(n)
        self.assertTrue(daemon.quiet())
        self.assertEqual(daemon.log_lines().count(DISPATCH_LINE), count)
        self.assertEndsThroughClosePath(harness.EOS_LINE)


if __name__ == "__main__":
    unittest.main()
