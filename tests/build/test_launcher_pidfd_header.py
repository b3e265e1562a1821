"""The launcher builds and links on every Debian 12 machine. The <sys/pidfd.h> of the release's first C library
declares pidfd_open and pidfd_send_signal without C linkage (a later update added it), so a C++ program that
calls them through that header asks the linker for mangled names that no library defines. Such a header is
made here from the installed one, with its linkage markers taken out, and the launcher is built against it."""

import os
import re
import subprocess
import tempfile
import unittest

CXX = os.environ.get("CXX", "c++")
LAUNCHER_SOURCE = os.environ["LAUNCHER_SOURCE"]

CALLS_PIDFD = """#include <sys/pidfd.h>
#include <unistd.h>
int main() { return pidfd_open(getpid(), 0) < 0; }
"""


def compile_and_link(source, include_dir, output):
    """Builds `source` into `output` with `include_dir` searched before the system's headers; returns the
    compiler's status and what it printed."""
    result = subprocess.run([CXX, "-std=c++17", "-I", include_dir, source, "-o", output],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    return result.returncode, result.stdout.decode(errors="replace")


def installed_pidfd_header():
    """The path of the <sys/pidfd.h> that the compiler finds."""
    result = subprocess.run([CXX, "-E", "-x", "c++", "-"], input=b"#include <sys/pidfd.h>\n",
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True, timeout=60)
    paths = re.findall(r'^# \d+ "([^"]*/sys/pidfd\.h)"', result.stdout.decode(), re.MULTILINE)
    if not paths:
        raise RuntimeError("the compiler found no sys/pidfd.h")
    return paths[0]


class LauncherWithTheFirstReleasesPidfdHeader(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.include = os.path.join(self.dir.name, "include")
        os.makedirs(os.path.join(self.include, "sys"))
        with open(installed_pidfd_header()) as f:
            lines = [line for line in f if line.strip() not in ("__BEGIN_DECLS", "__END_DECLS")]
        with open(os.path.join(self.include, "sys", "pidfd.h"), "w") as f:
            f.writelines(lines)

    def test_the_header_made_here_has_the_fault(self):
        # Else the build below would show nothing.
        probe = os.path.join(self.dir.name, "probe.cpp")
        with open(probe, "w") as f:
            f.write(CALLS_PIDFD)
        status, output = compile_and_link(probe, self.include, os.path.join(self.dir.name, "probe"))
        self.assertNotEqual(status, 0, output)
        self.assertIn("undefined reference to `pidfd_open(int, unsigned int)'", output)

    def test_the_launcher_builds_and_links_against_it(self):
        status, output = compile_and_link(LAUNCHER_SOURCE, self.include, os.path.join(self.dir.name, "launch"))
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
