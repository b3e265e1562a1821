"""orvd never outlives its launcher: a launcher killed by SIGKILL, which can hand nothing on, leaves no orvd
and nothing holding the listening socket, with or without --restart."""

import os
import select
import signal
import socket
import unittest

import harness
from harness import deletion


def ended(pidfd, timeout=10.0):
    """True once the process of the pidfd has ended, waited for or not; False when it still runs at the end of
    the time."""
    poller = select.poll()
    poller.register(pidfd, select.POLLIN)
    return bool(poller.poll(timeout * 1000))


def refused(path):
    """True when a connect to the socket at `path` fails: nothing holds its listening socket."""
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        sock.connect(path)
    except (ConnectionRefusedError, FileNotFoundError):
        return True
    finally:
        sock.close()
    return False


class LauncherKilled(harness.DaemonTest):
    def serve(self, daemon, token):
        """Connects, has one request answered, and returns a pidfd of the orvd that answered it."""
        daemon.connect()
        daemon.send(deletion(token), token)
        self.assertResponse(103, token, daemon=daemon)
        orvd = daemon.orvd_pid()
        self.assertNotEqual(orvd, daemon.process.pid)
        pidfd = os.pidfd_open(orvd)
        self.addCleanup(os.close, pidfd)
        return pidfd

    def assertNothingLeft(self, daemon, orvd):
        """The launcher has been killed by SIGKILL: orvd ends, nothing answers on the socket, and no process of
        the daemon (the launcher's guard included) is left."""
        daemon.process.kill()
        self.assertEqual(daemon.wait(), -signal.SIGKILL)
        self.assertTrue(ended(orvd), "orvd outlived its launcher")
        self.assertTrue(refused(daemon.path), "something still holds the listening socket")
        self.assertEqual(harness.wait_unmarked(harness.DAEMON_MARKER, daemon.dir, 10.0), [])

    def test_sigkill_to_the_launcher_leaves_no_orvd_on_the_socket(self):
        for restart in (False, True):
            with self.subTest(restart=restart):
                daemon = self.start(restart=restart)
                self.assertNothingLeft(daemon, self.serve(daemon, 41))

    def test_after_a_restart_sigkill_to_the_launcher_ends_the_new_orvd(self):
        daemon = self.start(restart=True)
        first = self.serve(daemon, 42)
        daemon.client.close()
        daemon.client = None
        self.assertTrue(ended(first))
        second = self.serve(daemon, 43)
        self.assertEqual(daemon.log_lines().count("orvd-launch: starting orvd again"), 1)
        self.assertNothingLeft(daemon, second)


if __name__ == "__main__":
    unittest.main()
