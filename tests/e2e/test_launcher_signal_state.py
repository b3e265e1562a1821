"""The launcher starts as init starts a service, whatever its parent left it: a parent (a shell, a supervisor)
may hand it signals blocked and ignored, and those survive exec. orvd then starts with no signal blocked and
none ignored, and SIGTERM to the launcher still ends both."""

import signal
import subprocess
import unittest

import harness

STOP_SIGNALS = {signal.SIGINT, signal.SIGTERM, signal.SIGHUP}
IGNORED = (signal.SIGCHLD, signal.SIGHUP, signal.SIGPIPE)


def as_a_careless_parent_leaves_it():
    """Run in the new process before the launcher's exec: the stop signals blocked, SIGCHLD, SIGHUP and
    SIGPIPE ignored."""
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)
    for sig in IGNORED:
        signal.signal(sig, signal.SIG_IGN)


def mask(signals):
    return sum(1 << (sig - 1) for sig in signals)


def signal_state(status_text):
    """The blocked and the ignored set of a /proc/PID/status text, as bit masks."""
    fields = dict(line.split(":", 1) for line in status_text.splitlines() if ":" in line)
    return int(fields["SigBlk"], 16), int(fields["SigIgn"], 16)


class InheritedSignalState(harness.DaemonTest):
    def test_the_fixture_leaves_a_new_program_so(self):
        # Else the test below would pass against a launcher that sets nothing.
        status = subprocess.run(["cat", "/proc/self/status"], preexec_fn=as_a_careless_parent_leaves_it,
                                capture_output=True, text=True, check=True).stdout
        blocked, ignored = signal_state(status)
        self.assertEqual(blocked & mask(STOP_SIGNALS), mask(STOP_SIGNALS))
        self.assertEqual(ignored & mask(IGNORED), mask(IGNORED))

    def test_orvd_starts_with_no_signal_blocked_or_ignored_and_sigterm_ends_both(self):
        for restart in (False, True):
            with self.subTest(restart=restart):
                daemon = self.start(restart=restart, preexec_fn=as_a_careless_parent_leaves_it)
                # Serving at all shows that the guard started (SIGCHLD ignored, it could not be waited for).
                orvd = self.serve(daemon, 61 + restart)
                with open("/proc/%d/status" % daemon.orvd_pid()) as f:
                    self.assertEqual(signal_state(f.read()), (0, 0), "orvd's blocked and ignored signals")
                daemon.process.send_signal(signal.SIGTERM)
                try:
                    status = daemon.wait(10.0)
                except subprocess.TimeoutExpired:
                    self.fail("SIGTERM did not end the launcher; log:\n" + daemon.log())
                self.assertEqual(status, 128 + signal.SIGTERM, "log was:\n" + daemon.log())
                self.assertEqual(daemon.log_lines()[-1], harness.killed_line(signal.SIGTERM),
                                 "log was:\n" + daemon.log())
                self.assertNothingOfTheDaemonLeft(daemon, orvd, "orvd outlived its launcher")


if __name__ == "__main__":
    unittest.main()
