#!/usr/bin/env python3
"""The compile cost of a user's translation unit, this library beside Boost.Multiprecision.

    bench/compile_cost.py [--runs 3] [--cxx g++] [--flags "-O2"] [PROGRAM ...]

Each program of bench/compile/ is compiled to an object file once with this library and once
with Boost (-DCOMPILE_COST_BOOST), alternating, --runs times. The table shows for each side the
median CPU time of the compiler (user + system), its median peak memory and the bytes of code
in the object (its .text sections), and the library's ratio to Boost for each.
"""
import argparse, os, pathlib, resource, statistics, subprocess, sys, tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
PROGRAMS = ["int256", "sint1024", "powmod2048", "div1024"]


def compile_once(cxx, flags, source, boost, obj):
    cmd = [cxx, "-std=c++20", *flags, f"-I{ROOT}", "-c", str(source), "-o", obj]
    if boost:
        cmd.insert(1, "-DCOMPILE_COST_BOOST")
    # /usr/bin/time reports the child's own CPU time and peak memory, free of this script's.
    r = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", *cmd], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"compile failed: {' '.join(cmd)}\n{r.stderr}")
    user, system, rss_kb = r.stderr.strip().splitlines()[-1].split()
    return float(user) + float(system), int(rss_kb) / 1024


def code_bytes(obj):
    out = subprocess.run(["size", "-A", obj], capture_output=True, text=True, check=True).stdout
    return sum(int(line.split()[1]) for line in out.splitlines() if line.startswith(".text"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--cxx", default="g++")
    ap.add_argument("--flags", default="-O2")
    ap.add_argument("programs", nargs="*", default=PROGRAMS)
    a = ap.parse_args()
    flags = a.flags.split()
    print(f"{'program':12} {'side':8} {'cpu s':>7} {'MB':>7} {'code B':>8}")
    with tempfile.TemporaryDirectory() as tmp:
        for name in a.programs:
            source = HERE / "compile" / f"{name}.cpp"
            rows = {}
            for boost in (False, True):
                rows[boost] = {"cpu": [], "mb": [], "code": 0}
            for _ in range(a.runs):
                for boost in (False, True):
                    obj = os.path.join(tmp, f"{name}-{int(boost)}.o")
                    cpu, mb = compile_once(a.cxx, flags, source, boost, obj)
                    rows[boost]["cpu"].append(cpu)
                    rows[boost]["mb"].append(mb)
                    rows[boost]["code"] = code_bytes(obj)
            med = {b: (statistics.median(r["cpu"]), statistics.median(r["mb"]), r["code"])
                   for b, r in rows.items()}
            for boost, side in ((False, "numbers"), (True, "boost")):
                cpu, mb, code = med[boost]
                print(f"{name:12} {side:8} {cpu:7.2f} {mb:7.0f} {code:8d}")
            (c0, m0, k0), (c1, m1, k1) = med[False], med[True]
            print(f"{name:12} {'ratio':8} {c0 / c1:7.2f} {m0 / m1:7.2f} {k0 / k1:8.2f}")


if __name__ == "__main__":
    main()
