#include "writers/common/multi_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class GdaTest : public MultiWriterTest {
protected:
    void twoPops(const std::string& missing = "0") {
        table({{"Pop", "L1", "L1", "L2", "L2"},
               {"A", "100", "102", missing, missing},
               {"A", "104", missing, "102", "104"},
               {"B", missing, "106", "100", "100"}},
              missing);
        layout(2, 2, 2);
        option(kPopCol, 1);
    }
};

// The matrix: population headers, "?" for a missing allele, a comma after
// the last individual of every population but the last.
TEST_F(GdaTest, MatrixGroupedByPopulation) {
    twoPops();
    output("two_pops");
    write(GDA);
    expectGolden("-GDA.nex", "multi_purpose", "two_pops-GDA.nex");
}

// Whatever the missing symbol, the file declares and writes "?".
TEST_F(GdaTest, AnyMissingSymbolIsAQuestionMark) {
    for (const std::string missing : {"", "Empty", "-9"}) {
        SCOPED_TRACE(missing);
        twoPops(missing);
        output("two_pops");
        write(GDA);
        expectGolden("-GDA.nex", "multi_purpose", "two_pops-GDA.nex");
    }
}

// Heading cells and identifiers are quoted; one population ends without a
// comma.
TEST_F(GdaTest, QuotedLabelsAndOnePopulation) {
    table({{"Id", "Lox12", "Lox12", "Lox 9", "Lox 9"}, {"i1", "100", "102", "7", "9"}, {"i 2", "0", "0", "9", "9"}});
    layout(2, 2, 2);
    options({{kHeadingRow, 1}, {kIndCol, 1}});
    write(GDA);
    EXPECT_EQ(file("-GDA.nex"),
              crlf({"#nexus", "[! Filename: run]", "begin gdadata;", " dimensions nloci=2 npops=1;",
                    " format missing=? separator=/;", " locusallelelabels", "  1 'Lox12' ,", "  2 'Lox 9'", " ;",
                    " matrix", "  'Pop1':", "   'i1' 100/102 7/9", "   'i 2' ?/? 9/9", " ;", "end;"}));
}

// NEXUS doubles an apostrophe inside a quoted label; written singly it would
// end the label early and GDA would misread the rest of the line.
TEST_F(GdaTest, ApostrophesInsideLabelsAreDoubled) {
    table({{"Pop", "Id", "Smith's", "Smith's"}, {"St. John's", "O'Neil", "100", "102"}});
    layout(1, 2, 3);
    options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}});
    write(GDA);
    EXPECT_EQ(file("-GDA.nex"),
              crlf({"#nexus", "[! Filename: run]", "begin gdadata;", " dimensions nloci=1 npops=1;",
                    " format missing=? separator=/;", " locusallelelabels", "  1 'Smith''s'", " ;", " matrix",
                    "  'St. John''s':", "   'O''Neil' 100/102", " ;", "end;"}));
}

}  // namespace
}  // namespace moltra::test
