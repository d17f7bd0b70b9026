#!/usr/bin/env python3
"""Median wall time of each suite of the program, side by side for several builds of it.

    bench/suite_times.py [--runs 5] [--floor EMPTY] before [after ...]

Each program named runs --runs times, the programs alternating, and a suite's time is the gap
between its OK line and the one before it. The table shows each suite's median for every
program, the whole run's median, and the first program's median over each other's (the
speed-up). With --floor, the build on tables without cases (numbers-selftest-empty) runs in
the same rotation, and every suite's median is also shown as a multiple of that floor.
"""
import argparse, re, statistics, subprocess, time


def run(exe):
    p = subprocess.Popen([exe], stderr=subprocess.PIPE)
    last = time.monotonic()
    buf = b''
    out = {}
    while True:
        c = p.stderr.read1(65536)
        if not c:
            break
        buf += c
        for m in re.finditer(rb'\r(Check_\w+) \.\.\. OK', buf):
            name = m.group(1).decode()
            if name not in out:
                now = time.monotonic()
                out[name] = now - last
                last = now
    p.wait()
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--floor")
    ap.add_argument("exes", nargs="+")
    a = ap.parse_args()
    rotation = a.exes + ([a.floor] if a.floor else [])
    res = {e: [] for e in rotation}
    for _ in range(a.runs):
        for e in rotation:
            res[e].append(run(e))
    med = {e: {n: statistics.median(r[n] for r in rs) for n in rs[0]} for e, rs in res.items()}
    total = {e: statistics.median(sum(r.values()) for r in rs) for e, rs in res.items()}
    names = list(med[a.exes[0]])
    for i, e in enumerate(rotation):
        print("%d: %s" % (i, e))
    head = "%-16s" % "suite" + "".join("%10s" % ("s %d" % i) for i in range(len(rotation)))
    if a.floor:
        head += "".join("%10s" % ("%d/floor" % i) for i in range(len(a.exes)))
    print(head)
    for n in names:
        row = "%-16s" % n + "".join("%10.2f" % med[e][n] for e in rotation)
        if a.floor:
            row += "".join("%9.1fx" % (med[e][n] / med[a.floor][n]) for e in a.exes)
        print(row)
    print("%-16s" % "whole run" + "".join("%10.2f" % total[e] for e in rotation))
    for i, e in enumerate(a.exes[1:], 1):
        print("speed-up of %d over 0: %.2fx" % (i, total[a.exes[0]] / total[e]))


main()
