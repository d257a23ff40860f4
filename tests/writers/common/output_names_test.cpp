// A base name with a blank: where a file names other files for its program
// to open, the program reads a name up to its first blank, so those
// writers name their files, and the files inside, with the blanks made
// "_"; a writer whose files name no other file keeps the name as typed.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/output_form.h"
#include "core/raw_data_spec.h"
#include "dataset/dataset_fixture.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "session/session.h"
#include "support/answering_host.h"
#include "writers/writer_fixture.h"
#include "writers/common/covariate_dialog.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// Picks every population and cohort (the earlier cohort as parents, or as
// the first temporal sample, where a dialog has two roles), calls "M" male
// and "F" female, and gives the model writers the weight as their trait and
// the cohort as a fixed effect.
class PickingHost : public AnsweringHost {
public:
    PickingHost() {
        input = [](std::string_view prompt, std::string_view, std::string_view def) {
            if (prompt == "Please enter the number of model effects you wish to include.") return std::string("2");
            return std::string(def);
        };
        dialog = [](ui::Form& form) {
            if (auto* d = dynamic_cast<dataset::SelectionDialog*>(&form)) choose(*d);
            if (auto* d = dynamic_cast<common::CovariateDialog*>(&form)) accept(*d);
        };
    }

private:
    static void choose(dataset::SelectionDialog& d) {
        if (d.lstOffspring.enabled()) {
            const bool sexes = d.caption().starts_with("Sex Identification for ");
            for (int i = 0; i < d.lstCohorts.listCount(); ++i)
                d.lstCohorts.setSelected(i, sexes ? d.lstCohorts.item(i) == "M" : i == 0);
            d.cmdParentAdd.click();
            d.cmdOffspringAddAll.click();
        } else {
            d.cmdParentAddAll.click();
        }
        d.cmdSelCohort.click();
    }
    static void accept(common::CovariateDialog& d) {
        using namespace common;
        if (d.caption() == "Model Effects") {
            const int columns[] = {7, 3}, effects[] = {kTrait, kFix};
            for (int k = 0; k < 2; ++k) {
                d.txtCol[k].setText(std::to_string(columns[k]));
                d.txtName[k].setText(d.getHeading(columns[k], k));
                d.cmbEffect[k].setListIndex(effects[k]);
            }
            d.cmbAnalysis.setListIndex(kUnivariate);
        }
        d.cmdAccept.click();
    }
};

// Population, identifier, cohort, sex, mother, father, weight, two loci:
// two founders of 2000 and their two young of 2001.
void family(Session& session) {
    loadTable(session, {{"Pop", "Id", "Born", "Sex", "Mother", "Father", "Weight", "L1", "L1", "L2", "L2"},
                        {"P1", "a1", "2000", "F", "0", "0", "5", "150", "152", "200", "204"},
                        {"P1", "a2", "2000", "M", "0", "0", "6", "152", "154", "202", "204"},
                        {"P1", "a3", "2001", "F", "a1", "a2", "7", "150", "154", "200", "202"},
                        {"P1", "a4", "2001", "M", "a1", "a2", "8", "152", "152", "204", "204"}});
    tickOptions(session, {{kLociNum, 2}, {kHeadingRow, 1}, {kFirstDataRow, 2}, {kPopCol, 1}, {kIndCol, 2},
                          {kCohortCol, 3}, {kSexCol, 4}, {kParent1Col, 5}, {kParent2Col, 6}, {kFirstAllele, 8}});
}

// Runs the writer of `program` over the family, its files named from `base`
// in `folder`; gives the messages it showed.
std::string writeFamily(std::string_view program, const std::string& base, const fs::path& folder) {
    PickingHost host;
    Session session(host);
    family(session);
    dataset::popSort(session);
    dataset::beginRun(session);
    dataset::alleleOrder(session);
    session.run.parentOffspring = ParentOffspring::Both;
    fs::create_directories(folder);
    session.form<OutputForm>().txtFolder.setText(folder.string());
    session.form<OutputForm>().txtFilename.setText(base);
    const auto entry = std::find_if(programTable().begin(), programTable().end(),
                                    [&](const ProgramEntry& e) { return std::string_view(e.caption) == program; });
    if (entry == programTable().end()) {
        ADD_FAILURE() << "no program " << program;
        return {};
    }
    entry->writer(session);
    return ::testing::PrintToString(host.messages);
}

struct NamingCase {
    const char* program;
    std::vector<std::string> files;  // every file written, sorted
    // Lines of a file that name another: file, then the line as written.
    std::vector<std::pair<std::string, std::string>> lines;
};

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    const std::string bytes = readBytes(file).value_or("");
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

TEST(BaseNameWithABlank, FilesThatNameFilesGetUnderscoresOthersKeepTheName) {
    const std::vector<NamingCase> cases = {
        {"BATWING",
         {"my_run-BATWING-DATA.txt", "my_run-BATWING-INPUT.txt", "my_run-BATWING-LOCATION.txt"},
         {{"my_run-BATWING-INPUT.txt", "datafile: my_run-BATWING-DATA.txt"},
          {"my_run-BATWING-INPUT.txt", "locationfile: my_run-BATWING-LOCATION.txt"}}},
        {"CONE",
         {"my_run-CONE-COMMANDLINES.txt", "my_run-CONE.txt"},
         {{"my_run-CONE-COMMANDLINES.txt", "-f my_run-CONE.txt"}}},
        {"PROBMAX3",
         {"my_run-PROBMAX-CONTROL.cta", "my_run-PROBMAX-CROSS.cro", "my_run-PROBMAX-PARENTS.par",
          "my_run-PROBMAX-PROGENY.pro"},
         {{"my_run-PROBMAX-CONTROL.cta", "my_run-PROBMAX-PARENTS.par"},
          {"my_run-PROBMAX-CONTROL.cta", "my_run-PROBMAX-CROSS.cro"},
          {"my_run-PROBMAX-CONTROL.cta", "my_run-PROBMAX-PROGENY.pro"},
          {"my_run-PROBMAX-CONTROL.cta", "'my_run'"}}},
        {"PARENTE",
         {"my_r-PAR.txt", "my_run-PARENTE-PARAMETERS.txt"},
         {{"my_run-PARENTE-PARAMETERS.txt", "# input   = my_r-PAR.txt"}}},
        {"PARENTAGE",
         {"my_run-PARENTAGE-BREEDERS.txt", "my_run-PARENTAGE-FATHERSFILE.txt", "my_run-PARENTAGE-INPUT.txt",
          "my_run-PARENTAGE-KNOWNFATHER.txt", "my_run-PARENTAGE-KNOWNMOTHER.txt",
          "my_run-PARENTAGE-MOTHERSFILE.txt", "my_run-PARENTAGE-OFFSPRING ID TABLE.txt",
          "my_run-PARENTAGE-OFFSPRING.txt"},
         {{"my_run-PARENTAGE-INPUT.txt", "datafile: my_run-PARENTAGE-OFFSPRING.txt"},
          {"my_run-PARENTAGE-INPUT.txt", "freqfile: my_run-PARENTAGE-BREEDERS.txt"},
          {"my_run-PARENTAGE-INPUT.txt", "fathersfile: my_run-PARENTAGE-FATHERSFILE.txt"},
          {"my_run-PARENTAGE-INPUT.txt", "mothersfile: my_run-PARENTAGE-MOTHERSFILE.txt"},
          {"my_run-PARENTAGE-INPUT.txt", "knownfathers: my_run-PARENTAGE-KNOWNFATHER.txt"},
          {"my_run-PARENTAGE-INPUT.txt", "knownmothers: my_run-PARENTAGE-KNOWNMOTHER.txt"}}},
        {"VCE",
         {"my_run-VCE.par", "my_run-VCE_DATA.txt", "my_run-VCE_PED.txt"},
         {{"my_run-VCE.par", " datfile = 'my_run-VCE_DATA.txt'"},
          {"my_run-VCE.par", " pedfile = 'my_run-VCE_PED.txt'"}}},
        {"WOMBAT",
         {"my_run-WOMBAT ID TABLE.txt", "my_run-WOMBAT.par", "my_run-WOMBAT_DATA.txt", "my_run-WOMBAT_PED.txt"},
         {{"my_run-WOMBAT.par", "PEDS my_run-WOMBAT_PED.txt"}, {"my_run-WOMBAT.par", "DATA my_run-WOMBAT_DATA.txt"}}},
        {"MCMCglmm", {"my_run-MCMCglmm_DATA.txt", "my_run-MCMCglmm_PED.txt"}, {}},
        {"IBD", {"my_run-IBD-POPULATION NAMES.txt", "my_run-IBD.txt"}, {}},
        {"FAMOZ", {"my_run-FAMOZ-ID TABLE.txt", "my_run-FAMOZ.txt"}, {}},
        // Files that name no other file.
        {"GENEPOP", {"my run-GENEPOP-POPULATION NAMES.txt", "my run-GENEPOP.txt"}, {}},
        {"FAMSPHERE",
         {"my run-FAMSPHERE-PARENT ID TABLE.txt", "my run-FAMSPHERE-PARENTS.par",
          "my run-FAMSPHERE-PROGENY ID TABLE.txt", "my run-FAMSPHERE-PROGENY.pro"},
         {{"my run-FAMSPHERE-PARENTS.par", "# my run"}}},
    };

    const fs::path root = fs::temp_directory_path() / ("moltra-names-" + std::to_string(::getpid()));
    int run = 0;
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.program);
        const fs::path folder = root / std::to_string(++run);
        const std::string messages = writeFamily(c.program, "my run", folder);

        std::vector<std::string> written;
        for (const auto& file : fs::directory_iterator(folder)) written.push_back(file.path().filename().string());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.files) << messages;
        for (const auto& [file, line] : c.lines) {
            const std::vector<std::string> held = lines(folder / file);
            EXPECT_NE(std::find(held.begin(), held.end(), line), held.end()) << file << " lacks \"" << line << "\"";
        }
    }
    fs::remove_all(root);
}

// Each program ends a name written in its files at its own characters
// besides the blank: BATWING's and PARENTAGE's keyword scanners at "(", the
// quoted names of VCE and PROBMAX3 at "'", every program at a TAB. Those
// become "_" in the file names and in the lines that name them; a character
// that ends no name of the program stays.
TEST(BaseNameWithAStop, EachProgramReadsTheNamesWhole) {
    struct StopCase {
        const char* program;
        const char* base;
        const char* file;       // the file that names another
        const char* line;       // its line that does
        const char* named;      // the file that line names
    };
    const StopCase cases[] = {
        {"BATWING", "run (2)", "run__2)-BATWING-INPUT.txt", "datafile: run__2)-BATWING-DATA.txt",
         "run__2)-BATWING-DATA.txt"},
        {"BATWING", "a\tb", "a_b-BATWING-INPUT.txt", "locationfile: a_b-BATWING-LOCATION.txt",
         "a_b-BATWING-LOCATION.txt"},
        {"PARENTAGE", "run (2)", "run__2)-PARENTAGE-INPUT.txt", "datafile: run__2)-PARENTAGE-OFFSPRING.txt",
         "run__2)-PARENTAGE-OFFSPRING.txt"},
        {"CONE", "a\tb", "a_b-CONE-COMMANDLINES.txt", "-f a_b-CONE.txt", "a_b-CONE.txt"},
        {"PARENTE", "a\tb", "a_b-PARENTE-PARAMETERS.txt", "# input   = a_b-PAR.txt", "a_b-PAR.txt"},
        {"WOMBAT", "a\tb", "a_b-WOMBAT.par", "PEDS a_b-WOMBAT_PED.txt", "a_b-WOMBAT_PED.txt"},
        {"VCE", "bob's", "bob_s-VCE.par", " datfile = 'bob_s-VCE_DATA.txt'", "bob_s-VCE_DATA.txt"},
        {"PROBMAX3", "bob's", "bob_s-PROBMAX-CONTROL.cta", "'bob_s'", "bob_s-PROBMAX-PARENTS.par"},
        {"PROBMAX3", "a\tb", "a_b-PROBMAX-CONTROL.cta", "a_b-PROBMAX-CROSS.cro", "a_b-PROBMAX-CROSS.cro"},
        // "(" ends no name of a quoted or word reader.
        {"PROBMAX3", "run (2)", "run_(2)-PROBMAX-CONTROL.cta", "run_(2)-PROBMAX-PARENTS.par",
         "run_(2)-PROBMAX-PARENTS.par"},
        {"CONE", "run (2)", "run_(2)-CONE-COMMANDLINES.txt", "-f run_(2)-CONE.txt", "run_(2)-CONE.txt"},
    };

    const fs::path root = fs::temp_directory_path() / ("moltra-stops-" + std::to_string(::getpid()));
    int run = 0;
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " with the base name \"" + c.base + "\"");
        const fs::path folder = root / std::to_string(++run);
        const std::string messages = writeFamily(c.program, c.base, folder);

        const std::vector<std::string> held = lines(folder / c.file);
        EXPECT_NE(std::find(held.begin(), held.end(), c.line), held.end())
            << c.file << " lacks \"" << c.line << "\"; " << ::testing::PrintToString(held) << messages;
        EXPECT_TRUE(fs::exists(folder / c.named)) << c.named;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace moltra::test
