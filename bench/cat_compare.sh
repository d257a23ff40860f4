#!/bin/sh
# All the writers against cat: the writers write their files into a folder
# (moltra_writers_bench, 10,000 x 1,000 unless told otherwise), then cat
# writes the same bytes, file by file, into the same folder (after a sync, so
# that it does not wait on the writers' bytes; neither side syncs its own). Prints the
# writers' total, cat's time and the ratio, for each of RUNS rounds
# (default 3), then the medians.
# Usage: bench/cat_compare.sh BUILD_DIR [INDIVIDUALS LOCI [WORK_DIR]]
set -eu
build=$(cd "${1:?usage: bench/cat_compare.sh BUILD_DIR [INDIVIDUALS LOCI [WORK_DIR]]}" && pwd)
ind=${2:-10000}
loci=${3:-1000}
work=${4:-$(mktemp -d)}
runs=${RUNS:-3}
now() { python3 -c 'import time; print(time.monotonic())'; }
: > "$work/rounds.txt"
for round in $(seq "$runs"); do
    out="$work/writers"
    rm -rf "$out"
    writers=$("$build/bench/moltra_writers_bench" "$ind" "$loci" 20 "$out" 2>/dev/null | awk '$1 == "total" { print $2 }')
    mkdir "$out/cat"
    sync
    start=$(now)
    for f in "$out"/*; do
        [ -f "$f" ] && cat "$f" > "$out/cat/$(basename "$f")"
    done
    end=$(now)
    bytes=$(du -sb "$out/cat" | cut -f1)
    python3 - "$writers" "$start" "$end" "$bytes" <<'PY' | tee -a "$work/rounds.txt"
import sys
w, s, e, b = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
print("writers %8.2f s   cat %8.2f s   writers / cat %5.2f   %.0f MB" % (w, e - s, w / (e - s), b / 1e6))
PY
    rm -rf "$out"
done
python3 - "$work/rounds.txt" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
w = statistics.median(float(r[1]) for r in rows)
c = statistics.median(float(r[4]) for r in rows)
print("medians: writers %.2f s, cat %.2f s, writers / cat %.2f" % (w, c, w / c))
PY
