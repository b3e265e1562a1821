"""The launcher's guard. orvd does not run unguarded: a guard that ends first (killed by hand, or by the OOM
killer) makes the launcher end orvd and itself at once, and start nothing more, with or without --restart."""

import os
import signal
import subprocess
import unittest

import harness

GUARD_GONE_LINE = "orvd-launch: the guard has ended; orvd does not run without it"
RESTART_LINE = "orvd-launch: starting orvd again"


def killed_line(sig):
    return "orvd-launch: orvd killed by signal %d (%s)" % (sig, signal.strsignal(sig))


def launcher_lines(daemon):
    return [line for line in daemon.log_lines() if line.startswith("orvd-launch: ")]


class GuardGone(harness.DaemonTest):
    def assertEndedAlone(self, daemon, orvd):
        """The launcher has ended with status 1 after its guard, and nothing of the daemon is left: not orvd,
        nothing answering on the socket, no process carrying the daemon's mark."""
        try:
            status = daemon.wait(10.0)
        except subprocess.TimeoutExpired:
            self.fail("the launcher went on without its guard; log:\n" + daemon.log())
        self.assertEqual(status, 1, "log was:\n" + daemon.log())
        self.assertTrue(harness.ended(orvd), "orvd ran on unguarded")
        self.assertLogLacks(RESTART_LINE, daemon)
        self.assertTrue(harness.refused(daemon.path), "something still holds the listening socket")
        self.assertEqual(harness.wait_unmarked(harness.DAEMON_MARKER, daemon.dir, 10.0), [])

    def guard(self, daemon):
        guard = daemon.guard_pidfd()
        self.addCleanup(os.close, guard)
        return guard

    def test_a_guard_killed_while_orvd_serves_ends_orvd_and_the_launcher(self):
        for restart in (False, True):
            with self.subTest(restart=restart):
                daemon = self.start(restart=restart)
                orvd = self.serve(daemon, 51 + restart)
                # The guard ignores SIGTERM.
                signal.pidfd_send_signal(self.guard(daemon), signal.SIGKILL)
                self.assertEndedAlone(daemon, orvd)
                # orvd ended as the launcher ends it on SIGTERM, and the launcher said why.
                self.assertEqual(launcher_lines(daemon)[-2:], [GUARD_GONE_LINE, killed_line(signal.SIGTERM)],
                                 "log was:\n" + daemon.log())

    def test_a_guard_gone_when_orvd_ends_is_not_followed_by_a_restart(self):
        daemon = self.start(restart=True)
        orvd = self.serve(daemon, 53)
        guard = self.guard(daemon)
        # Both end while the launcher is stopped, so that it finds them gone at once: it reports orvd's end and
        # then, where it would pause before the restart, finds the guard gone.
        daemon.process.send_signal(signal.SIGSTOP)
        try:
            for pidfd in (orvd, guard):
                signal.pidfd_send_signal(pidfd, signal.SIGKILL)
                self.assertTrue(harness.ended(pidfd))
        finally:
            daemon.process.send_signal(signal.SIGCONT)
        self.assertEndedAlone(daemon, orvd)
        self.assertEqual(launcher_lines(daemon)[-2:], [killed_line(signal.SIGKILL), GUARD_GONE_LINE],
                         "log was:\n" + daemon.log())


if __name__ == "__main__":
    unittest.main()
