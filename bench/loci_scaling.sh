#!/bin/sh
# All the writers at the same order of cells, wide and long: 10,000 x 1,000,
# 1,000 x 20,000 and 1,000 x 100,000 loci, with wall time and peak memory.
# Usage: bench/loci_scaling.sh BUILD_DIR [shapes...]  (shape: INDxLOCI)
set -eu
build=${1:?usage: bench/loci_scaling.sh BUILD_DIR [INDxLOCI ...]}
shift
[ $# -gt 0 ] || set -- 10000x1000 1000x20000 1000x100000
for shape in "$@"; do
    ind=${shape%x*}
    loci=${shape#*x}
    /usr/bin/time -f "$shape: %e s wall, %M kB peak" "$build/bench/moltra_writers_bench" "$ind" "$loci" 20 | tail -1
done
