"""The launcher's guard. orvd does not run unguarded: a guard that ends first (killed by hand, or by the OOM
killer) makes the launcher end orvd and itself at once, and start nothing more, with or without --restart. And
orvd holds none of the launcher's own descriptors: a copy of the launcher's end of the pair with the guard in
orvd would keep the guard from seeing the launcher go."""

import os
import signal
import subprocess
import unittest

import harness

GUARD_GONE_LINE = "orvd-launch: the guard has ended; orvd does not run without it"
RESTART_LINE = "orvd-launch: starting orvd again"


def launcher_lines(daemon):
    return [line for line in daemon.log_lines() if line.startswith("orvd-launch: ")]


def descriptors(pid):
    """The open descriptors of `pid`: {descriptor: (what it names, its access mode)}, the access mode being
    O_RDONLY, O_WRONLY or O_RDWR."""
    held = {}
    for entry in os.listdir("/proc/%d/fd" % pid):
        try:
            target = os.readlink("/proc/%d/fd/%s" % (pid, entry))
            with open("/proc/%d/fdinfo/%s" % (pid, entry)) as f:
                flags = next(int(line.split()[1], 8) for line in f if line.startswith("flags:"))
        except OSError:
            # Closed meanwhile.
            continue
        held[int(entry)] = (target, flags & os.O_ACCMODE)
    return held


def sockets(held):
    return {target for target, _ in held.values() if target.startswith("socket:")}


class GuardGone(harness.DaemonTest):
    def assertEndedAlone(self, daemon, orvd):
        """The launcher has ended with status 1 after its guard, and nothing of the daemon is left: not orvd,
        nothing answering on the socket, no process carrying the daemon's mark."""
        try:
            status = daemon.wait(10.0)
        except subprocess.TimeoutExpired:
            self.fail("the launcher went on without its guard; log:\n" + daemon.log())
        self.assertEqual(status, 1, "log was:\n" + daemon.log())
        self.assertLogLacks(RESTART_LINE, daemon)
        self.assertNothingOfTheDaemonLeft(daemon, orvd, "orvd ran on unguarded")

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
                self.assertEqual(launcher_lines(daemon)[-2:],
                                 [GUARD_GONE_LINE, harness.killed_line(signal.SIGTERM)], "log was:\n" + daemon.log())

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
        self.assertEqual(launcher_lines(daemon)[-2:], [harness.killed_line(signal.SIGKILL), GUARD_GONE_LINE],
                         "log was:\n" + daemon.log())


class Descriptors(harness.DaemonTest):
    def test_orvd_holds_neither_the_pair_with_the_guard_nor_the_start_pipe(self):
        for restart in (False, True):
            with self.subTest(restart=restart):
                daemon = self.start(restart=restart)
                self.serve(daemon, 54 + restart)
                orvd = daemon.orvd_pid()
                guard = self.guard_pid(daemon)
                held = descriptors(orvd)
                with open("/proc/%d/environ" % orvd, "rb") as f:
                    variables = dict(item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item)
                listening = held[int(variables[b"ANDROID_SOCKET_orvd"])][0]
                # The guard holds only its end of the pair; the launcher its own end, and with --restart the
                # listening socket, which orvd holds too.
                guard_end = sockets(descriptors(guard))
                launcher_end = sockets(descriptors(daemon.process.pid)) - {listening}
                self.assertEqual((len(guard_end), len(launcher_end)), (1, 1), (guard_end, launcher_end))
                shared = sockets(held) & (guard_end | launcher_end)
                self.assertEqual(shared, set(), "orvd holds the pair with the guard: %s" % held)
                # A pipe of orvd's own (its wake-up pipe) has both its ends in orvd; the start pipe's read end
                # would be there alone.
                ends = {}
                for target, mode in held.values():
                    if target.startswith("pipe:"):
                        ends.setdefault(target, set()).add(mode)
                lone = {target for target, modes in ends.items() if modes != {os.O_RDONLY, os.O_WRONLY}}
                self.assertEqual(lone, set(), "orvd holds a pipe end whose other end it does not: %s" % held)

    def guard_pid(self, daemon):
        pidfd = daemon.guard_pidfd()
        try:
            with open("/proc/self/fdinfo/%d" % pidfd) as f:
                return next(int(line.split()[1]) for line in f if line.startswith("Pid:"))
        finally:
            os.close(pidfd)


if __name__ == "__main__":
    unittest.main()
