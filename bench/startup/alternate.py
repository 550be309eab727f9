#!/usr/bin/env python3
"""Times a command against one or more floors in alternation, A B C A B C ...,
after one run of each that is not counted, and prints the medians and the
ratio of A to each floor.

  alternate.py LABEL RUNS exit     'A' 'B' ['C'...]  from exec to the process's exit
  alternate.py LABEL RUNS PATTERN  'A' 'B' ['C'...]  from exec to the first visible window
                                                     whose name matches PATTERN (on $DISPLAY)

The commands are command lines, split as a shell splits words. Alternating
the rounds makes all pay the same for whatever else the machine is doing;
the medians leave out the runs that a neighbour's burst of work spoilt."""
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
    label, runs, mode, *commands = sys.argv[1:]
    one = until_exit if mode == "exit" else (lambda command: until_mapped(command, mode))
    commands = [shlex.split(command) for command in commands]
    for command in commands:
        one(command)  # warm the caches, and the Wine prefix
    times = [[] for _ in commands]
    for _ in range(int(runs)):
        for command, taken in zip(commands, times):
            taken.append(one(command))
    medians = [statistics.median(taken) for taken in times]
    against = ", ".join(f"{floor * 1000:.1f} ms ({commands[i + 1][-1].rsplit('/', 1)[-1]}), ratio {medians[0] / floor:.2f}"
                        for i, floor in enumerate(medians[1:]))
    print(f"{label}: {medians[0] * 1000:.1f} ms against {against} (medians of {runs} alternated rounds)")


if __name__ == "__main__":
    main()
