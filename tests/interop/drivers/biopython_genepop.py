"""Reads a GENEPOP file with Biopython's Bio.PopGen.GenePop.read and prints
what it parsed in the common plain format of the interop drivers.

Usage: /usr/bin/python3 biopython_genepop.py FILE
Any exception or warning fails the run."""
import io
import sys
import warnings

warnings.simplefilter("error")
from Bio.PopGen import GenePop  # noqa: E402

# Biopython takes a blank last line for an individual: trailing blank lines
# are left out, so that what is checked is the rest of the file.
with open(sys.argv[1], encoding="latin-1", newline=None) as handle:
    text = handle.read().rstrip() + "\n"
record = GenePop.read(io.StringIO(text))

loci = len(record.loci_list)
alleles = [set() for _ in range(loci)]
missing = 0
sizes = []
for pop in record.populations:
    sizes.append(len(pop))
    for _name, genotypes in pop:
        if len(genotypes) != loci:
            sys.exit("an individual has %d genotypes for %d loci" % (len(genotypes), loci))
        for i, genotype in enumerate(genotypes):
            typed = [a for a in genotype if a is not None]
            if len(typed) < len(genotype):
                missing += 1
            alleles[i].update(typed)
print("individuals", sum(sizes))
print("loci", loci)
print("populations", len(sizes))
print("sizes", *sizes)
print("alleles", *[len(a) for a in alleles])
print("missing", missing)
