"""tools/install-deps on a machine that has none of the packages, its package tools replaced by stand-ins that
record what they are asked: plain (what tools/run and tools/bench call) it adds no foreign architecture and
installs nothing of one; with --test (what tools/test calls) it adds armhf before the package lists are fetched
and installs the ARM stage's and the fuzz stage's packages too."""

import os
import stat
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Each stand-in appends its name and arguments, one line, to $CALLS.
STAND_INS = {
    "dpkg-query": "exit 1",  # no package is installed
    "dpkg": 'if [ "$1" = --print-foreign-architectures ]; then exit 0; fi',
    "apt-get": "",
    "id": "echo 0",
}


class InstallDeps(unittest.TestCase):
    def run_install_deps(self, *args):
        """The calls that the stand-ins recorded, each a list of words, and the exit status."""
        with tempfile.TemporaryDirectory() as bin_dir:
            calls = os.path.join(bin_dir, "calls")
            for name, body in STAND_INS.items():
                path = os.path.join(bin_dir, name)
                with open(path, "w") as f:
                    f.write(f'#!/bin/sh\necho "{name} $*" >> "$CALLS"\n{body}\n')
                os.chmod(path, stat.S_IRWXU)
            env = dict(os.environ, PATH=f"{bin_dir}:/usr/bin:/bin", CALLS=calls)
            result = subprocess.run(["bash", os.path.join(ROOT, "tools", "install-deps"), *args], env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
            recorded = []
            if os.path.exists(calls):
                with open(calls) as f:
                    recorded = [line.split() for line in f if not line.startswith("dpkg-query ")]
            return recorded, result.returncode, result.stdout.decode()

    def installed(self, calls):
        installs = [call for call in calls if call[:2] == ["apt-get", "install"]]
        self.assertEqual(len(installs), 1, calls)
        return [word for word in installs[0][2:] if not word.startswith("-")]

    def test_plain_adds_no_architecture_and_installs_the_native_build(self):
        calls, status, output = self.run_install_deps()
        self.assertEqual(status, 0, output)
        self.assertNotIn(["dpkg", "--add-architecture", "armhf"], calls)
        packages = self.installed(calls)
        for needed in ("cmake", "g++", "protobuf-compiler", "libprotobuf-dev", "libgtest-dev", "python3-protobuf",
                       "libbenchmark-dev"):
            self.assertIn(needed, packages)
        self.assertEqual([p for p in packages if ":" in p or "arm" in p or p.startswith(("qemu", "clang"))], [])

    def test_for_the_test_stages_armhf_comes_before_the_package_lists(self):
        calls, status, output = self.run_install_deps("--test")
        self.assertEqual(status, 0, output)
        names = [" ".join(call[:2]) for call in calls]
        self.assertIn("dpkg --add-architecture", names)
        self.assertLess(names.index("dpkg --add-architecture"), names.index("apt-get update"))
        self.assertLess(names.index("apt-get update"), names.index("apt-get install"))
        packages = self.installed(calls)
        for needed in ("cmake", "clang", "libclang-rt-14-dev", "g++-arm-linux-gnueabihf", "qemu-user",
                       "libprotobuf-dev:armhf", "libgtest-dev:armhf", "libgmock-dev:armhf"):
            self.assertIn(needed, packages)

    def test_an_unknown_option_installs_nothing(self):
        calls, status, _ = self.run_install_deps("--armhf")
        self.assertEqual(status, 2)
        self.assertEqual([call for call in calls if call[0] == "apt-get"], [])


if __name__ == "__main__":
    unittest.main()
