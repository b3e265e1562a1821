"""Drives the real orvd executable, started by the launcher, over its socket.

The client side uses the Python protobuf runtime and the Python module generated from the same schema, so a
wire mistake in the daemon cannot cancel out against the same mistake in a C++ client.

Environment (set by CTest): ORVD_BIN, ORVD_LAUNCH, PYTHONPATH holding the generated module, ORVD_FAULTINJECT
(the fault-injection interposer) and, in a sanitizer build, ORVD_SANITIZER_RUNTIME (the runtime that must come
first in LD_PRELOAD).
"""

import os
import select
import shutil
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
                 output=None):
        """`restart` runs the launcher with --restart; `output`, a descriptor, takes the place of the log file
        as the standard output and error of the launcher and orvd (log() is then empty)."""
        # orvd becomes a system user: the directory must let it create the stand-in's control socket.
        self.dir = tempfile.mkdtemp(prefix="orvd-e2e-")
        os.chmod(self.dir, 0o1777)
        self.path = os.path.join(self.dir, "orvd")
        self.control_path = os.path.join(self.dir, "control") if control else None
        self.log_path = os.path.join(self.dir, "stderr.txt")
        child_env = dict(os.environ)
        child_env.pop("ANDROID_SOCKET_orvd", None)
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
        self._log = open(self.log_path, "wb")
        self.process = subprocess.Popen(args, env=child_env, stdin=subprocess.DEVNULL,
                                        stdout=self._log if output is None else output,
                                        stderr=subprocess.STDOUT, pass_fds=pass_fds)
        self.client = None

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

    def log(self):
        self._log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def log_lines(self):
        return self.log().splitlines()

    def close(self):
        if self.client:
            self.client.close()
            self.client = None
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._log.close()
        shutil.rmtree(self.dir, ignore_errors=True)


class DaemonTest(unittest.TestCase):
    """Base of end-to-end tests: each test starts its own orvd and cleans it up."""

    def start(self, **kwargs):
        daemon = Daemon(**kwargs)
        self.addCleanup(daemon.close)
        self.daemon = daemon
        return daemon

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
    """The lines orvd wrote, without the launcher's own."""
    return [line for line in daemon.log_lines() if not line.startswith("orvd-launch: ")]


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
