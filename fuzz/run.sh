#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs them from the committed seed corpora in fuzz/corpus/.
#
#   fuzz/run.sh check BUILD_DIR [SECONDS]      every target replays its corpus, then fuzzes for
#                                              SECONDS (3 by default), as many at once as the
#                                              build's job count (CMAKE_BUILD_PARALLEL_LEVEL,
#                                              else the cores); what the test command runs
#   fuzz/run.sh long BUILD_DIR [RUNS] [TARGET...]
#                                              every target (or those named) runs RUNS inputs
#                                              (10,000,000 by default), all at once; the corpora
#                                              grow in BUILD_DIR/corpus, the logs are
#                                              BUILD_DIR/logs/TARGET.N.log. NUMBERS_FUZZ_WORKERS
#                                              (default 1) processes share each target's RUNS
#                                              and corpus; NUMBERS_FUZZ_SECONDS bounds the time
#   fuzz/run.sh seeds BUILD_DIR                the seed corpora made anew from themselves and
#                                              the corpora that a long run grew: minimised with
#                                              -merge=1 over the edges reached (-use_counters=0,
#                                              which keeps them to about a megabyte)
#   fuzz/run.sh build BUILD_DIR                only the build
#
# A failing input is written to BUILD_DIR/artifacts/ and the run stops with the operation and
# its operands in hex; `BUILD_DIR/TARGET FILE` replays it. Exit code 77: clang++ cannot build
# with libFuzzer here (the test counts as skipped). NUMBERS_FUZZ_CXX names another clang++.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-}
build=${2:-}
if [ -z "$mode" ] || [ -z "$build" ]; then
  sed -n '2,25p' "$0" >&2
  exit 2
fi
cxx=${NUMBERS_FUZZ_CXX:-clang++}
all=(fuzz_dbluint fuzz_dblsint fuzz_quaduint fuzz_quadsint fuzz_wideuint fuzz_widesint fuzz_fix
  fuzz_decimal fuzz_numeric fuzz_bit fuzz_chars fuzz_text)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The longest input of each target: a few dozen cases of the integer, fixed-point and toolbox
# targets, digit strings of a few hundred characters, a few hundred text operations.
max_len() {
  case $1 in
    fuzz_decimal | fuzz_chars) echo 2048 ;;
    *) echo 512 ;;
  esac
}

skip() {
  echo "fuzz: skipped: $*"
  exit 77
}
command -v "$cxx" > /dev/null || skip "$cxx not found (Debian: apt-get install clang)"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
  > "$probe/log" 2>&1; then
  cat "$probe/log"
  skip "$cxx cannot link libFuzzer (Debian: apt-get install libclang-rt-dev)"
fi

mkdir -p "$build"
build=$(cd "$build" && pwd)
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" > "$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel "$jobs"
mkdir -p "$build/artifacts" "$build/logs"

# run TARGET CORPUS_DIR LOG libFuzzer-options...
# -entropic=0: the entropic schedule's bookkeeping of feature frequencies took most of the time
# here (an input runs many cases and reaches tens of thousands of features), a tenth of the
# executions per second; the plain schedule also reached more features in the same time.
run() {
  local t=$1 corpus=$2 log=$3
  shift 3
  if "$build/$t" -max_len="$(max_len "$t")" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
    -entropic=0 -artifact_prefix="$build/artifacts/$t-" "$@" "$corpus" > "$log" 2>&1; then
    return 0
  fi
  grep -A 20 -E 'MISMATCH|ERROR|runtime error' "$log" | head -n 60 || tail -n 40 "$log"
  echo "fuzz: $t FAILED; log: $log; the input is in $build/artifacts/" >&2
  return 1
}
stat() { sed -n "s/^stat::$2: *//p" "$1"; }

case $mode in
  build) ;;
  check)
    seconds=${3:-3}
    # check TARGET: its line, or the failure's report, in $probe/TARGET.out; a file
    # $probe/TARGET.ok when it passed.
    check() {
      local t=$1 seeds="$here/corpus/${1#fuzz_}" work="$probe/$1" log="$build/logs/$1.check.log"
      mkdir -p "$work"
      cp "$seeds"/* "$work"/
      if run "$t" "$work" "$log" -max_total_time="$seconds" > "$probe/$t.out" 2>&1; then
        echo "fuzz: $t: $(ls "$seeds" | wc -l) seeds replayed, $(stat "$log" number_of_executed_units) inputs in ${seconds}s ($(stat "$log" average_exec_per_sec)/s): OK" > "$probe/$t.out"
        touch "$probe/$t.ok"
      fi
    }
    # Up to $jobs targets at a time; their lines come in the order of the targets.
    running=0
    for t in "${all[@]}"; do
      if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
      fi
      check "$t" &
      running=$((running + 1))
    done
    wait
    failed=0
    for t in "${all[@]}"; do
      cat "$probe/$t.out"
      [ -e "$probe/$t.ok" ] || failed=1
    done
    exit $failed
    ;;
  seeds)
    for t in "${all[@]}"; do
      name=${t#fuzz_}
      [ -d "$build/corpus/$name" ] || continue
      mkdir -p "$probe/$name" "$here/corpus/$name"
      "$build/$t" -merge=1 -use_counters=0 -max_len="$(max_len "$t")" -timeout=60 \
        -rss_limit_mb=4096 "$probe/$name" "$here/corpus/$name" "$build/corpus/$name" \
        > "$build/logs/$t.merge.log" 2>&1 || { tail -n 20 "$build/logs/$t.merge.log"; exit 1; }
      rm -rf "$here/corpus/$name"
      mv "$probe/$name" "$here/corpus/$name"
      echo "fuzz: $t: $(ls "$here/corpus/$name" | wc -l) seeds, $(cat "$here/corpus/$name"/* | wc -c) bytes"
    done
    ;;
  long)
    runs=${3:-10000000}
    shift $(($# < 3 ? $# : 3))
    targets=("$@")
    [ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
    workers=${NUMBERS_FUZZ_WORKERS:-1}
    limit=()
    [ -z "${NUMBERS_FUZZ_SECONDS:-}" ] || limit=(-max_total_time="$NUMBERS_FUZZ_SECONDS")
    pids=()
    for t in "${targets[@]}"; do
      corpus="$build/corpus/${t#fuzz_}"
      mkdir -p "$corpus"
      # (A target without seeds yet starts from nothing.)
      [ ! -d "$here/corpus/${t#fuzz_}" ] || cp -rn "$here/corpus/${t#fuzz_}/." "$corpus"/
      for ((w = 1; w <= workers; ++w)); do
        run "$t" "$corpus" "$build/logs/$t.$w.log" -runs=$(((runs + workers - 1) / workers)) \
          "${limit[@]}" &
        pids+=($!)
      done
    done
    failed=0
    for i in "${!pids[@]}"; do wait "${pids[$i]}" || failed=1; done
    # The sums over each target's workers; seconds is the longest worker's.
    printf '%-14s %14s %10s %8s %8s\n' target inputs inputs/s seconds corpus
    for t in "${targets[@]}"; do
      inputs=0 rate=0 seconds=0
      for ((w = 1; w <= workers; ++w)); do
        log="$build/logs/$t.$w.log"
        inputs=$((inputs + $(stat "$log" number_of_executed_units)))
        rate=$((rate + $(stat "$log" average_exec_per_sec)))
        s=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
        [ "${s:-0}" -le "$seconds" ] || seconds=$s
      done
      printf '%-14s %14s %10s %8s %8s\n' "$t" "$inputs" "$rate" "$seconds" \
        "$(ls "$build/corpus/${t#fuzz_}" | wc -l)"
    done
    exit $failed
    ;;
  *)
    sed -n '2,25p' "$0" >&2
    exit 2
    ;;
esac
