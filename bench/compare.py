#!/usr/bin/env python3
"""Runs Google Benchmark binaries side by side and prints medians and ratios.

    bench/compare.py [--runs 3] [--filter REGEX] [--peer LIB=PEER[,PEER...] ...] before [after]

Each binary runs --runs times, alternating, with the same filter; the table shows the median
time per benchmark of each binary, after/before, and for every library type the ratio to each
of its peers in the same binary (BM_X<lib> against BM_X<peer>, BM_X<lib>/ARGS against
BM_X<peer>/ARGS): the median of the ratios of the two within each run, so that both sides of a
ratio are measured close together in time. A ratio is marked with ! when the two benchmarks'
labels (the digests of their results, where a benchmark sets one) differ.
"""
import argparse, json, re, statistics, subprocess, sys, collections

DEFAULT_PEERS = {"dbluint32": ["u64"], "dblsint32": ["i64"], "dbluint64": ["u128", "u128pieces"],
                 "dblsint64": ["i128"], "quaduint32": ["u128"],
                 "quadsint32": ["i128", "quaduint32"], "quaduint64": ["uint256", "mpn4"],
                 "quadsint64": ["int256", "quaduint64"], "wide512": ["uint512", "mpn8"],
                 "wide1024": ["uint1024", "mpn16"], "wide2048": ["uint2048", "mpn32"],
                 "Fix32": ["Q32", "double"], "Fix64": ["Q64"], "mod256": ["gmp256", "mulmod256"],
                 "mod512": ["gmp512"], "mod1024": ["gmp1024"], "mod2048": ["gmp2048"]}

def run(exe, flt):
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_filter=" + flt],
                         capture_output=True, text=True, check=True).stdout
    bench = json.loads(out)["benchmarks"]
    return ({b["name"]: b["real_time"] for b in bench},
            {b["name"]: b.get("label", "") for b in bench})

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--filter", default=".")
    ap.add_argument("--peer", action="append", default=[])
    ap.add_argument("exes", nargs="+")
    a = ap.parse_args()
    peers = dict(DEFAULT_PEERS)
    peers.update((lib, ps.split(",")) for lib, ps in (p.split("=", 1) for p in a.peer))
    times = {e: collections.defaultdict(list) for e in a.exes}
    labels = {e: {} for e in a.exes}
    for _ in range(a.runs):
        for e in a.exes:
            t, l = run(e, a.filter)
            labels[e].update(l)
            for k, v in t.items():
                times[e][k].append(v)
    med = {e: {k: statistics.median(v) for k, v in t.items()} for e, t in times.items()}
    names = list(med[a.exes[-1]])
    head = "%-34s" % "benchmark" + "".join("%12s" % ("ns " + str(i)) for i in range(len(a.exes)))
    if len(a.exes) == 2: head += "%9s" % "new/old"
    cell = 21  # one ratio, its mark and the peer's name
    group = cell * max(len(p) for p in peers.values())
    head += "".join("%-*s" % (group, "   lib/peer " + str(i)) for i in range(len(a.exes)))
    print(head.rstrip())
    for n in names:
        row = "%-34s" % n
        for e in a.exes:
            row += "%12.2f" % med[e][n] if n in med[e] else "%12s" % "-"
        if len(a.exes) == 2:
            row += "%9.2f" % (med[a.exes[1]][n] / med[a.exes[0]][n]) if n in med[a.exes[0]] else "%9s" % "-"
        m = re.match(r"(\w+)<(\w+)>(.*)", n)
        for e in a.exes:
            cells = ""
            for p in peers.get(m.group(2), []) if m else []:
                q = "%s<%s>%s" % (m.group(1), p, m.group(3))
                if q in med[e] and n in med[e]:
                    mark = "!" if labels[e][q] != labels[e][n] else " "
                    ratio = statistics.median(x / y for x, y in zip(times[e][n], times[e][q]))
                    cells += "%8.2fx%s %-10s" % (ratio, mark, p)
            row += "%-*s" % (group, cells)
        print(row.rstrip())

main()
