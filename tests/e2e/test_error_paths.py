"""The daemon's own error paths, by fault injection into the real orvd (the interposer of tests/faultinject/,
preloaded by harness.fault_env): select() failing or interrupted, accept() failing, the dispatch thread not
created, the wake-up pipe not created; and the log when stderr cannot be written or nobody reads it."""

import errno
import os
import socket
import time
import unittest

import harness
from harness import deletion, fault_env

SELECT_FAILED_LINE = "E [IMS6.0]: ImsEventLoop: select (-1)"
THREAD_FAILED_LINE = "E [IMS6.0]: Failed to create dispatch thread errno: %d" % errno.EAGAIN


def wait_for_count(daemon, line, count, timeout=30.0):
    """Waits until the log holds `line` `count` times (or orvd has ended); returns how many it holds."""
    deadline = time.monotonic() + timeout
    while daemon.log_lines().count(line) < count and daemon.process.poll() is None:
        if time.monotonic() > deadline:
            break
        time.sleep(0.02)
    return daemon.log_lines().count(line)


class InjectedFaults(harness.DaemonTest):
    def serve_one(self, daemon, token):
        daemon.connect()
        daemon.send(deletion(token), token)
        self.assertResponse(103, token, daemon=daemon)

    def test_select_failing_ends_the_loop_and_kills_the_process_group(self):
        daemon = self.start(env=fault_env("select", errno.ENOMEM))
        self.assertEqual(daemon.wait(), 128 + 9, daemon.log())
        self.assertEqual(harness.orvd_lines(daemon)[-3:],
                         [SELECT_FAILED_LINE, "E [IMS6.0]: imsEvent: select error (%d)" % errno.ENOMEM,
                          "E [IMS6.0]: Error in eventLoopBase errno: %d" % errno.ENOMEM])
        self.assertEqual(daemon.log_lines()[-1], "orvd-launch: orvd killed by signal 9 (Killed)")

    def test_select_interrupted_starts_the_pass_again_and_the_daemon_serves_on(self):
        daemon = self.start(env=fault_env("select", errno.EINTR, "1-3"))
        self.serve_one(daemon, 21)
        self.assertEqual(daemon.log_lines().count(SELECT_FAILED_LINE), 3)
        self.assertLogLacks("select error")

    def test_select_interrupted_while_stderr_cannot_be_written_does_not_end_the_loop(self):
        # Every line fails to be written (EBADF); the interruption must still read as EINTR.
        read_only = os.open(os.devnull, os.O_RDONLY)
        self.addCleanup(os.close, read_only)
        daemon = self.start(env=fault_env("select", errno.EINTR, "1-3"), output=read_only)
        self.serve_one(daemon, 22)
        daemon.client.close()
        daemon.client = None
        self.assertEqual(daemon.wait(), 255)

    def test_accept_failing_is_logged_and_the_next_connection_is_served(self):
        daemon = self.start(env=fault_env("accept", errno.EMFILE))
        self.serve_one(daemon, 23)
        lines = harness.orvd_lines(daemon)
        failed = lines.index("E [IMS6.0]: Error on accept() errno: %d" % errno.EMFILE)
        self.assertLess(failed, lines.index(harness.NEW_CONNECTION_LINE))

    def test_the_dispatch_thread_failing_once_is_created_again_after_init(self):
        daemon = self.start(env=fault_env("pthread_create", errno.EAGAIN))
        self.serve_one(daemon, 24)
        self.assertEqual(daemon.log_lines().count(THREAD_FAILED_LINE), 1)

    def test_without_a_dispatch_thread_stack_callbacks_find_the_maps_loaded(self):
        # Both creations fail: the stack is initialised and calls back, but no loop ever serves a client.
        daemon = self.start(env=fault_env("pthread_create", errno.EAGAIN, "1-2"))
        self.assertEqual(wait_for_count(daemon, THREAD_FAILED_LINE, 2), 2, daemon.log())
        self.assertEqual(daemon.control("notify 10020"), "ok")
        self.assertLogHas("V [IMS6.0]: NotifyCallPublishStatus()")
        self.assertIsNone(daemon.process.poll())
        # Without a client such an orvd never ends by itself: stopping the launcher must end it, leaving nothing.
        daemon.close()

    def test_the_wake_up_pipe_failing_ends_the_process_with_its_line(self):
        daemon = self.start(env=fault_env("pipe", errno.EMFILE))
        self.assertEqual(daemon.wait(), 255)
        self.assertEqual(harness.orvd_lines(daemon)[-1], "E [IMS6.0]: Error in pipe() errno: %d" % errno.EMFILE)


class UnwritableLog(harness.DaemonTest):
    def test_a_stderr_whose_reader_has_gone_costs_the_lines_not_the_daemon(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        daemon = self.start(output=write_end)
        os.close(write_end)
        daemon.connect()
        daemon.send(deletion(25), 25)
        self.assertResponse(103, 25)
        daemon.client.close()
        daemon.client = None
        # Ended through the close path (255), not by SIGPIPE.
        self.assertEqual(daemon.wait(), 255)


if __name__ == "__main__":
    unittest.main()
