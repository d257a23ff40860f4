#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class MicrosatTest : public MultiWriterTest {};

// One line per typed copy, locus by locus; the rows of a population are
// brought together first and stay so for the writers after it.
TEST_F(MicrosatTest, CopiesLocusByLocusAfterRegrouping) {
    table({{"Pop", "Id", "Locus A 12", "Locus A 12", "L2", "L2"},
           {"North Bay", "a", "152", "148", "0", "0"},
           {"South", "b", "0", "150", "95", "7"},
           {"North Bay", "c", "150", "0", "7", "7"}});
    layout(2, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}});
    output("scattered");
    write(Microsat);
    expectGolden("-MICROSAT.txt", "multi_purpose", "scattered-MICROSAT.txt");
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(MicrosatTest, WithoutPopulationsOrHeadings) {
    table({{"x", "152", "0"}, {"y", "0", "0"}}, "0");
    layout(1, 1, 2);
    write(Microsat);
    EXPECT_EQ(file("-MICROSAT.txt"), crlf({"%run", "Pop1\tLocus-1\t152"}));
}

// One line per typed copy: a row missing one allele gives one line, a row
// missing both none, and a locus missing everywhere no line at all.
TEST_F(MicrosatTest, MissingCopiesGiveNoLines) {
    table({{"P", "152", "0", "0", "0", "7", "9"}, {"P", "0", "0", "0", "0", "0", "11"}});
    layout(3, 1, 2);
    option(kPopCol, 1);
    write(Microsat);
    EXPECT_EQ(file("-MICROSAT.txt"), crlf({"%run", "P\tLocus-1\t152", "P\tLocus-3\t7", "P\tLocus-3\t9",
                                           "P\tLocus-3\t11"}));
}

}  // namespace
}  // namespace moltra::test
