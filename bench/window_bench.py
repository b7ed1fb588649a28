#!/usr/bin/env python3
"""Times the real program's window as a user waits for it, under X.

    DISPLAY=:N bench/window_bench.py BUILD [sizes...] [--rounds R] [--rebuilds K]

BUILD is a build folder (its sorvanta and bench/getdents_floor); DISPLAY an X
server of the caller's (Xvfb). The folders are the ones sorvanta_bench makes
under $TMPDIR/sorvanta-bench (run `sorvanta_bench --sort SIZE` once to make
them). For each size, in interleaved rounds:

- the raw getdents64 loop over the folder and `ls -1` (LC_ALL=C.UTF-8);
- the program started on the folder (QT_QPA_PLATFORM=xcb), done when another
  client (xclip) has fetched the whole listing from the clipboard, as a paste
  does;
- then in the same window K option changes (ファイル番号 clicked with the
  mouse), each done when the clipboard holds its listing whole, and the
  window's peak resident memory over the start and the K rebuilds.

Last, the start on the smallest folder with a dead mount elsewhere on the
machine (the tests' slow file system, BUILD/tests/slow_fs, made to answer
nothing) beside the same start without it, in turn.

The program runs from a copy of its own in a temporary folder, so that the
settings it keeps beside itself are the bench's.

The bench keeps a connection of its own to the X server for its whole run: a
server such as Xvfb resets when its last client leaves, and a program started
during the reset cannot connect (about 1 start in 50 failed so, waiting out
its minute for a paste that could not come). A start whose program ends
before its paste is reported with the program's own words.
"""

import atexit
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CHECK1_AT = (113, 343)  # ファイル番号's box in the window at its first size, in pixels


def clipboard(give_up):
    """The clipboard's whole text as bytes, or None while nobody owns it or
    the transfer has not ended by `give_up`."""
    try:
        got = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             timeout=max(0.1, give_up - time.monotonic()))
    except subprocess.TimeoutExpired:  # a stalled transfer is no paste
        return None
    return got.stdout if got.returncode == 0 else None


def wait_for_clipboard(expected, give_up, window):
    while time.monotonic() < give_up and window.running():
        if clipboard(give_up) == expected:
            return True
        time.sleep(0.002)
    return False


class HeldDisplay:
    """A client of the bench's own on the X server, so that it never resets
    between one program's end and the next one's start."""

    def __init__(self):
        # Spies on one property nobody sets: silent after its first line.
        self.client = subprocess.Popen(["xprop", "-root", "-spy", "SORVANTA_WINDOW_BENCH"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if not self.client.stdout.readline():
            sys.exit("no X server at DISPLAY (xprop could not connect)")

    def end(self):
        self.client.terminate()
        self.client.wait()


def peak_megabytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def timed(command, **kwargs):
    start = time.monotonic()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
    return time.monotonic() - start


def listing(program, folder, numbered):
    command = [program, "--list", "--crlf", folder] + (["--numbered"] if numbered else [])
    text = subprocess.run(command, stdout=subprocess.PIPE, check=True).stdout
    return text[:-2] if text.endswith(b"\r\n") else text  # the pane's text ends with no line end


class Window:
    def __init__(self, program, folder, env):
        self.errors = tempfile.TemporaryFile()
        self.start = time.monotonic()
        self.process = subprocess.Popen([program, folder], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)

    def running(self):
        return self.process.poll() is None

    def failure(self, what):
        """Why `what` did not happen: the program's end and words, if it ended."""
        if self.running():
            return what
        self.errors.seek(0)
        said = self.errors.read().decode(errors="replace").strip()
        return f"{what}: the program ended ({self.process.returncode}) saying:\n{said}"

    def window_id(self):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.process.pid)], stdout=subprocess.PIPE, text=True)
        return found.stdout.split()[0]

    def end(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class DeadMount:
    """The tests' slow file system, mounted and answering nothing until ended."""

    def __init__(self, slow_fs):
        self.place = tempfile.mkdtemp(prefix="sorvanta-dead-mount-")
        self.mount_point = os.path.join(self.place, "mnt")
        control = os.path.join(self.place, "control")
        os.makedirs(self.mount_point)
        os.makedirs(control)
        self.hang = os.path.join(control, "hang")
        self.server = subprocess.Popen([slow_fs, self.mount_point, "-f", "-s", "--files=10",
                                        "--control=" + control], stderr=subprocess.DEVNULL)
        for _ in range(500):
            if self.mounted():
                break
            time.sleep(0.01)
        open(self.hang, "w").close()

    def mounted(self):
        with open("/proc/self/mountinfo") as mounts:
            return any(f" {self.mount_point} " in line for line in mounts)

    def release(self):
        if os.path.exists(self.hang):
            os.remove(self.hang)

    def end(self):
        self.release()
        for _ in range(50):  # the calls left waiting end first
            if not self.mounted() or not subprocess.run(["fusermount3", "-u", self.mount_point],
                                                        stderr=subprocess.DEVNULL).returncode:
                break
            time.sleep(0.1)
        if self.mounted():
            subprocess.run(["umount", "-l", self.mount_point], stderr=subprocess.DEVNULL)
        try:
            self.server.wait(3)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
        shutil.rmtree(self.place, ignore_errors=True)


def start_to_paste(program, folder, expected, env, before_end=lambda: None):
    window = Window(program, folder, env)
    listed = wait_for_clipboard(expected, window.start + 60, window)
    seconds = time.monotonic() - window.start
    if not listed:
        print(window.failure("a start never reached the clipboard whole"),
              file=sys.stderr)
    # A thread of the program's that waits on the dead mount keeps the
    # process from ending until the mount answers.
    before_end()
    window.end()
    return seconds if listed else float("inf")


def dead_mount_starts(build, program, folder, env, rounds):
    slow_fs = os.path.join(build, "tests", "slow_fs")
    if not os.path.exists(slow_fs) or not os.path.exists("/dev/fuse"):
        print("(no start beside a dead mount: needs /dev/fuse and a build with the tests)")
        return
    expected = listing(program, folder, False)
    without, beside = [], []
    for _ in range(rounds):
        without.append(start_to_paste(program, folder, expected, env))
        dead = DeadMount(slow_fs)
        if not dead.mounted():
            dead.end()
            print("(no start beside a dead mount: the slow file system could not be mounted)")
            return
        try:
            beside.append(start_to_paste(program, folder, expected, env, dead.release))
        finally:
            dead.end()
    w, b = statistics.median(without), statistics.median(beside)
    print(f"\nstart on {os.path.basename(folder)} files to the paste: {w:.4f} s without a dead mount, "
          f"{b:.4f} s with one elsewhere ({b / w:.2f}x)")


def main():
    args = sys.argv[1:]
    rounds, rebuilds, sizes = 5, 10, []
    while args:
        arg = args.pop(0)
        if arg == "--rounds":
            rounds = int(args.pop(0))
        elif arg == "--rebuilds":
            rebuilds = int(args.pop(0))
        elif not sizes and not arg.isdigit():
            build = arg
        else:
            sizes.append(int(arg))
    sizes = sizes or [100000, 1000000]
    root = os.path.join(os.environ.get("TMPDIR", "/tmp"), "sorvanta-bench")
    home = tempfile.mkdtemp(prefix="sorvanta-window-bench-")
    program = os.path.join(home, "sorvanta")
    shutil.copy(os.path.join(build, "sorvanta"), program)
    floor = os.path.join(build, "bench", "getdents_floor")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    atexit.register(HeldDisplay().end)  # on every way out, sys.exit's too

    print("the real window under X (QT_QPA_PLATFORM=xcb), medians of interleaved rounds")
    print(f"{'files':>9} {'getdents s':>11} {'ls -1 s':>8} {'to paste s':>11} {'/getdents':>10} "
          f"{'/ls -1':>7} {'rebuild s':>10} {'start MB':>9} {'peak MB':>8}")
    for size in sizes:
        folder = os.path.join(root, str(size))
        if not os.path.isdir(folder):
            sys.exit(f"no folder {folder}: run `sorvanta_bench --sort {size}` first")
        plain, numbered = listing(program, folder, False), listing(program, folder, True)
        getdents, ls, paste, rebuild, start_mb, peak_mb = [], [], [], [], [], []
        for _ in range(rounds):
            getdents.append(timed([floor, folder]))
            ls.append(timed(["ls", "-1", folder], env=env))
            window = Window(program, folder, env)
            if not wait_for_clipboard(plain, window.start + 60, window):
                window.end()
                sys.exit(window.failure("the listing never reached the clipboard whole"))
            paste.append(time.monotonic() - window.start)
            start_mb.append(peak_megabytes(window.process.pid))
            wid = window.window_id()
            for k in range(rebuilds):
                clicked = time.monotonic()
                subprocess.run(["xdotool", "mousemove", "--window", wid, *map(str, CHECK1_AT), "click", "1"])
                if not wait_for_clipboard(numbered if k % 2 == 0 else plain, clicked + 60, window):
                    window.end()
                    sys.exit(window.failure("an option change never reached the clipboard whole"))
                rebuild.append(time.monotonic() - clicked)
            peak_mb.append(peak_megabytes(window.process.pid))
            window.end()
        g, l, p = statistics.median(getdents), statistics.median(ls), statistics.median(paste)
        r = statistics.median(rebuild) if rebuild else 0.0
        print(f"{size:>9} {g:>11.4f} {l:>8.4f} {p:>11.4f} {p / g:>9.2f}x {p / l:>6.2f}x {r:>10.4f} "
              f"{max(start_mb):>9.0f} {max(peak_mb):>8.0f}", flush=True)
    dead_mount_starts(build, program, os.path.join(root, str(min(sizes))), env, rounds)
    shutil.rmtree(home)


if __name__ == "__main__":
    main()
