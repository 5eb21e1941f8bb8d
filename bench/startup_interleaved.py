#!/usr/bin/env python3
"""Times whole runs of several commands taken in turn, so that a load that drifts over the
minutes of a long series weighs on each command alike, and prints each command's median and
its ratio to the first command's (the bare window's):
    bench/startup_interleaved.py RUNS WARMUP COMMAND...   (each COMMAND one quoted string)"""
import shlex
import statistics
import subprocess
import sys
import time

runs, warmup, commands = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
times = [[] for _ in commands]
for round_ in range(warmup + runs):
    for i, command in enumerate(commands):
        start = time.perf_counter()
        subprocess.run(shlex.split(command), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        if round_ >= warmup:
            times[i].append(time.perf_counter() - start)
bare = statistics.median(times[0])
for command, t in zip(commands, times):
    name = command.split("startup_viewer", 1)[1].removeprefix(".exe").strip() or "(the viewer)"
    median = statistics.median(t)
    print(f"{name:32} median {1000 * median:6.1f} ms  {median / bare:4.2f}x bare"
          f"  (quartiles {1000 * statistics.quantiles(t, n=4)[0]:6.1f}"
          f"–{1000 * statistics.quantiles(t, n=4)[2]:6.1f} ms)")
