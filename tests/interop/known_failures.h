#pragma once
// Files that today's writers and readers get wrong, as "source output
// parser" (names as the interop tests print them). A pair listed here is
// expected to be refused or misread; a listed pair that is accepted with
// the right counts fails the test, so that its line is removed here when
// the fault is mended.
#include <set>
#include <string>

namespace moltra::test {

inline const std::set<std::string>& knownInteropFailures() {
    static const std::set<std::string> kKnown = {
        // nancycats.gen names its cats by colony number ("1-1" again in every colony): the conversion passes the
        // duplicate names on, and adegenet, lam_conv and lamarc refuse them (FSTAT carries no names)
        "conversion-nancycats.gen GENEPOP adegenet",
        "conversion-nancycats.gen GENECLASS adegenet",
        "conversion-nancycats.gen BOTTLENECK adegenet",
        "conversion-nancycats.gen MICROCHECKER adegenet",
        "conversion-nancycats.gen GENETIX adegenet",
        "conversion-nancycats.gen IDENTIX adegenet",
        "conversion-nancycats.gen STRUCTURE adegenet",
        "conversion-nancycats.gen MIGRATE lam_conv",
        "conversion-nancycats.gen LAMARC lamarc",
        // nancycats.dat converted to LAMARC: lamarc finds about half of each locus's alleles
        "conversion-nancycats.dat LAMARC lamarc",
        // the odd table: adegenet counts the missing half of a half-typed GENEPOP-family genotype as an allele of
        // its own (Biopython, Bio++ and populations read the same files with the table's counts)
        "raw-odd.txt GENEPOP adegenet",
        "raw-odd.txt GENECLASS adegenet",
        "raw-odd.txt BOTTLENECK adegenet",
        "raw-odd.txt MICROCHECKER adegenet",
        "raw-odd.csv GENEPOP adegenet",
        "raw-odd.csv GENECLASS adegenet",
        "raw-odd.csv BOTTLENECK adegenet",
        "raw-odd.csv MICROCHECKER adegenet",
        "raw-odd.xlsx GENEPOP adegenet",
        "raw-odd.xlsx GENECLASS adegenet",
        "raw-odd.xlsx BOTTLENECK adegenet",
        "raw-odd.xlsx MICROCHECKER adegenet",
        // the odd table as GENETIX and IDENTIX: populations reads two populations of the three (adegenet and
        // Bio++ read three)
        "raw-odd.txt GENETIX populations",
        "raw-odd.txt IDENTIX populations",
        "raw-odd.csv GENETIX populations",
        "raw-odd.csv IDENTIX populations",
        "raw-odd.xlsx GENETIX populations",
        "raw-odd.xlsx IDENTIX populations",
        // the odd table as MIGRATE: a name with a blank ("Zoë 12") is written as it stands, and lam_conv refuses it
        "raw-odd.txt MIGRATE lam_conv",
        "raw-odd.csv MIGRATE lam_conv",
        "raw-odd.xlsx MIGRATE lam_conv",
        // the odd table as LAMARC: lamarc's echo of the file is not well-formed XML
        "raw-odd.txt LAMARC lamarc",
        "raw-odd.csv LAMARC lamarc",
        "raw-odd.xlsx LAMARC lamarc",
    };
    return kKnown;
}

}  // namespace moltra::test
