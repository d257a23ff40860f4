// The sire and dam columns of the pedigree writers, placed by sex where the
// user gave the sex codes.
#include <string>
#include <vector>

#include "writers/writers.h"

#include "writers/common/pedigree_fixture.h"

namespace moltra::test {
namespace {

class ParentSexesTest : public PedigreeWriterTest {
protected:
    // The line of `file` that starts with `start`, or "(none)".
    static std::string lineStarting(const std::string& file, const std::string& start) {
        for (std::size_t at = 0; at < file.size();) {
            std::size_t end = file.find("\r\n", at);
            if (end == std::string::npos) end = file.size();
            if (file.compare(at, start.size(), start) == 0) return file.substr(at, end - at);
            at = end + 2;
        }
        return "(none)";
    }
    // The sex chooser with F as the female code and M as the male one.
    static std::string sexes(const std::string& program) {
        return "dialog \"Sex Identification for " + program +
               "\"\n  expect lstCohorts items \"F|M\"\n  click cmdOffspringAdd\n  click cmdParentAdd\n"
               "  click cmdSelCohort\n";
    }
    static std::string cohorts(const std::string& caption) {
        return "dialog \"" + caption + "\"\n  click cmdParentAddAll\n  click cmdSelCohort\n";
    }
    static std::string weightAsTrait(const std::string& program) {
        return modelEffects(program, 1) + "  type txtCol(0) \"6\"\n  click cmdAccept\n";
    }
};

// Known parent 1 holds the father, parent 2 the mother: with the sex column
// and its codes every writer puts the father in its sire column and the
// mother in its dam column (MCMCglmm's pedigree is animal, dam, sire); a
// column that mixes both known-parent columns is named by its role, not by
// a heading of the table.
TEST_F(ParentSexesTest, TheMaleParentIsTheSireWhicheverColumnHoldsHim) {
    struct Case {
        Writer writer;
        std::string script, suffix, line;
        std::string header = "";  // the heading line, where the file has one of its own
    };
    const std::vector<Case> cases = {
        {VCE, sexes("VCE") + cohorts("Cohort Selection for VCE") + weightAsTrait("VCE"), "-VCE_PED.txt",
         "3\t2\t1", "Id\tSire\tDam"},
        {Wombat, sexes("WOMBAT") + cohorts("Cohort Selection for WOMBAT") + weightAsTrait("WOMBAT"),
         "-WOMBAT_PED.txt", "3\t2\t1", "#Id\tSire\tDam"},
        {Pedig, sexes("PEDIG") + cohorts("Cohort Identification for PEDIG"), "-PEDIG.txt",
         "3 2 1 2001 1 1 00000000"},
        {MCMCglmm, sexes("MCMCglmm") + cohorts("Cohort Selection for MCMCglmm") + weightAsTrait("MCMCglmm"),
         "-MCMCglmm_PED.txt", "3\t1\t2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        animals({{"Id", "P1", "P2", "Cohort", "Sex", "Wt", "L1", "L1"},
                 {"1", "0", "0", "2000", "F", "5", "1", "1"},
                 {"2", "0", "0", "2000", "M", "6", "1", "1"},
                 {"3", "2", "1", "2001", "M", "7", "1", "1"}},
                7);
        options({{kHeadingRow, 1}, {kCohortCol, 4}, {kSexCol, 5}});
        output("run");
        EXPECT_WRITE(c.writer, c.script);
        EXPECT_EQ(lineStarting(fileOf("run", c.suffix), "3"), c.line);
        if (!c.header.empty()) {
            EXPECT_EQ(lineStarting(fileOf("run", c.suffix), c.header.substr(0, 3)), c.header);
        }
    }
}

// Two parents of one sex cannot be a sire and a dam: before its files are
// written each writer names the individuals whose parents are both females
// or both males, by identifier.
TEST_F(ParentSexesTest, ParentsOfOneSexAreNamedBeforeTheFilesAreWritten) {
    struct Case {
        Writer writer;
        std::string program, script;
    };
    const std::vector<Case> cases = {
        {VCE, "VCE", sexes("VCE") + cohorts("Cohort Selection for VCE") + weightAsTrait("VCE")},
        {Wombat, "WOMBAT", sexes("WOMBAT") + cohorts("Cohort Selection for WOMBAT") + weightAsTrait("WOMBAT")},
        {Pedig, "PEDIG", sexes("PEDIG") + cohorts("Cohort Identification for PEDIG")},
        {MCMCglmm, "MCMCglmm",
         sexes("MCMCglmm") + cohorts("Cohort Selection for MCMCglmm") + weightAsTrait("MCMCglmm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        animals({{"Id", "P1", "P2", "Cohort", "Sex", "Wt", "L1", "L1"},
                 {"f1", "0", "0", "2000", "F", "5", "1", "1"},
                 {"f2", "0", "0", "2000", "F", "5", "1", "1"},
                 {"m1", "0", "0", "2000", "M", "5", "1", "1"},
                 {"m2", "0", "0", "2000", "M", "5", "1", "1"},
                 {"a 1", "f1", "f2", "2001", "F", "6", "1", "1"},
                 {"a2", "m1", "m2", "2001", "M", "6", "1", "1"},
                 {"a3", "f1", "m1", "2001", "M", "6", "1", "1"}},
                7);
        options({{kHeadingRow, 1}, {kCohortCol, 4}, {kSexCol, 5}});
        output("run");
        EXPECT_WRITE(c.writer, c.script + "msgbox \"Parents of One Sex\" \"By the sex codes you chose, both known "
                                          "parents of each of these individuals are females, or both are males, so "
                                          "one of the two stands in the " +
                                          c.program +
                                          " file as a parent of the other sex. Check the sex cells of the parents "
                                          "and the known-parent cells of these individuals:\\ra 1 (two females)"
                                          "\\ra2 (two males)\" information OK -> OK\n");
    }
}

}  // namespace
}  // namespace moltra::test
