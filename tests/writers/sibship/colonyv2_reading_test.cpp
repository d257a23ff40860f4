// The COLONY v2.0 main file read value by value in the order in which the
// COLONY 2.0 releases that can still be had read their input: a value line
// is its values up to the "!", blank lines are skipped, and every line must
// hold exactly the values COLONY asks for there, or the later values slip.
#include <sstream>
#include <string>
#include <vector>

#include "writers/sibship/colony_fixture.h"
#include "writers/writers.h"

namespace moltra::test {
namespace {

class ColonyReader {
public:
    explicit ColonyReader(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string values = line.substr(0, line.find('!'));
            std::istringstream fields(values);
            std::vector<std::string> tokens;
            for (std::string t; fields >> t;) tokens.push_back(t);
            if (!tokens.empty()) lines_.push_back(std::move(tokens));
        }
    }

    // The next non-blank line, which must hold `count` values.
    std::vector<std::string> take(std::size_t count, const std::string& what) {
        if (next_ >= lines_.size()) {
            ADD_FAILURE() << "the file ends before " << what;
            return std::vector<std::string>(count, "0");
        }
        const std::vector<std::string>& line = lines_[next_++];
        EXPECT_EQ(line.size(), count) << what << " (line " << next_ << " of the values)";
        return line.size() == count ? line : std::vector<std::string>(count, "0");
    }
    int number(const std::string& what) { return std::stoi(take(1, what)[0]); }
    bool atEnd() const { return next_ == lines_.size(); }

private:
    std::vector<std::vector<std::string>> lines_;
    std::size_t next_ = 0;
};

class Colonyv2ReadingTest : public ColonyWriterTest {
protected:
    // One candidate father and one offspring that names him: the smallest
    // table with a candidate section and a known paternity.
    void fatherAndChild() {
        families({{"Id", "Cohort", "Sex", "KP1", "KP2", "Loc 1", "Loc 1"},
                  {"d1", "1990", "M", "", "", "150", "152"},
                  {"o1", "2010", "F", "", "d1", "150", "150"}});
    }
};

TEST_F(Colonyv2ReadingTest, EveryValueStandsWhereColonyReadsIt) {
    fatherAndChild();
    layout(1, 2, 6);
    option(kIndCol, 1);
    option(kCohortCol, 2);
    option(kSexCol, 3);
    option(kParent1Col, 4);
    option(kParent2Col, 5);
    session().run.parentOffspring = ParentOffspring::Both;
    prepareRun();
    EXPECT_WRITE(Colonyv2, R"(
dialog "Sex Identification for COLONY V2"
  expect lstCohorts items "M|F"
  click cmdParentAdd
  click cmdOffspringAdd
  expect lstParents items "M"
  click cmdSelCohort
dialog "Cohort identification for COLONY V2"
  expect lstCohorts items "1990|2010"
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
)");
    ColonyReader colony(file("-COLONY_V2 NON-WINDOWS PLATFORM.txt"));
    colony.take(1, "the data set name");
    colony.take(1, "the output name");
    const int offspring = colony.number("the number of offspring");
    const int loci = colony.number("the number of loci");
    colony.take(1, "the seed");
    colony.take(1, "updating allele frequencies");
    colony.take(1, "dioecious or monoecious");
    colony.take(1, "inbreeding");
    colony.take(1, "diploid or haplodiploid");
    colony.take(2, "the mating system of males and females");
    EXPECT_EQ(colony.number("clone inference"), 0);
    EXPECT_EQ(colony.number("full sibship scaling"), 1);
    EXPECT_EQ(colony.number("the sibship prior"), 0);  // no mean sibship sizes follow
    EXPECT_EQ(colony.number("known allele frequencies"), 1);
    const std::vector<std::string> alleles = colony.take(static_cast<std::size_t>(loci), "the allele counts");
    for (int k = 0; k < loci; ++k) {
        const std::size_t count = std::stoul(alleles[static_cast<std::size_t>(k)]);
        colony.take(count, "a locus's alleles");
        colony.take(count, "a locus's frequencies");
    }
    colony.take(1, "the number of runs");
    colony.take(1, "the length of run");
    colony.take(1, "the monitor method");
    colony.take(1, "the monitor interval");
    EXPECT_EQ(colony.number("running under the Windows interface"), 0);
    EXPECT_EQ(colony.number("the likelihood method"), 1);  // full likelihood
    colony.take(1, "the precision");
    for (const char* row : {"marker names", "marker types", "dropout rates", "error rates"})
        colony.take(static_cast<std::size_t>(loci), row);
    for (int i = 0; i < offspring; ++i) colony.take(1 + 2 * static_cast<std::size_t>(loci), "an offspring");
    colony.take(2, "the probabilities that parents are candidates");
    const std::vector<std::string> candidates = colony.take(2, "the numbers of candidates");
    for (int i = 0; i < std::stoi(candidates[0]) + std::stoi(candidates[1]); ++i)
        colony.take(1 + 2 * static_cast<std::size_t>(loci), "a candidate");
    const std::vector<std::string> paternities = colony.take(2, "the known paternities and their threshold");
    EXPECT_EQ(paternities, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(colony.take(2, "a known offspring-father dyad"), (std::vector<std::string>{"o1", "d1"}));
    EXPECT_EQ(colony.take(2, "the known maternities and their threshold")[0], "0");
    for (const char* count : {"paternal sibships", "maternal sibships", "excluded paternities",
                              "excluded maternities", "excluded paternal sibships", "excluded maternal sibships"})
        EXPECT_EQ(colony.number(std::string("the known ") + count), 0);
    EXPECT_TRUE(colony.atEnd());
}

// Without candidates the closing block still gives each known-parentage
// count its threshold.
TEST_F(Colonyv2ReadingTest, TheBlockWithoutCandidatesKeepsTheThresholds) {
    fatherAndChild();
    layout(1, 2, 6);
    session().run.parentOffspring = ParentOffspring::Offspring;
    prepareRun();
    write(Colonyv2);
    const std::string text = file("-COLONY_V2 NON-WINDOWS PLATFORM.txt");
    EXPECT_NE(text.find("\r\n0 0  ! Number of known paternities, exclusion threshold\r\n"
                        "0 0  ! Number of known maternities, exclusion threshold\r\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace moltra::test
