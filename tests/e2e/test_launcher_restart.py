"""orvd-launch --restart, the launcher doing what init does for a service that ends: orvd is started again on
the same socket, the launcher gives up after several quick ends, and SIGINT, SIGTERM or SIGHUP ends both, as
it does without --restart."""

import itertools
import os
import signal
import time
import unittest

import harness
from harness import deletion

RESTART_LINE = "orvd-launch: starting orvd again"
GIVE_UP_LINE = "orvd-launch: orvd ended 5 times within 5 s; not starting it again"


def pid_exists(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


class Restart(harness.DaemonTest):
    def test_a_client_that_connects_again_is_served_by_a_new_orvd(self):
        daemon = self.start(restart=True)
        daemon.connect()
        daemon.send(deletion(1), token=31)
        self.assertResponse(103, 31)
        first = daemon.orvd_pid()
        daemon.client.close()
        daemon.client = None
        # Connects at once: the launcher keeps the socket, and the new orvd accepts from its backlog.
        daemon.connect()
        daemon.send(deletion(2), token=32)
        self.assertResponse(103, 32)
        second = daemon.orvd_pid()
        self.assertNotEqual(first, second)
        self.assertFalse(pid_exists(first))
        self.assertIsNone(daemon.process.poll())
        self.assertEqual(daemon.log_lines().count(harness.EXIT_LINE), 1)
        self.assertEqual(daemon.log_lines().count(RESTART_LINE), 1)

    def test_several_quick_ends_make_the_launcher_give_up(self):
        started = time.monotonic()
        daemon = self.start(restart=True, env={"VYX_INIT_RESULT": "-1"}, control=False)
        self.assertEqual(daemon.wait(), 255)
        lines = daemon.log_lines()
        self.assertEqual(lines.count("E [IMS6.0]: Ims Stack init failed"), 5)
        self.assertEqual(lines.count(harness.EXIT_LINE), 5)
        self.assertEqual(lines.count(RESTART_LINE), 4)
        self.assertEqual(lines[-1], GIVE_UP_LINE)
        # Four pauses between five starts.
        self.assertGreater(time.monotonic() - started, 4 * 0.2)
        self.assertFalse(os.path.exists(daemon.path))

    def test_sigint_sigterm_or_sighup_ends_orvd_and_the_launcher(self):
        # SIGHUP is what the launcher gets when its terminal closes.
        for restart, sig in itertools.product((True, False), (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)):
            with self.subTest(signal=sig.name, restart=restart):
                daemon = self.start(restart=restart)
                daemon.connect()
                orvd = daemon.orvd_pid()
                self.assertNotEqual(orvd, daemon.process.pid)
                daemon.process.send_signal(sig)
                self.assertEqual(daemon.wait(), 128 + sig)
                self.assertFalse(pid_exists(orvd))
                self.assertLogHas(harness.killed_line(sig), daemon)
                self.assertLogLacks(RESTART_LINE, daemon)
                self.assertFalse(os.path.exists(daemon.path))


class SingleRun(harness.DaemonTest):
    def test_without_restart_the_launcher_ends_with_orvd_and_its_status(self):
        daemon = self.start()
        daemon.connect().close()
        daemon.client = None
        self.assertEqual(daemon.wait(), 255)
        self.assertEqual(daemon.log_lines()[-1], harness.EXIT_LINE)
        self.assertLogLacks(RESTART_LINE)


if __name__ == "__main__":
    unittest.main()
