"""The suite's last check, run after every end-to-end test (CTest's fixture cleanup): no process that this
build's suite started (a launcher, a guard, an orvd) is still running. Each test's Daemon.close() checks its
own daemon; this finds what escaped it, such as a daemon started without a cleanup or left by a test process
that did not get to its cleanups. What it finds it names, then kills."""

import unittest

import harness


class NoDaemonLeft(unittest.TestCase):
    def test_no_process_started_by_this_builds_suite_is_running(self):
        # A process in the middle of its end gets a moment.
        left = harness.wait_unmarked(harness.SUITE_MARKER, harness.SUITE, 5.0)
        for pid, _ in left:
            harness.kill_marked(pid, harness.SUITE_MARKER, harness.SUITE)
        self.assertEqual(["pid %d: %s" % process for process in left], [],
                         "left running by the end-to-end tests of " + harness.SUITE)


if __name__ == "__main__":
    unittest.main()
