#!/usr/bin/env python3
"""Time from process start to the main window, alternated round by round.

Usage: bench/editor/first_window.py [-r ROUNDS] PROGRAM [PROGRAM...]

Each PROGRAM (an editor binary, for example the built one beside an earlier
copy) starts in a fresh temporary home, as on a first run, with the
"lib.kernel" log category at info; the time is taken when "main window
shown" reaches its log (polled every half millisecond), the processor time
then is the sum over the process's threads (their schedstat). The program is
then stopped with SIGTERM. Every round runs each program once, in turn, so
all meet the same load on a shared machine. Printed per program: the median
and the minimum of wall and processor time, and the load before and after.

On the offscreen platform:
  QT_QPA_PLATFORM=offscreen bench/editor/first_window.py -r 20 build/app/Velmoria_64
On an X server (unset QT_QPA_PLATFORM):
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1920x1080x24" \\
      bench/editor/first_window.py -r 20 build/app/Velmoria_64 old/Velmoria_64
"""
import argparse
import glob
import os
import shutil
import signal
import statistics
import subprocess
import tempfile
import time


def cpu_seconds(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # the thread ended meanwhile
    return total / 1e9


def run(program):
    home = tempfile.mkdtemp(prefix="first_window.", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        for sub in ("home/.config", "home/.local/share", "home/.cache", "runtime"):
            os.makedirs(os.path.join(home, sub))
        os.chmod(os.path.join(home, "runtime"), 0o700)
        env = dict(os.environ, HOME=home + "/home", XDG_CONFIG_HOME=home + "/home/.config",
                   XDG_DATA_HOME=home + "/home/.local/share", XDG_CACHE_HOME=home + "/home/.cache",
                   XDG_RUNTIME_DIR=home + "/runtime", ZORPA_LOG_RULES="lib.kernel=info", NO_AT_BRIDGE="1")
        log = home + "/home/.local/share/ZORPA/ZORPA.log"
        start = time.perf_counter()
        child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        result = None
        while time.perf_counter() - start < 60 and child.poll() is None:
            try:
                with open(log, "rb") as f:
                    if b"main window shown" in f.read():
                        result = (time.perf_counter() - start, cpu_seconds(child.pid))
                        break
            except FileNotFoundError:
                pass
            time.sleep(0.0005)
        if child.poll() is None:
            child.send_signal(signal.SIGTERM)
        child.wait()
        return result
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-r", "--rounds", type=int, default=20)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    print("# load before: %.2f %.2f %.2f" % os.getloadavg())
    times = {p: [] for p in args.programs}
    for _ in range(args.rounds):
        for p in args.programs:
            r = run(p)
            if r is None:
                print(f"{p}: no main window within 60 s")
            else:
                times[p].append(r)
    for p, rows in times.items():
        if not rows:
            continue
        wall = [w * 1000 for w, _ in rows]
        cpu = [c * 1000 for _, c in rows]
        print(f"{p}: wall median {statistics.median(wall):.0f} ms (min {min(wall):.0f}), "
              f"processor median {statistics.median(cpu):.0f} ms (min {min(cpu):.0f}), {len(rows)} runs")
    print("# load after: %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()
