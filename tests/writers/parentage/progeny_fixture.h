#pragma once
// The writer fixture for the parentage frequency and progeny-array
// writers: what a run does before its writers (regrouping by population,
// listing the alleles, the parent/offspring answer).
#include <filesystem>
#include <string>
#include <string_view>

#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

// Mothers, fathers and offspring in two populations, heading row 1: the
// population, identifier, cohort and sex columns, then two loci. x1 carries
// a sex code no one picks; o3's cohort is blank; m1 lacks an allele, o1 a
// whole locus.
inline const Rows kFamilies = {
    {"Pop", "Id", "Cohort", "Sex", "Loc A", "Loc A", "L B", "L B"},
    {"P1", "f1", "1990", "F", "152", "148", "7", "95"},
    {"P1", "m1", "1990", "M", "150", "0", "95", "95"},
    {"P1", "o1", "2000", "F", "0", "152", "0", "0"},
    {"P2", "f2", "1990", "F", "148", "148", "7", "7"},
    {"P1", "o2", "2000", "U", "152", "150", "95", "7"},
    {"P2", "m2", "1990", "M", "148", "150", "7", "95"},
    {"P2", "x1", "1990", "X", "150", "150", "7", "7"},
    {"P2", "o3", "", "M", "148", "152", "7", "7"},
};

// The choices of a whole run over kFamilies: both populations, F female
// and M male, 1990 the parents' cohort, 2000 and the blank one the
// offspring's.
inline std::string familyChoices(const std::string& word) {
    return "dialog \"Population Selection for " + word + R"("
  click cmdParentAddAll
  click cmdSelCohort
dialog "Sex Identification for )" + word + R"("
  expect lblCohorts caption "Sex ID"
  expect lblMale caption "Male"
  expect lblFemale caption "Female"
  expect cmdSelCohort caption "Select IDs"
  expect lstCohorts items "F|M|U|X"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdSelCohort
dialog "Cohort Identification for )" + word + R"("
  expect lblCohorts caption "Cohorts"
  expect lblMale caption "Parents"
  expect lblFemale caption "Offspring"
  expect cmdSelCohort caption "Select Cohorts"
  expect lstCohorts items "NULL|1990|2000"
  click cmdOffspringAdd
  click cmdParentAdd
  click cmdOffspringAdd
  click cmdSelCohort
expect form Form12 unloaded
)";
}

class ProgenyWriterTest : public WriterTest {
protected:
    // As the run dispatch prepares the table before the first writer, with
    // the answer of the parent/offspring dialog.
    void prepareRun(ParentOffspring answer = ParentOffspring::Both) {
        WriterTest::prepareRun();
        session().run.parentOffspring = answer;
    }

    // kFamilies with every column given, written as "fam", prepared as a
    // run with this parent/offspring answer.
    void families(ParentOffspring answer, const Rows& rows = kFamilies) {
        table(rows);
        layout(2, 2, 5);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
        output("fam");
        prepareRun(answer);
    }

    // Rows of population, identifier, cohort, death, sex and both known
    // parents, two loci from column 8, written as `base` and prepared as a
    // run.
    void withDeaths(const Rows& rows, const std::string& base) {
        table(rows);
        layout(2, 2, 8);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kDeathCol, 4}, {kSexCol, 5},
                 {kParent1Col, 6}, {kParent2Col, 7}});
        output(base);
        prepareRun();
    }

    // With an output folder that does not exist, the writer's first file
    // stops the run once the script has played.
    void expectMissingFolderStops(Writer writer, const std::string& script) {
        output(outputForm().txtFilename.text(), (runner().tmp() / "nowhere").string());
        EXPECT_WRITE(writer, script);
        ASSERT_TRUE(failure());
        EXPECT_EQ(failure()->kind(), RunFailure::Kind::FileWrite);
    }

    // The bytes of a file of the output folder, by its whole name.
    std::string fileNamed(const std::string& name) {
        auto bytes = readBytes(std::filesystem::path(folder()) / name);
        if (!bytes) ADD_FAILURE() << "no file " << name;
        return bytes.value_or("");
    }
};

}  // namespace moltra::test
