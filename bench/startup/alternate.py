#!/usr/bin/env python3
"""Times two commands in alternation, A B A B ..., after one run of each that
is not counted, and prints the medians and the ratio A/B.

  alternate.py LABEL RUNS exit     'A' 'B'   from exec to the process's exit
  alternate.py LABEL RUNS PATTERN  'A' 'B'   from exec to the first visible window
                                             whose name matches PATTERN (on $DISPLAY)

A and B are command lines, split as a shell splits words. Alternating the
pairs makes both pay the same for whatever else the machine is doing; the
medians leave out the runs that a neighbour's burst of work spoilt."""
import shlex
import statistics
import subprocess
import sys
import tempfile
import time


def visible_window(pattern):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern], capture_output=True)
    return bool(found.stdout.strip())


def until_exit(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def until_mapped(command, pattern):
    # The error output is kept, to say why a program ended before its window
    # appeared; it goes to a file, which never fills as a pipe would.
    with tempfile.TemporaryFile() as errors:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors)
        while not visible_window(pattern):
            if process.poll() is not None:
                errors.seek(0)
                said = errors.read().decode(errors="replace")[-2000:]
                sys.exit(f"{command[0]} ended with status {process.returncode} before its window appeared:\n{said}")
            time.sleep(0.002)
        elapsed = time.perf_counter() - start
    process.kill()
    process.wait()
    # A window outlives its killed process for a moment (under Wine until the
    # server has cleaned up): the next run must not find this one.
    while visible_window(pattern):
        time.sleep(0.01)
    return elapsed


def main():
    label, runs, mode, a, b = sys.argv[1:]
    one = until_exit if mode == "exit" else (lambda command: until_mapped(command, mode))
    a, b = shlex.split(a), shlex.split(b)
    one(a), one(b)  # warm the caches, and the Wine prefix
    times_a, times_b = [], []
    for _ in range(int(runs)):
        times_a.append(one(a))
        times_b.append(one(b))
    median_a, median_b = statistics.median(times_a), statistics.median(times_b)
    print(f"{label}: {median_a * 1000:.1f} ms against {median_b * 1000:.1f} ms, "
          f"ratio {median_a / median_b:.2f} (medians of {runs} alternated pairs)")


if __name__ == "__main__":
    main()
