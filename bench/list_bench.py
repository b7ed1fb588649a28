#!/usr/bin/env python3
"""Times `sorvanta --list` as a shell user waits for it, against the floor.

    bench/list_bench.py BUILD [sizes...] [--rounds R] [--against OTHER_SORVANTA]

For each size, in interleaved rounds over the folders that sorvanta_bench
makes under $TMPDIR/sorvanta-bench: the raw getdents64 loop
(BUILD/bench/getdents_floor), then `sorvanta --list --type 音楽` with its
output read whole through a pipe, and with --against another build's program
the same command of that one (to compare two builds in the same rounds, run
on the same load). Medians, and their ratios to the floor.
"""

import os
import statistics
import subprocess
import sys
import time


def timed(command):
    start = time.monotonic()
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as process:
        while process.stdout.read(1 << 20):
            pass
    return time.monotonic() - start


def main():
    args = sys.argv[1:]
    rounds, sizes, other, build = 11, [], None, None
    while args:
        arg = args.pop(0)
        if arg == "--rounds":
            rounds = int(args.pop(0))
        elif arg == "--against":
            other = args.pop(0)
        elif build is None:
            build = arg
        else:
            sizes.append(int(arg))
    sizes = sizes or [1000000, 2000000]
    root = os.path.join(os.environ.get("TMPDIR", "/tmp"), "sorvanta-bench")
    floor = os.path.join(build, "bench", "getdents_floor")
    programs = [os.path.join(build, "sorvanta")] + ([other] if other else [])

    print(f"`sorvanta --list --type 音楽` to its last byte, medians of {rounds} interleaved rounds, "
          f"load {os.getloadavg()[0]:.1f}")
    print(f"{'files':>9} {'getdents s':>11} " + " ".join(f"{'list s':>9} {'/getdents':>10}" for _ in programs))
    for size in sizes:
        folder = os.path.join(root, str(size))
        if not os.path.isdir(folder):
            sys.exit(f"no folder {folder}: run `sorvanta_bench --sort {size}` first")
        floor_times, list_times = [], [[] for _ in programs]
        for _ in range(rounds):
            floor_times.append(timed([floor, folder]))
            for k, program in enumerate(programs):
                list_times[k].append(timed([program, "--list", "--type", "音楽", folder]))
        g = statistics.median(floor_times)
        row = f"{size:>9} {g:>11.4f} "
        for times in list_times:
            m = statistics.median(times)
            row += f"{m:>9.4f} {m / g:>9.2f}x "
        print(row, flush=True)


if __name__ == "__main__":
    main()
