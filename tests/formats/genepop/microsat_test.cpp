#include "formats/genepop/microsat.h"
#include "multi_fixture.h"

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
    option(kHeadingRow, 1);
    option(kPopCol, 1);
    output("scattered");
    write(Microsat);
    expectGoldenFile("-MICROSAT.txt");
    EXPECT_EQ(column(session(), 2, 2), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(MicrosatTest, WithoutPopulationsOrHeadings) {
    table({{"x", "152", "0"}, {"y", "0", "0"}}, "0");
    layout(1, 1, 2);
    write(Microsat);
    EXPECT_EQ(file("-MICROSAT.txt"), crlf({"%run", "Pop1\tLocus-1\t152"}));
}

}  // namespace
}  // namespace moltra::test
