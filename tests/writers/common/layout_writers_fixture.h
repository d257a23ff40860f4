#pragma once
// The table that the WHICHLOCI, ML-RELATE and GONE tests share: three
// populations in blocks, identifiers in column 2, a year of birth in column
// 3, and two loci from column 4, the first headed "Omy 77 b". The genotypes
// cover the GENEPOP codes with the missing code "0": both or either allele
// missing, long and short alleles, text and an empty cell that is not
// missing.
//
//   n1 152148 000000   n2 000095 095000   n3 234007 152148
//   s1 095000 007234   s2 150152 000095
//   e1 00A012 000148   e2 000000 005123
#include "writers/writer_fixture.h"

namespace moltra::test {

inline const Rows kSamples = {
    {"Pop", "Id", "Year", "Omy 77 b", "Omy 77 b", "Loc B", "Loc B"},
    {"North", "n1", "2003", "152", "148", "0", "0"},
    {"North", "n2", "2005", "0", "95", "95", "0"},
    {"North", "n3", "2004", "1234", "7", "152", "148"},
    {"South", "s1", "2005", "95", "0", "7", "1234"},
    {"South", "s2", "2003", "150", "152", "0", "95"},
    {"East", "e1", "2004", "A", "12", "", "148"},
    {"East", "e2", "2003", "0", "0", "5", "123"},
};

class LayoutWriterTest : public WriterTest {
protected:
    // kSamples (or rows of the same columns) with every column in use and
    // the base name "samples".
    void samples(const Rows& rows = kSamples) {
        table(rows);
        layout(2, 2, 4);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}});
        output("samples");
    }
};

}  // namespace moltra::test
