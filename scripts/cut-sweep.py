#!/usr/bin/env python3
"""Cut files short and decode every cut with imgprobe: a larger, offline
companion of the CutSweep test.

    python3 scripts/cut-sweep.py BUILD FILE_OR_FOLDER... [--cuts N] [--seed S] [--ext tif,tiff]

Each file is decoded whole (it must decode without the damaged-file
warning), then cut at every length within 32 bytes of its start and end and
at N lengths drawn with the seed. A cut is "refused" (imgprobe exits with a
non-zero code of its own), "hinted" (it exits 0 and warns that the file is
damaged), "identical" (it exits 0 without the warning and writes the same
picture as the whole file), "silent" (anything else: a cut read as whole that
is not), "signal" (imgprobe was killed by a signal: a crash, never a refusal)
or "timeout" (it did not finish within --timeout seconds). Prints one line
per file and the totals per extension; exits 1 when any cut is silent, or
any read of a cut or of a whole file ended by a signal or a timeout.
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile


# The kinds that fail the sweep besides "silent": the reader crashed or hung.
FAULTS = ("signal", "timeout")


def signal_name(returncode):
    try:
        return signal.Signals(-returncode).name
    except ValueError:
        return f"signal {-returncode}"


def decode(probe, path, out, timeout):
    """The kind of one read and, for "read", the picture written; for
    "signal" the signal's name."""
    try:
        r = subprocess.run([probe, "--all-formats", "decode", path, out], capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return "timeout", b""
    if r.returncode < 0:
        return "signal", signal_name(r.returncode).encode()
    if r.returncode != 0:
        return "refused", b""
    if b"is damaged" in r.stderr:
        return "hinted", b""
    with open(out, "rb") as f:
        return "read", f.read()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("paths", nargs="+")
    ap.add_argument("--cuts", type=int, default=64)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--ext", default="")
    ap.add_argument("--timeout", type=float, default=120, help="seconds one read may take")
    a = ap.parse_args()
    probe = os.path.join(a.build, "tests", "tools", "imgprobe", "imgprobe")
    if not os.access(probe, os.X_OK):
        print(f"cut-sweep: {probe} is not built", file=sys.stderr)
        return 2
    exts = tuple("." + e.lower() for e in a.ext.split(",") if e)
    files = []
    for p in a.paths:
        if os.path.isdir(p):
            for root, _, names in os.walk(p):
                files += [os.path.join(root, n) for n in sorted(names) if not exts or n.lower().endswith(exts)]
        else:
            files.append(p)
    totals = {}
    failed = False
    rnd = random.Random(a.seed)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.pam")
        for path in files:
            data = open(path, "rb").read()
            ext = os.path.splitext(path)[1].lower()
            kind, whole = decode(probe, path, out, a.timeout)
            if kind != "read":
                what = f"{kind} ({whole.decode()})" if kind == "signal" else kind
                print(f"{path}: whole file {what}, skipped" + ("; FAULT" if kind in FAULTS else ""))
                failed = failed or kind in FAULTS
                continue
            lengths = set(range(1, min(33, len(data))))
            lengths |= set(range(max(1, len(data) - 32), len(data)))
            lengths |= {rnd.randrange(1, len(data)) for _ in range(a.cuts)} if len(data) > 1 else set()
            counts = {"refused": 0, "hinted": 0, "identical": 0, "silent": 0, "signal": 0, "timeout": 0}
            silent = []
            faults = []
            cut = os.path.join(tmp, "cut" + ext)
            for n in sorted(lengths):
                with open(cut, "wb") as f:
                    f.write(data[:n])
                k, got = decode(probe, cut, out, a.timeout)
                if k == "read":
                    k = "identical" if got == whole else "silent"
                counts[k] += 1
                if k == "silent":
                    silent.append(n)
                elif k in FAULTS:
                    faults.append(f"{n} ({got.decode() if k == 'signal' else k})")
            t = totals.setdefault(ext, {"files": 0, "cuts": 0, **{k: 0 for k in counts}})
            t["files"] += 1
            t["cuts"] += len(lengths)
            for k, v in counts.items():
                t[k] += v
            print(f"{path}: {len(lengths)} cuts, " + ", ".join(f"{k} {v}" for k, v in counts.items())
                  + (f"; silent at {silent[:8]}" if silent else "")
                  + (f"; crashed or hung at {', '.join(faults[:8])}" if faults else ""))
            failed = failed or bool(silent) or bool(faults)
    for ext, t in sorted(totals.items()):
        print(f"TOTAL {ext}: " + ", ".join(f"{k} {v}" for k, v in t.items()))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
