#!/usr/bin/env python3
"""scripts/cut-sweep.py on stand-in probes: a build folder of its own whose
tests/tools/imgprobe/imgprobe is a small shell script that reads whole files
as a good decoder does (it copies the input to the output) and, on the
sweep's cuts, refuses, crashes (kills itself with SIGSEGV) or hangs. A crash
or a hang on any cut, or on the whole file, fails the sweep and is named in
its report; clean refusals pass.

    python3 tests/scripts/cut_sweep_test.py
"""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SWEEP = os.path.join(HERE, "..", "..", "scripts", "cut-sweep.py")

# imgprobe --all-formats decode IN OUT: $3 is the input, $4 the output. The
# sweep names its cuts "cut<ext>".
PROBE = """#!/bin/sh
case "$(basename "$3")" in
  cut*) {on_cut} ;;
  *) {on_whole} ;;
esac
"""
COPY = 'cp "$3" "$4"; exit 0'
ACTIONS = {
    "copy": COPY,
    "refuse": 'echo "cut short" >&2; exit 2',
    "segv": "kill -SEGV $$",
    "hang": "exec sleep 30",
}


def sweep(on_cut, on_whole="copy", extra=()):
    """Runs the sweep on one small file with a stand-in probe; its exit code
    and output."""
    with tempfile.TemporaryDirectory() as build:
        folder = os.path.join(build, "tests", "tools", "imgprobe")
        os.makedirs(folder)
        probe = os.path.join(folder, "imgprobe")
        with open(probe, "w") as f:
            f.write(PROBE.format(on_cut=ACTIONS[on_cut], on_whole=ACTIONS[on_whole]))
        os.chmod(probe, stat.S_IRWXU)
        sample = os.path.join(build, "sample.bin")
        with open(sample, "wb") as f:
            f.write(bytes(range(8)))
        r = subprocess.run([sys.executable, SWEEP, build, sample, "--cuts", "4", *extra],
                           capture_output=True, text=True, timeout=600)
        return r.returncode, r.stdout + r.stderr


class CutSweepFaults(unittest.TestCase):
    def test_clean_refusals_pass(self):
        code, out = sweep("refuse")
        self.assertEqual(code, 0, out)
        self.assertIn("signal 0", out)
        self.assertNotIn("crashed or hung", out)

    def test_a_probe_that_crashes_on_every_cut_fails_the_sweep(self):
        code, out = sweep("segv")
        self.assertNotEqual(code, 0, out)
        self.assertIn("refused 0", out, "a crash is not a refusal")
        self.assertRegex(out, r"signal [1-9]")
        self.assertIn("SIGSEGV", out)

    def test_a_probe_that_hangs_on_the_cuts_fails_the_sweep(self):
        code, out = sweep("hang", extra=("--timeout", "0.3"))
        self.assertNotEqual(code, 0, out)
        self.assertRegex(out, r"timeout [1-9]")
        self.assertIn("crashed or hung", out)

    def test_a_probe_that_crashes_on_the_whole_file_fails_the_sweep(self):
        code, out = sweep("refuse", on_whole="segv")
        self.assertNotEqual(code, 0, out)
        self.assertIn("whole file signal (SIGSEGV)", out)


if __name__ == "__main__":
    unittest.main()
