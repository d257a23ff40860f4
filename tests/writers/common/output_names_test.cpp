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
        PickingHost host;
        Session session(host);
        family(session);
        dataset::popSort(session);
        dataset::beginRun(session);
        dataset::alleleOrder(session);
        session.run.parentOffspring = ParentOffspring::Both;
        const fs::path folder = root / std::to_string(++run);
        fs::create_directories(folder);
        session.form<OutputForm>().txtFolder.setText(folder.string());
        session.form<OutputForm>().txtFilename.setText("my run");

        const auto entry = std::find_if(programTable().begin(), programTable().end(),
                                        [&](const ProgramEntry& e) { return std::string_view(e.caption) == c.program; });
        ASSERT_NE(entry, programTable().end());
        entry->writer(session);

        std::vector<std::string> written;
        for (const auto& file : fs::directory_iterator(folder)) written.push_back(file.path().filename().string());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.files) << ::testing::PrintToString(host.messages);
        for (const auto& [file, line] : c.lines) {
            const std::vector<std::string> held = lines(folder / file);
            EXPECT_NE(std::find(held.begin(), held.end(), line), held.end()) << file << " lacks \"" << line << "\"";
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace moltra::test
