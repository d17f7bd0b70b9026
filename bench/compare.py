#!/usr/bin/env python3
"""Runs Google Benchmark binaries side by side and prints medians and ratios.

    bench/compare.py [--runs 3] [--filter REGEX] [--peer LIB=NATIVE ...] before [after]

Each binary runs --runs times, alternating, with the same filter; the table shows the median
time per benchmark of each binary, after/before, and for every library type the ratio to its
native peer in the same binary (BM_X<lib> against BM_X<peer>).
"""
import argparse, json, re, statistics, subprocess, sys, collections

DEFAULT_PEERS = {"dbluint32": "u64", "dblsint32": "i64", "dbluint64": "u128", "dblsint64": "i128",
                 "quaduint32": "u128", "quadsint32": "i128"}

def run(exe, flt):
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_filter=" + flt],
                         capture_output=True, text=True, check=True).stdout
    return {b["name"]: b["real_time"] for b in json.loads(out)["benchmarks"]}

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--filter", default=".")
    ap.add_argument("--peer", action="append", default=[])
    ap.add_argument("exes", nargs="+")
    a = ap.parse_args()
    peers = dict(DEFAULT_PEERS)
    peers.update(p.split("=", 1) for p in a.peer)
    times = {e: collections.defaultdict(list) for e in a.exes}
    for _ in range(a.runs):
        for e in a.exes:
            for k, v in run(e, a.filter).items():
                times[e][k].append(v)
    med = {e: {k: statistics.median(v) for k, v in t.items()} for e, t in times.items()}
    names = list(med[a.exes[-1]])
    head = "%-34s" % "benchmark" + "".join("%12s" % ("ns " + str(i)) for i in range(len(a.exes)))
    if len(a.exes) == 2: head += "%9s" % "new/old"
    head += "".join("%10s" % ("peer " + str(i)) for i in range(len(a.exes)))
    print(head)
    for n in names:
        row = "%-34s" % n
        for e in a.exes:
            row += "%12.2f" % med[e][n] if n in med[e] else "%12s" % "-"
        if len(a.exes) == 2:
            row += "%9.2f" % (med[a.exes[1]][n] / med[a.exes[0]][n]) if n in med[a.exes[0]] else "%9s" % "-"
        m = re.match(r"(\w+)<(\w+)>", n)
        for e in a.exes:
            if m and m.group(2) in peers and "%s<%s>" % (m.group(1), peers[m.group(2)]) in med[e] and n in med[e]:
                row += "%9.2fx" % (med[e][n] / med[e]["%s<%s>" % (m.group(1), peers[m.group(2)])])
            else:
                row += "%10s" % ""
        print(row)

main()
