#!/usr/bin/env python3
# Median wall time of each suite of the program, from the moments its OK lines arrive, over
# five runs of each program named on the command line (run side by side, alternating).
import subprocess, sys, time, statistics, re
def run(exe):
    p = subprocess.Popen([exe], stderr=subprocess.PIPE)
    t0 = time.monotonic(); last = t0; buf = b''; out = {}
    while True:
        c = p.stderr.read1(65536)
        if not c: break
        buf += c
        for m in re.finditer(rb'\r(Check_\w+) \.\.\. OK', buf):
            name = m.group(1).decode()
            if name not in out:
                now = time.monotonic(); out[name] = now - last; last = now
    p.wait()
    return out
exes = sys.argv[1:]
res = {e: [] for e in exes}
for i in range(5):
    for e in exes: res[e].append(run(e))
for e in exes:
    print(e)
    for name in res[e][0]:
        print("  %-15s median %.2f s" % (name, statistics.median(r[name] for r in res[e])))
