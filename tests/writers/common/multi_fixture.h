#pragma once
// The writer fixture with what a run does before its writers: regrouping by
// population and listing the alleles.
#include <string>
#include <string_view>

#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

// Four individuals in three populations, two loci, heading row 1, missing
// code "0": alleles of one to four characters, a missing first allele, a
// locus missing whole.
inline const Rows kThreePops = {
    {"Population", "Individual", "Loc A", "Loc A", "Loc B", "Loc B"},
    {"North Bay", "NB-01", "152", "148", "7", "95"},
    {"North Bay", "NB-02", "0", "150", "1234", "7"},
    {"South", "S-01", "150", "152", "0", "0"},
    {"East", "E-01", "148", "148", "95", "0"},
};

class MultiWriterTest : public WriterTest {
protected:
    // A table laid out as popsAndIds lays it, written as `name` and
    // prepared as a run.
    void preparedRun(const Rows& rows, const std::string& name) {
        popsAndIds(rows);
        output(name);
        prepareRun();
    }
    // kThreePops with its heading row and identifiers, as "three_pops".
    void threePops() { preparedRun(kThreePops, "three_pops"); }
    // kThreePops read by its population column alone (no heading row, no
    // identifiers), written as "three_pops" and prepared as a run.
    void threePopsByPopulation() {
        table(kThreePops);
        layout(2, 2, 3);
        option(kPopCol, 1);
        output("three_pops");
        prepareRun();
    }
};

}  // namespace moltra::test
