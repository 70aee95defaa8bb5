#!/usr/bin/env python3
"""Whole-process times of several commands, alternated round by round.

Usage: bench/fileformat/alternate.py [-r ROUNDS] [-w WARMUP] CMD [CMD...]

Each CMD is one shell-free command line (split on spaces). Every round runs
each command once, in turn, so that all of them meet the same load on a
shared machine. Printed per command: the median and the quartiles of wall
time, the median processor time (user + system, then each apart), minor page faults,
voluntary and involuntary context switches and peak resident memory, all
taken from the child's own resource usage (wait4), and the load before and
after. The x figure is a wall median against the first command's
(put the peer first); the per-round ratio is the median of each round's
wall time over the first command's in that round.

The JPEG and TIFF decode lines against their peers, for example:
  alternate.py -r 15 "djpeg -outfile /dev/null 24mp.jpg" \
      "imgprobe decode 24mp.jpg /dev/null"
  alternate.py -r 15 "tiffcp -c none raw.tif /dev/shm/out.tif" \
      "imgprobe decode raw.tif /dev/null"
"""
import argparse
import os
import statistics
import subprocess
import time


def run(argv):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"failed ({status}): {' '.join(argv)}")
    return (wall * 1e3, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_minflt,
            usage.ru_nvcsw, usage.ru_nivcsw, usage.ru_maxrss / 1024, usage.ru_utime * 1e3, usage.ru_stime * 1e3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-r", "--rounds", type=int, default=10)
    parser.add_argument("-w", "--warmup", type=int, default=2)
    parser.add_argument("commands", nargs="+")
    args = parser.parse_args()
    argvs = [c.split() for c in args.commands]
    print("# load before:", open("/proc/loadavg").read().split()[:3])
    for _ in range(args.warmup):
        for argv in argvs:
            run(argv)
    samples = [[] for _ in argvs]
    for _ in range(args.rounds):
        for i, argv in enumerate(argvs):
            samples[i].append(run(argv))
    print("# load after: ", open("/proc/loadavg").read().split()[:3])
    base = None
    first_walls = [row[0] for row in samples[0]]
    for command, rows in zip(args.commands, samples):
        cols = list(zip(*rows))
        wall = sorted(cols[0])
        q = statistics.quantiles(wall, n=4) if len(wall) > 1 else [wall[0]] * 3
        med = statistics.median(wall)
        base = base or med
        print(f"{command}\n  wall {med:8.1f} ms [{q[0]:.1f} .. {q[2]:.1f}]  x{med / base:.3f}"
              f"  cpu {statistics.median(cols[1]):7.1f} ms (user {statistics.median(cols[6]):.1f}"
              f" sys {statistics.median(cols[7]):.1f})  minflt {statistics.median(cols[2]):8.0f}"
              f"  vcsw {statistics.median(cols[3]):5.0f}  ivcsw {statistics.median(cols[4]):5.0f}"
              f"  maxrss {statistics.median(cols[5]):6.1f} MiB")
        if rows is not samples[0] and len(rows) > 1:
            # Each round's wall time over the first command's in the same
            # round: less moved by the load's drift over the run.
            ratios = sorted(w / f for w, f in zip(cols[0], first_walls))
            rq = statistics.quantiles(ratios, n=4)
            print(f"  per-round ratio to the first: median {statistics.median(ratios):.3f} [{rq[0]:.3f} .. {rq[2]:.3f}]")


if __name__ == "__main__":
    main()
