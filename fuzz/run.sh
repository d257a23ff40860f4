#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them.
#
#   fuzz/run.sh SECONDS [JOBS]   fuzzes every target for SECONDS, JOBS at a time
#                                (default 4); the corpora grow in build/fuzz/work
#   fuzz/run.sh --smoke          replays every seed and a fixed run of mutations
#                                (seed 1): what CI runs, the same on every machine
#   FUZZ_TARGETS="genepop xls" fuzz/run.sh 60   only those targets
#
# A crash, a leak, a sanitizer report, an input slower than 10 s or one that
# takes more than 1 GB fails the run; the inputs are kept in build/fuzz/work.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$root/build/fuzz"

smoke=0
seconds=0
if [[ "${1:-}" == "--smoke" ]]; then
  smoke=1
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
else
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
jobs="${2:-4}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DMOLTRA_FUZZ=ON -DMOLTRA_UNITY=ON -DMOLTRA_SANITIZE=ON -DMOLTRA_WERROR=ON -DMOLTRA_TESTS=OFF -DMOLTRA_GUI=OFF -DMOLTRA_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

targets=(${FUZZ_TARGETS:-genepop fstat arlequin pedigree genetix text_space text_tab text_comma text_other xlsx_parts xls access})
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

run_one() {
  local target="$1" work="$build/work/$1"
  mkdir -p "$work/corpus"
  rm -f "$work/status"
  local options=(-timeout=10 -rss_limit_mb=1024 -artifact_prefix="$work/" -print_final_stats=1)
  [[ -f "$here/dict/$target.dict" ]] && options+=(-dict="$here/dict/$target.dict")
  local seeds=("$here/corpus/$target")
  # The Access databases are the test fixtures, read in place.
  [[ "$target" == access ]] && seeds+=("$root/tests/data/access")
  if ((smoke)); then
    # The seeds alone first, then a fixed sequence of mutations of them. The
    # .xls and Access targets read in-process through freexl and libmdb,
    # whose own faults on damaged files (which the program meets only in
    # its reading child) a few mutations already reach: their smoke run
    # replays the seeds, and their findings come from the long runs.
    "$build/fuzz/fuzz_$target" "${options[@]}" -runs=0 "${seeds[@]}" >"$work/log" 2>&1 || return
    [[ "$target" == xls || "$target" == access ]] && return 0
    "$build/fuzz/fuzz_$target" "${options[@]}" -seed=1 -runs=1500 "$work/corpus" "${seeds[@]}" \
      >>"$work/log" 2>&1
  else
    "$build/fuzz/fuzz_$target" "${options[@]}" -max_total_time="$seconds" "$work/corpus" "${seeds[@]}" \
      >"$work/log" 2>&1
  fi
}

summary() {
  local target="$1" log="$build/work/$1/log" status="$2"
  local runs cov execs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  execs="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  cov="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)"
  local findings
  findings="$(find "$build/work/$1" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | wc -l)"
  printf '%-12s %-6s runs %-9s exec/s %-6s %-22s findings %s\n' "$target" "$status" "${runs:-?}" "${execs:-?}" \
    "${cov:-cov: ?}" "$findings"
}

failed=0
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  (
    status=0
    run_one "$target" || status=$?
    echo "$status" >"$build/work/$target/status"
  ) &
done
wait
for target in "${targets[@]}"; do
  if [[ "$(cat "$build/work/$target/status")" == 0 ]]; then
    summary "$target" ok
  else
    summary "$target" FAILED
    failed=1
    grep -m1 -A12 'ERROR: \|runtime error\|==ERROR\|deadly signal' "$build/work/$target/log" >&2 || true
  fi
done
exit "$failed"
