#!/usr/bin/env python3
"""Time from process start to the main window, alternated round by round.

Usage: bench/editor/first_window.py [-r ROUNDS] PROGRAM [PROGRAM...]

Each PROGRAM (an editor binary, for example the built one beside an earlier
copy) starts in a fresh temporary home, as on a first run, with the
"lib.kernel" log category at info; the time is taken when "main window
shown" reaches its log (polled every half millisecond), the processor time
then is the sum over the process's threads (their schedstat). With
--visible (on an X server) the time is also taken when a window of the
program that is mapped and at least 200 x 200 pixels first has its contents
drawn (the server's damage report on it): the window as the user first sees
it. The program is then stopped with SIGTERM. Every round runs each program once, in turn, so
all meet the same load on a shared machine. Printed per program: the median
and the minimum of wall and processor time, and the load before and after.

On the offscreen platform:
  QT_QPA_PLATFORM=offscreen bench/editor/first_window.py -r 20 build/app/Velmoria_64
On an X server (unset QT_QPA_PLATFORM):
  env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1920x1080x24" \\
      bench/editor/first_window.py -r 20 --visible build/app/Velmoria_64 old/Velmoria_64
"""
import argparse
import ctypes
import ctypes.util
import glob
import os
import shutil
import signal
import statistics
import subprocess
import tempfile
import select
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


class XWatcher:
    """The bench's own connection to the X server: it reports windows made on
    the root, their mapping and the first drawing into them (XDamage). It
    stays open for the whole run, so the server never resets between runs."""

    CREATE_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 16, 19, 22
    STRUCTURE_NOTIFY, SUBSTRUCTURE_NOTIFY = 1 << 17, 1 << 19
    REPORT_NON_EMPTY = 3

    class Event(ctypes.Structure):
        # The head every X event shares, then the union's words.
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("w0", ctypes.c_ulong), ("w1", ctypes.c_ulong),
                    ("i", ctypes.c_int * 8), ("pad", ctypes.c_long * 16)]

    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(self.Event)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.x11 = x11
        # A window may be gone before the bench asks about it: its errors
        # are ignored (the handler is kept alive with the object).
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.on_error = handler(lambda dpy, error: 0)
        x11.XSetErrorHandler(self.on_error)
        self.dpy = x11.XOpenDisplay(None)
        if not self.dpy:
            raise SystemExit("--visible: no X server answers at DISPLAY")
        base, err = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(err)):
            raise SystemExit("--visible: the X server has no DAMAGE extension")
        self.damage_notify = base.value
        x11.XSelectInput(self.dpy, x11.XDefaultRootWindow(self.dpy), self.SUBSTRUCTURE_NOTIFY)
        x11.XFlush(self.dpy)
        self.fd = x11.XConnectionNumber(self.dpy)
        self.reset()

    def reset(self):
        self.windows = {}  # window: [large, mapped]
        self.visible_at = None

    def poll(self, timeout):
        """Reads what the server reported; True once a large, mapped window
        of the program had something drawn into it."""
        select.select([self.fd], [], [], timeout)
        ev = self.Event()
        while self.x11.XPending(self.dpy):
            self.x11.XNextEvent(self.dpy, ctypes.byref(ev))
            if ev.type == self.CREATE_NOTIFY:
                # XCreateWindowEvent: parent, window, x, y, width, height.
                window, width, height = ev.w1, ev.i[2], ev.i[3]
                self.windows[window] = [width >= 200 and height >= 200, False]
                self.x11.XSelectInput(self.dpy, window, self.STRUCTURE_NOTIFY)
                self.damage.XDamageCreate(self.dpy, window, self.REPORT_NON_EMPTY)
            elif ev.type == self.MAP_NOTIFY and ev.w1 in self.windows:
                self.windows[ev.w1][1] = True
            elif ev.type == self.CONFIGURE_NOTIFY and ev.w1 in self.windows:
                self.windows[ev.w1][0] = ev.i[2] >= 200 and ev.i[3] >= 200
            elif ev.type == self.damage_notify and self.visible_at is None:
                state = self.windows.get(ev.w0)
                if state and all(state):
                    self.visible_at = time.perf_counter()
        self.x11.XFlush(self.dpy)
        return self.visible_at is not None


def run(program, watcher=None):
    home = tempfile.mkdtemp(prefix="first_window.", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        for sub in ("home/.config", "home/.local/share", "home/.cache", "runtime"):
            os.makedirs(os.path.join(home, sub))
        os.chmod(os.path.join(home, "runtime"), 0o700)
        env = dict(os.environ, HOME=home + "/home", XDG_CONFIG_HOME=home + "/home/.config",
                   XDG_DATA_HOME=home + "/home/.local/share", XDG_CACHE_HOME=home + "/home/.cache",
                   XDG_RUNTIME_DIR=home + "/runtime", ZORPA_LOG_RULES="lib.kernel=info", NO_AT_BRIDGE="1")
        log = home + "/home/.local/share/ZORPA/ZORPA.log"
        if watcher:
            watcher.reset()
        start = time.perf_counter()
        child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = None
        visible = None
        while time.perf_counter() - start < 60 and child.poll() is None:
            if shown is None:
                try:
                    with open(log, "rb") as f:
                        if b"main window shown" in f.read():
                            shown = (time.perf_counter() - start, cpu_seconds(child.pid))
                except FileNotFoundError:
                    pass
            if watcher and visible is None and watcher.poll(0.0005):
                visible = watcher.visible_at - start
            elif not watcher:
                time.sleep(0.0005)
            if shown is not None and (not watcher or visible is not None):
                break
        result = None
        if shown is not None and (not watcher or visible is not None):
            result = shown + (visible,)
        if child.poll() is None:
            child.send_signal(signal.SIGTERM)
        child.wait()
        return result
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-r", "--rounds", type=int, default=20)
    parser.add_argument("--visible", action="store_true",
                        help="also the time until the window's contents are drawn (X server only)")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    print("# load before: %.2f %.2f %.2f" % os.getloadavg())
    watcher = XWatcher() if args.visible else None
    times = {p: [] for p in args.programs}
    for _ in range(args.rounds):
        for p in args.programs:
            r = run(p, watcher)
            if r is None:
                print(f"{p}: no main window within 60 s")
            else:
                times[p].append(r)
    for p, rows in times.items():
        if not rows:
            continue
        wall = [w * 1000 for w, _, _ in rows]
        cpu = [c * 1000 for _, c, _ in rows]
        line = (f"{p}: shown median {statistics.median(wall):.0f} ms (min {min(wall):.0f}), "
                f"processor median {statistics.median(cpu):.0f} ms (min {min(cpu):.0f})")
        if watcher:
            seen = [v * 1000 for _, _, v in rows]
            line += f", visible median {statistics.median(seen):.0f} ms (min {min(seen):.0f})"
        print(line + f", {len(rows)} runs")
    print("# load after: %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()
