"""Faults the client can cause, against the real orvd under the launcher: the reading side shut down while the
stack floods. The daemon ends with exit status -1 through the reader's close path."""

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
    def test_the_client_shuts_its_reading_side_while_the_stack_floods(self):
        daemon = self.start()
        daemon.connect()
        control = harness.control_nowait(daemon, "flood 16 1000000 10020")
        self.addCleanup(control.close)
        for _ in range(200):
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10020))
        # The client stops reading until the socket is full: the stack's writers now wait for room.
        self.assertTrue(wait_until_full(daemon.client), "the socket never filled")
        # The client keeps its socket open and shuts its reading side: only a write can tell the daemon.
        daemon.client.shutdown(socket.SHUT_RD)
        try:
            status = daemon.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.fail("orvd still runs 60 s after its client shut its reading side: a writer waits for room")
        self.assertEqual(status, 255, "log was:\n" + daemon.log()[-4000:])

        lines = harness.orvd_lines(daemon)
        write_error = "E [IMS6.0]: IMS Response: unexpected error on write errno: %d" % errno.EPIPE
        self.assertIn(write_error, lines)
        # The writer shut the connection down; the reader saw the end of the stream and took the close path.
        self.assertIn(harness.EOS_LINE, lines)
        self.assertIn(harness.CLOSE_PATH_LINE, lines)
        self.assertLess(lines.index(harness.EOS_LINE), lines.index(harness.CLOSE_PATH_LINE))
        self.assertFalse([line for line in lines if "Error on reading command socket" in line])
        # No write ever met a closed descriptor, and once the close path had run no write was tried at all:
        # whatever the flood's threads logged after it is their builder's entry line.
        self.assertFalse([line for line in lines if line.endswith("errno: %d" % errno.EBADF)])
        after_close = lines[lines.index(harness.CLOSE_PATH_LINE) + 1:]
        self.assertEqual(set(after_close) - {"V [IMS6.0]: NotifyCallPublishStatus()"}, set())
        self.assertEqual(daemon.log_lines()[-1], harness.EXIT_LINE)


if __name__ == "__main__":
    unittest.main()
