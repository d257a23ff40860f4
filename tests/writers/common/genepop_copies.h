#pragma once
// What GENEPOP and its three copies (GENECLASS2, BOTTLENECK, MICROCHECKER)
// share: one layout with different locus-name lines, key rows and genotype
// codes, over one table. The shared tests (genepop_copies_test.cpp) run for
// each copy its own test file instantiates:
//
//   INSTANTIATE_TEST_SUITE_P(Bottleneck, GenepopCopies, ::testing::Values(GenepopCopy{"BOTTLENECK", Bottleneck, ...}),
//                            copyName);
#include <string>

#include "writers/writer_fixture.h"
#include "writers/writers.h"

namespace moltra::test {

// Three populations; identifiers in column 2; two loci headed "Loc A" and
// "Loc B". The genotypes cover every case of the allele codes with the
// missing code "0": both missing, either missing, long and short alleles,
// text, and an empty cell that is not missing.
inline const Rows kCopyPops = {
    {"Pop", "Id", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"P1", "a1", "152", "148", "0", "0"},
    {"P1", "a2", "0", "95", "95", "0"},
    {"P1", "a3", "1234", "7", "152", "148"},
    {"P2", "b1", "95", "0", "7", "1234"},
    {"P3", "c1", "150", "152", "0", "95"},
    {"P3", "c2", "A", "12", "", "148"},
};

struct GenepopCopy {
    const char* name;
    Writer writer;
    const char* suffix;
    const char* keySuffix;
    const char* keyHeader;
};

inline std::string copyName(const ::testing::TestParamInfo<GenepopCopy>& info) { return info.param.name; }

class GenepopCopies : public WriterTest, public ::testing::WithParamInterface<GenepopCopy> {
protected:
    // kCopyPops holds 1234 at both loci: each copy writes them by rank and
    // names them, in its own spelling of the locus names.
    void writeThreePops() {
        const std::string name = GetParam().name;
        const bool underscores = name == "GENEPOP" || name == "MICROCHECKER";
        writeRanked(GetParam().writer, name == "GENECLASS2" ? "GENECLASS" : name,
                    underscores ? "Loc_A, Loc_B" : "Loc A, Loc B");
    }
    // The copy's golden file of kCopyPops.
    std::string golden() const {
        return readGolden(goldenFile(headingOf(GetParam().name), std::string("three_pops") + GetParam().suffix)).value_or("");
    }
};

}  // namespace moltra::test
