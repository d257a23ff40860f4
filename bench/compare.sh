#!/bin/sh
# Side by side with peer converters on generated inputs, with the ratios:
#   - the R route (adegenet read.genepop + genind2df + write.table) on a
#     generated GENEPOP file of 2,000 individuals x 500 loci;
#   - PLINK 1.9 --recode structure on a generated SNP panel of 10,000
#     individuals x 1,000 loci (PED/MAP);
#   - MOLTRA's STRUCTURE, GENEPOP and FSTAT writers on a generated table of
#     the same shape (moltra_writers_bench, which times the writers only).
# Usage: bench/compare.sh BUILD_DIR [WORK_DIR]   (BUILD_DIR: a Release build)
# Needs Rscript with adegenet, plink1.9 and hyperfine.
set -eu
build=${1:?usage: bench/compare.sh BUILD_DIR [WORK_DIR]}
work=${2:-$(mktemp -d)}
bench="$build/bench/moltra_writers_bench"
mkdir -p "$work"
cd "$work"

python3 - <<'PY'
import random
random.seed(1)
# GENEPOP, 2,000 x 500, 20 populations, three-digit alleles.
with open("in.gen", "w") as f:
    f.write("generated\n")
    for l in range(1, 501): f.write("L%d\n" % l)
    for i in range(2000):
        if i % 100 == 0: f.write("Pop\n")
        f.write("ind%d ," % (i + 1))
        for l in range(500):
            f.write(" %03d%03d" % (random.randint(100, 120), random.randint(100, 120)))
        f.write("\n")
# PED/MAP SNP panel, 10,000 x 1,000, 20 families.
with open("panel.map", "w") as f:
    for l in range(1, 1001): f.write("1 snp%d 0 %d\n" % (l, l * 100))
with open("panel.ped", "w") as f:
    for i in range(10000):
        g = " ".join("%s %s" % (random.choice("AC"), random.choice("AC")) for _ in range(1000))
        f.write("P%d I%d 0 0 0 -9 %s\n" % (i % 20 + 1, i + 1, g))
PY

cat > route.R <<'RS'
suppressMessages(library(adegenet))
x <- read.genepop("in.gen", ncode = 3, quiet = TRUE)
write.table(genind2df(x, sep = " "), "out-R.txt", quote = FALSE)
RS

hyperfine --runs 3 --export-json r.json "Rscript route.R"
hyperfine --runs 5 --export-json plink.json "plink1.9 --file panel --recode structure --allow-no-sex --out out-plink"
hyperfine --runs 5 --export-json moltra.json "$bench 10000 1000 20 '$work/moltra' STRUCTURE,GENEPOP,FSTAT"
hyperfine --runs 5 --export-json moltra2k.json "$bench 2000 500 20 '$work/moltra2k' STRUCTURE,FSTAT"

python3 - <<'PY'
import json
m = lambda n: json.load(open(n))["results"][0]["median"]
r, p, t, t2 = m("r.json"), m("plink.json"), m("moltra.json"), m("moltra2k.json")
print("R route, 2,000 x 500        %8.2f s" % r)
print("MOLTRA, 2,000 x 500         %8.2f s   R / MOLTRA = %.1f" % (t2, r / t2))
print("PLINK 1.9, 10,000 x 1,000   %8.2f s" % p)
print("MOLTRA, 10,000 x 1,000      %8.2f s   MOLTRA / PLINK = %.2f" % (t, t / p))
PY
