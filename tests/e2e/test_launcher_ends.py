"""orvd never outlives its launcher: a launcher killed by SIGKILL, which can hand nothing on, leaves no orvd
and nothing holding the listening socket, with or without --restart."""

import signal
import unittest

import harness


class LauncherKilled(harness.DaemonTest):
    def assertNothingLeft(self, daemon, orvd):
        """The launcher has been killed by SIGKILL: orvd ends, nothing answers on the socket, and no process of
        the daemon (the launcher's guard included) is left."""
        daemon.process.kill()
        self.assertEqual(daemon.wait(), -signal.SIGKILL)
        self.assertNothingOfTheDaemonLeft(daemon, orvd, "orvd outlived its launcher")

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
        self.assertTrue(harness.ended(first))
        second = self.serve(daemon, 43)
        self.assertEqual(daemon.log_lines().count("orvd-launch: starting orvd again"), 1)
        self.assertNothingLeft(daemon, second)


if __name__ == "__main__":
    unittest.main()
