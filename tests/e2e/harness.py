"""Drives the real orvd executable, started by the launcher, over its socket.

The client side uses the Python protobuf runtime and the Python module generated from the same schema, so a
wire mistake in the daemon cannot cancel out against the same mistake in a C++ client.

Environment (set by CTest): ORVD_BIN, ORVD_LAUNCH, PYTHONPATH holding the generated module, ORVD_FAULTINJECT
(the fault-injection interposer) and, in a sanitizer build, ORVD_SANITIZER_RUNTIME (the runtime that must come
first in LD_PRELOAD).

Every process that a Daemon starts (the launcher, its guard, orvd) inherits two variables that mark it, and
/proc/PID/environ shows them: DAEMON_MARKER names the Daemon (its directory), SUITE_MARKER the orvd executable
of the build whose suite started it. Daemon.close() finds by the first what is left of its daemon, the suite's
last check (no_daemon_left.py) by the second what is left of any.
"""

import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import unittest

import imsCommonStruc_pb2 as pb

ORVD_BIN = os.environ.get("ORVD_BIN", "orvd")
ORVD_LAUNCH = os.environ.get("ORVD_LAUNCH", "orvd-launch")

MAX_RECORD = 32768

NEW_CONNECTION_LINE = "V [IMS6.0]: new connection"

DAEMON_MARKER = "ORVD_E2E_DAEMON"
SUITE_MARKER = "ORVD_E2E_SUITE"
SUITE = os.path.realpath(ORVD_BIN)

# How long close() lets the launcher end orvd and itself after SIGTERM, and how long whatever they started
# may take to end after that.
STOP_TIMEOUT = 10.0
GONE_TIMEOUT = 10.0


def _marked(pid, wanted):
    """True when the live process `pid` carries the marker `wanted` (bytes NAME=VALUE). A process that has
    ended shows an empty environment, waited for or not."""
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            return wanted in f.read().split(b"\0")
    except OSError:
        return False


def marked_processes(variable, value):
    """The live processes whose environment holds variable=value, as (pid, command line)."""
    wanted = ("%s=%s" % (variable, value)).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or not _marked(int(entry), wanted):
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        found.append((int(entry), command))
    return found


def wait_unmarked(variable, value, timeout):
    """Waits until no live process carries the marker, or the time is up; returns those that still do."""
    deadline = time.monotonic() + timeout
    while True:
        left = marked_processes(variable, value)
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.02)


def kill_marked(pid, variable, value):
    """SIGKILL to `pid` if it still carries the marker. The mark is read after the pidfd is open, and the pidfd
    names one process: a pid reused meanwhile by another process is not hit."""
    try:
        pidfd = os.pidfd_open(pid)
    except OSError:
        return
    try:
        if _marked(pid, ("%s=%s" % (variable, value)).encode()):
            signal.pidfd_send_signal(pidfd, signal.SIGKILL)
    except OSError:
        pass
    finally:
        os.close(pidfd)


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


def fault_env(call, error, calls="1", partial=None):
    """The environment that preloads the fault-injection interposer, making `call` fail with `error` on the
    calls listed in `calls` (see tests/faultinject/faultinject.c); with `partial`, the listed sends write at
    most that many bytes instead of failing. In a sanitizer build its runtime is preloaded first, as it must
    precede every other library."""
    interposer = os.environ.get("ORVD_FAULTINJECT")
    if not interposer or not os.path.exists(interposer):
        raise RuntimeError("ORVD_FAULTINJECT does not name the built interposer: %r" % interposer)
    preload = [path for path in (os.environ.get("ORVD_SANITIZER_RUNTIME"), interposer) if path]
    env = {"LD_PRELOAD": ":".join(preload), "ORVD_FAULT_CALL": call, "ORVD_FAULT_ERRNO": str(error),
           "ORVD_FAULT_CALLS": calls}
    if partial is not None:
        env["ORVD_FAULT_PARTIAL"] = str(partial)
    return env


def request_body(request, token, first_word=0):
    """The record body: the ignored word, the token, the serialised request."""
    return struct.pack("<II", first_word, token) + request.SerializePartialToString()


def record(body):
    """The record on the wire: a 4-byte big-endian length and the body."""
    return struct.pack(">I", len(body)) + body


def deletion(handle=7):
    """Request 103, answered by the general response: the request most tests use when any will do."""
    request = pb.Request()
    request.Reqid = 103
    request.RequestUaDeletion.Handle = handle
    return request


class Daemon:
    """One orvd process under the launcher, with its own directory, socket and (optionally) stand-in control."""

    def __init__(self, env=None, properties=None, socket_env=None, control=True, pass_fds=(), restart=False,
                 output=None, preexec_fn=None):
        """`restart` runs the launcher with --restart; `output`, a descriptor, takes the place of the log file
        as the standard output and error of the launcher and orvd (log() is then empty); `preexec_fn` runs in
        the new process before the launcher starts there (subprocess.Popen's), after Python has restored the
        signal dispositions it changed itself."""
        # orvd becomes a system user: the directory must let it create the stand-in's control socket.
        self.dir = tempfile.mkdtemp(prefix="orvd-e2e-")
        os.chmod(self.dir, 0o1777)
        self.path = os.path.join(self.dir, "orvd")
        self.control_path = os.path.join(self.dir, "control") if control else None
        self.log_path = os.path.join(self.dir, "stderr.txt")
        child_env = dict(os.environ)
        child_env.pop("ANDROID_SOCKET_orvd", None)
        child_env[DAEMON_MARKER] = self.dir
        child_env[SUITE_MARKER] = SUITE
        if self.control_path:
            child_env["VYX_CONTROL_SOCKET"] = self.control_path
        child_env.update(env or {})
        # Whether orvd's verbose lines reach the log, where connect() sees the accept.
        self._logs_verbose = output is None and child_env.get("HOST_LOG_PRIORITY", "V")[:1] in ("V", "v", "")
        args = [ORVD_LAUNCH, "--socket", self.path] + (["--restart"] if restart else [])
        for name, value in (properties or {}).items():
            args += ["--property", "%s=%s" % (name, value)]
        if socket_env is not None:
            # Bypass the launcher's descriptor: orvd gets exactly this text (or nothing, for False).
            args = [ORVD_BIN]
            if socket_env is not False:
                child_env["ANDROID_SOCKET_orvd"] = socket_env
        else:
            args += ["--", ORVD_BIN]
        self.client = None
        self._closed = False
        self._log = open(self.log_path, "wb")
        try:
            self.process = subprocess.Popen(args, env=child_env, stdin=subprocess.DEVNULL,
                                            stdout=self._log if output is None else output,
                                            stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                            preexec_fn=preexec_fn)
        except BaseException:
            self._log.close()
            shutil.rmtree(self.dir, ignore_errors=True)
            raise

    def connect(self, timeout=10.0):
        """Connects the client and waits until orvd has accepted it: a connection still in the listen backlog
        gets no notification (orvd drops frames while it has no client)."""
        deadline = time.monotonic() + timeout
        # Under a launcher that restarts orvd, earlier orvds have accepted earlier clients.
        accepted = self.log().count(NEW_CONNECTION_LINE)
        while True:
            sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                sock.connect(self.path)
                self.client = sock
                break
            except OSError:
                sock.close()
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise
                time.sleep(0.02)
        if self._logs_verbose:
            while self.log().count(NEW_CONNECTION_LINE) <= accepted:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise TimeoutError("orvd did not accept the client; log:\n" + self.log())
                time.sleep(0.01)
        return self.client

    def control(self, command, timeout=30.0):
        """Sends one command to the stand-in stack inside orvd; returns its reply line."""
        deadline = time.monotonic() + timeout
        while True:
            sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                sock.connect(self.control_path)
                break
            except OSError:
                sock.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.02)
        with sock:
            sock.settimeout(timeout)
            sock.sendall(command.encode() + b"\n")
            reply = b""
            while not reply.endswith(b"\n"):
                chunk = sock.recv(4096)
                if not chunk:
                    break
                reply += chunk
        return reply.decode().strip()

    def send(self, request, token, first_word=0):
        self.client.sendall(record(request_body(request, token, first_word)))

    def send_bytes(self, data):
        self.client.sendall(data)

    def _read_exactly(self, count, deadline):
        data = b""
        while len(data) < count:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("frame not complete")
            ready, _, _ = select.select([self.client], [], [], left)
            if not ready:
                continue
            chunk = self.client.recv(count - len(data))
            if not chunk:
                raise EOFError("the daemon closed the connection")
            data += chunk
        return data

    def read_frame(self, timeout=10.0):
        """Returns (size word, kind, token, message bytes)."""
        deadline = time.monotonic() + timeout
        size, kind, token = struct.unpack("<III", self._read_exactly(12, deadline))
        return size, kind, token, self._read_exactly(size - 8, deadline)

    def read_response(self, timeout=10.0):
        size, kind, token, message = self.read_frame(timeout)
        response = pb.Response()
        response.ParseFromString(message)
        return kind, token, response

    def read_notify(self, timeout=10.0):
        size, kind, token, message = self.read_frame(timeout)
        notify = pb.Notify()
        notify.ParseFromString(message)
        return kind, token, notify

    def quiet(self, seconds=0.3):
        """True when nothing arrives from the daemon within the time."""
        ready, _, _ = select.select([self.client], [], [], seconds)
        return not ready

    def wait(self, timeout=30.0):
        """Waits for the launcher (or orvd) to end; returns its exit status."""
        return self.process.wait(timeout)

    def orvd_pid(self, timeout=10.0):
        """The pid of orvd itself: the launcher's child (or the process, when started without the launcher)."""
        pid = self.process.pid
        deadline = time.monotonic() + timeout
        while True:
            try:
                with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                    children = f.read().split()
            except OSError:
                children = []
            if children:
                return int(children[0])
            if time.monotonic() > deadline:
                return pid
            time.sleep(0.02)

    def guard_pidfd(self, timeout=10.0):
        """A pidfd on the launcher's guard: the process of this daemon named orvd-guard. Its name and mark are
        read after the pidfd is open, so that the pidfd names that process even if its pid is reused."""
        wanted = ("%s=%s" % (DAEMON_MARKER, self.dir)).encode()
        deadline = time.monotonic() + timeout
        while True:
            for pid, _ in marked_processes(DAEMON_MARKER, self.dir):
                try:
                    pidfd = os.pidfd_open(pid)
                except OSError:
                    continue
                try:
                    with open("/proc/%d/comm" % pid) as f:
                        name = f.read().strip()
                except OSError:
                    name = None
                if name == "orvd-guard" and _marked(pid, wanted):
                    return pidfd
                os.close(pidfd)
            if time.monotonic() > deadline:
                raise TimeoutError("no guard of this daemon is running; log:\n" + self.log())
            time.sleep(0.02)

    def log(self):
        self._log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def log_lines(self):
        return self.log().splitlines()

    def close(self):
        """Ends the launcher, orvd and whatever they started, and waits for them; a test's cleanup, so it runs
        after a failure too. It stops orvd as a user would: SIGTERM to the launcher, which hands it on (or to
        orvd, when it runs without the launcher), and SIGKILL when that has not ended within STOP_TIMEOUT.
        Then no process of this daemon may be left: one still running GONE_TIMEOUT later is killed, and close
        fails naming it, as it does when SIGTERM was not enough."""
        if self._closed:
            return
        self._closed = True
        problems = []
        try:
            if self.client:
                self.client.close()
                self.client = None
            pid = self.process.pid
            if self.process.poll() is None:
                self.process.send_signal(signal.SIGTERM)
                try:
                    self.process.wait(STOP_TIMEOUT)
                except subprocess.TimeoutExpired:
                    problems.append("pid %d did not end within %g s of SIGTERM" % (pid, STOP_TIMEOUT))
                    self.process.kill()
                    self.process.wait()
            for left, command in wait_unmarked(DAEMON_MARKER, self.dir, GONE_TIMEOUT):
                problems.append("%s (pid %d) was still running after pid %d had ended" % (command, left, pid))
                kill_marked(left, DAEMON_MARKER, self.dir)
            for left, command in wait_unmarked(DAEMON_MARKER, self.dir, GONE_TIMEOUT):
                problems.append("%s (pid %d) survived SIGKILL" % (command, left))
            if problems:
                problems.append("log:\n" + self.log()[-4000:])
        finally:
            self._log.close()
            shutil.rmtree(self.dir, ignore_errors=True)
        if problems:
            raise AssertionError("\n".join(problems))


class DaemonTest(unittest.TestCase):
    """Base of end-to-end tests: each test starts its own orvd and cleans it up."""

    def start(self, **kwargs):
        daemon = Daemon(**kwargs)
        self.addCleanup(daemon.close)
        self.daemon = daemon
        return daemon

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

    def assertNothingOfTheDaemonLeft(self, daemon, orvd, orvd_left):
        """The launcher has ended: the orvd of the pidfd `orvd` has ended (else the test fails saying
        `orvd_left`), nothing answers on the socket, and no process carrying the daemon's mark is left."""
        self.assertTrue(ended(orvd), orvd_left)
        self.assertTrue(refused(daemon.path), "something still holds the listening socket")
        self.assertEqual(wait_unmarked(DAEMON_MARKER, daemon.dir, 10.0), [])

    def assertResponse(self, resid, token, field="generalResponse", daemon=None):
        """Reads the next frame, which must be a response (kind 1) with this token and Resid holding the
        sub-message `field` and no other; returns that sub-message."""
        daemon = daemon or self.daemon
        kind, received, response = daemon.read_response()
        self.assertEqual((kind, received, response.Resid), (1, token, resid))
        self.assertEqual([f.name for f, _ in response.ListFields()], ["Resid", field], str(response))
        return getattr(response, field)

    def assertLogHas(self, line, daemon=None):
        daemon = daemon or self.daemon
        self.assertIn(line, daemon.log_lines(), "log was:\n" + daemon.log())

    def assertLogLacks(self, text, daemon=None):
        daemon = daemon or self.daemon
        self.assertNotIn(text, daemon.log(), "log was:\n" + daemon.log())


# Fault tests: the client misbehaves, and the process must end (or go on) as it should.

CLOSE_PATH_LINE = "E [IMS6.0]: OnCommandsSocketClosed: reset orvd"
EOS_LINE = "V [IMS6.0]: EOS. Closing command socket"
EXIT_LINE = "orvd-launch: orvd exited with status 255"
# With the errno of the failed call.
READ_ERROR_LINE = "E [IMS6.0]: Error on reading command socket errno: %d"
WRITE_ERROR_LINE = "E [IMS6.0]: IMS Response: unexpected error on write errno: %d"


def killed_line(sig):
    """The launcher's line for an orvd that the signal `sig` ended."""
    return "orvd-launch: orvd killed by signal %d (%s)" % (sig, signal.strsignal(sig))


def control_nowait(daemon, command):
    """Sends one command to the stand-in without waiting for its reply (for commands that outlive the client,
    such as a flood); returns the control connection, which the caller closes."""
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    deadline = time.monotonic() + 30.0
    while True:
        try:
            sock.connect(daemon.control_path)
            break
        except OSError:
            if time.monotonic() > deadline:
                sock.close()
                raise
            time.sleep(0.02)
    sock.sendall(command.encode() + b"\n")
    return sock


def orvd_lines(daemon):
    """The lines orvd wrote, without the launcher's own nor the fault interposer's traces. A trace line is
    written by the thread that made the call, after the call returned: the line of a send that answered the
    client may follow what the event loop logged of the client's going, so it has no place in orvd's order."""
    return [line for line in daemon.log_lines() if not line.startswith(("orvd-launch: ", "faultinject: "))]


class FaultTest(DaemonTest):
    def assertEndsThroughClosePath(self, cause, daemon=None, close_client=True):
        """Closes the client (unless told not to), waits for orvd and checks that it ended with status -1
        through the reader's close path: the cause line (the end of the stream or the read error) was its
        last line but the close path's own, and the launcher saw status 255."""
        daemon = daemon or self.daemon
        if close_client and daemon.client:
            daemon.client.close()
            daemon.client = None
        self.assertEqual(daemon.wait(), 255, "log was:\n" + daemon.log())
        self.assertEqual(daemon.log_lines()[-1], EXIT_LINE, "log was:\n" + daemon.log())
        self.assertEqual(orvd_lines(daemon)[-2:], [cause, CLOSE_PATH_LINE], "log was:\n" + daemon.log())

    def deletion(self, handle=7):
        return deletion(handle)

    def assertAnswered(self, token, daemon=None):
        """The next frame is the general response to request 103 with this token."""
        self.assertResponse(103, token, daemon=daemon)
