// The MIGRATE writer: repeat numbers or fragment lengths, 10-character
// names, one population line before each run.
#include "writers/writers.h"
#include "writers/specialized/repeat_fixture.h"

namespace moltra::test {
namespace {

// kLakes's loci in two populations, with identifiers of every length for
// the 10-character names.
const Rows kTwoPops = {
    {"Pop", "Id", "LA", "LA", "LB", "LB"},
    {"North", "Individual-001", "150", "154", "98", "0"},
    {"North", "A 12", "154", "158", "0", "0"},
    {"North", "X", "158", "150", "100", "102"},
    {"South", "S1", "154", "158", "102", "98"},
    {"South", "S2", "150", "150", "96", "100"},
};

class MigrateTest : public RepeatWritersTest {
protected:
    void twoPops() { preparedRun(kTwoPops, "two pops"); }
    const char* repeatNumbers = "msgbox \"Output Allele Format\" "
                                "\"Do you wish to use repeat number? (No returns fragment length)\" question YesNo -> Yes\n";
    const char* fragmentLengths = "msgbox \"Output Allele Format\" "
                                  "\"Do you wish to use repeat number? (No returns fragment length)\" question YesNo -> No\n";
};

// Repeat numbers count from 1 at each locus's smallest allele; names are
// cut or filled to 10 characters, inner blanks kept.
TEST_F(MigrateTest, RepeatNumbersMatchTheGoldenFile) {
    twoPops();
    EXPECT_WRITE(Migrate, repeatNumbers);
    expectGolden("-MIGRATE.txt", "specialized", "two_pops-MIGRATE.txt");
}

// Fragment lengths round halves to even, and the "#M" line gives the sizes
// the user accepted in the repeat-motif dialog.
TEST_F(MigrateTest, FragmentLengthsCarryTheAcceptedRepeatSizes) {
    table({{"L", "L"}, {"154.4", "154.5"}, {"155.5", "0"}, {"0", "150"}});
    layout(1, 2, 1);
    prepareRun();
    acceptRepeatSizes({"4"});
    EXPECT_WRITE(Migrate, fragmentLengths);
    EXPECT_EQ(file("-MIGRATE.txt"), crlf({"1 1 / run", "#M 4", "3 Pop1", "Ind-1      154/154", "Ind-2      156/?",
                                          "Ind-3      ?/150"}));
}

// Without a dialog's row for a locus (more than 96 loci, so the run shows
// none) the "#M" line gives the inferred size instead of stopping the run.
TEST_F(MigrateTest, BeyondTheDialogsRowsTheInferredSizesAreWritten) {
    Rows rows(2);
    for (int L = 0; L < 97; ++L) {
        rows[0].insert(rows[0].end(), {"L", "L"});
        rows[1].insert(rows[1].end(), {"150", L == 96 ? "156" : "152"});
    }
    table(rows);
    layout(97, 2, 1);
    prepareRun();
    EXPECT_WRITE(Migrate, fragmentLengths);
    const std::string text = file("-MIGRATE.txt");
    const std::size_t start = text.find("#M");
    ASSERT_NE(start, std::string::npos);
    const std::string line = text.substr(start, text.find('\r', start) - start);
    EXPECT_EQ(line.size(), 2 + 97 * 2u);
    EXPECT_EQ(line.substr(line.size() - 4), " 2 6");
}

// Generated names fill to 10 characters and grow beyond 99999 rows.
TEST_F(MigrateTest, GeneratedNamesFillToTenCharacters) {
    Rows rows = {{"L", "L"}};
    for (int i = 0; i < 123; ++i) rows.push_back({"150", "152"});
    table(rows);
    layout(1, 2, 1);
    prepareRun();
    EXPECT_WRITE(Migrate, repeatNumbers);
    const std::string text = file("-MIGRATE.txt");
    EXPECT_NE(text.find("\r\nInd-5      1/2\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nInd-123    1/2\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(0, 19), "1 1 / run\r\n123 Pop1");
}

// Identifiers that share their first ten characters stay apart: MIGRATE
// and lam_conv key individuals by the name field.
TEST_F(MigrateTest, CutNamesStayDistinct) {
    table({{"Id", "L", "L"}, {"Individual-1", "150", "152"}, {"Individual-2", "150", "150"}, {"Indiv", "152", "152"}});
    layout(1, 2, 2);
    option(kIndCol, 1);
    prepareRun();
    EXPECT_WRITE(Migrate, repeatNumbers);
    EXPECT_EQ(file("-MIGRATE.txt"),
              crlf({"1 1 / run", "3 Pop1", "Individual 1/2", "Individua2 1/1", "Indiv      2/2"}));
    // Only names that clash are numbered, never into another name's cut:
    // ABCDEFGHI20 keeps its own cut, ABCDEFGHI02 moves past it.
    table({{"Id", "L", "L"}, {"ABCDEFGHI01", "150", "152"}, {"ABCDEFGHI02", "150", "150"}, {"ABCDEFGHI20", "152", "152"}});
    prepareRun();
    EXPECT_WRITE(Migrate, repeatNumbers);
    EXPECT_EQ(file("-MIGRATE.txt"),
              crlf({"1 1 / run", "3 Pop1", "ABCDEFGHI0 1/2", "ABCDEFGHI3 1/1", "ABCDEFGHI2 2/2"}));
}

// A blank inside a name would read as the end of the name: "_" instead.
TEST_F(MigrateTest, BlanksInNamesAreUnderscores) {
    table({{"Id", "L", "L"}, {"Zo\u00eb 12", "150", "152"}});
    layout(1, 2, 2);
    option(kIndCol, 1);
    prepareRun();
    EXPECT_WRITE(Migrate, repeatNumbers);
    EXPECT_EQ(file("-MIGRATE.txt"), crlf({"1 1 / run", "1 Pop1", "Zo\xEB_12     1/2"}));
}

TEST_F(MigrateTest, AnAlleleThatIsNotANumberStopsTheRun) {
    table({{"L", "L"}, {"150", "x"}});
    layout(1, 2, 1);
    prepareRun();
    for (const char* answer : {repeatNumbers, fragmentLengths}) {
        EXPECT_WRITE(Migrate, answer);
        ASSERT_TRUE(failure());
        EXPECT_EQ(failure()->kind(), RunFailure::Kind::NotANumber);
        EXPECT_NE(std::string(failure()->what()).find("\"x\" in row 2 at locus 1"), std::string::npos);
    }
}

}  // namespace
}  // namespace moltra::test
