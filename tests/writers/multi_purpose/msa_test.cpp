#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class MsaTest : public MultiWriterTest {};

// The base name loses its digits, blanks and "_"; population names keep
// eight characters; a missing allele is -1 in its own place; a locus with no
// typed allele has an empty smallest allele.
TEST_F(MsaTest, GridWithRepeatSizesSmallestAllelesAndHeadings) {
    table({{"Pop", "Id", "L1-1", "L1-2", "L2-1", "L2-2"},
           {"Population12", "x", "100", "104", "0", "0"},
           {"Population12", "y", "0", "102", "0", "0"},
           {"Pop1", "z", "104", "100", "0", "0"}});
    layout(2, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}});
    output("Pop_2 data");
    prepareRun();
    write(MSA);
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"Popdata-MSA.dat"});
    expectGoldenAt(std::filesystem::path(folder()) / "Popdata-MSA.dat", "multi_purpose", "Popdata-MSA.dat");
}

TEST_F(MsaTest, GeneratedHeadingsAndOnePopulation) {
    table({{"100", "102"}, {"102", "0"}});
    layout(1, 1, 1);
    output("2_3");
    prepareRun();
    session().data.alleles.repeatSize[1] = 3;  // as the repeat-motif dialog leaves it
    write(MSA);
    auto bytes = readBytes(folder() + "/-MSA.dat");
    ASSERT_TRUE(bytes) << "a base name of digits and \"_\" only leaves the suffix";
    EXPECT_EQ(*bytes, crlf({"2\t\t\t3\t", "\t\t\t100\t", "\t\t\tLocus-1 Allele-1\tLocus-1 Allele-2",
                            "Pop1\td\t1\t100\t102", "Pop1\td\t1\t102\t-1"}));
}

// Population names that share their first eight characters stay apart.
TEST_F(MsaTest, CutPopulationNamesStayDistinct) {
    table({{"Population12", "100", "102"}, {"Population13", "102", "100"}});
    layout(1, 1, 2);
    option(kPopCol, 1);
    output("msa");
    prepareRun();
    write(MSA);
    const std::string text = file("-MSA.dat");
    EXPECT_NE(text.find("\r\nPopulati\td\t1\t100\t102\r\nPopulat2\td\t2\t102\t100\r\n"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace moltra::test
