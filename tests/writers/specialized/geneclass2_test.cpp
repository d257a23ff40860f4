// The GENECLASS2 writer, a copy of the GENEPOP layout (common/genepop_copies.h).
#include <string>

#include "writers/common/genepop_copies.h"
#include "writers/writers.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

INSTANTIATE_TEST_SUITE_P(Geneclass, GenepopCopies,
                         ::testing::Values(GenepopCopy{"GENECLASS2", Geneclass, "-GENECLASS.txt", "-GENECLASS-POPULATION NAMES.txt",
                                                "POPULATION ID\t\tGENECLASS ID"}),
                         copyName);

namespace {

class GeneclassTest : public WriterTest {};

// GENECLASS2 gives every locus a line of its own between the title and the
// first "Pop"; the others join the names on one line.
TEST_F(GeneclassTest, GeneclassNamesEachLocusOnItsOwnLine) {
    table({{"L", "L", "L", "L", "L", "L"}, {"7", "95", "152", "148", "0", "0"}});
    layout(3, 2, 1);
    write(Geneclass);
    write(Bottleneck);
    EXPECT_EQ(file("-GENECLASS.txt"),
              crlf({"run", "Locus-1", "Locus-2", "Locus-3", "Pop", "Ind-1 ,  007095 152148 000000"}));
    EXPECT_EQ(file("-BOTTLENECK.dat"),
              crlf({"run", "Locus-1, Locus-2, Locus-3", "Pop", "Ind-1 ,  007095 152148 000000"}));
}

}  // namespace
}  // namespace moltra::test
