// One whole conversion in one process, as a user makes it, for timing the
// process from outside (hyperfine) beside other converters:
//
//   moltra_convert_bench genepop FILE OUT-FOLDER PROGRAMS
//       a GENEPOP file read through the conversion form, then the programs
//       (a comma-separated list of captions, such as "STRUCTURE,FSTAT")
//       written into OUT-FOLDER;
//   moltra_convert_bench pedigree FILE OUT-FOLDER PROGRAMS
//       the same for a PEDIGREE genotype file ("0" missing, the population
//       name offered);
//   moltra_convert_bench raw FILE LOCI OUT-FOLDER PROGRAMS [MISSING]
//       a tab-delimited table (population, individual, then two allele
//       columns per locus, "0" missing unless MISSING names another symbol,
//       one heading row) imported through the raw-data form, then the
//       programs written.
//
// Every dialog gets the answer a user in a hurry gives: all populations,
// the names offered, Yes. A message with only an OK button is printed to
// stderr, so a refusal shows; the exit status is 1 when nothing was written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/conversion/conversion_form.h"
#include "app/conversion/population_names_dialog.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "app/start_form.h"
#include "bench_support.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "session/session.h"

namespace {

namespace fs = std::filesystem;
using moltra::ui::MsgAnswer;

class HurriedHost : public moltra::bench::QuietHost {
public:
    MsgAnswer msgBox(std::string_view text, moltra::ui::MsgButtons buttons, moltra::ui::MsgIcon,
                     std::string_view title) override {
        if (buttons == moltra::ui::MsgButtons::OK)
            std::fprintf(stderr, "message \"%.*s\": %.*s\n", static_cast<int>(title.size()), title.data(),
                         static_cast<int>(text.size()), text.data());
        return buttons == moltra::ui::MsgButtons::YesNo || buttons == moltra::ui::MsgButtons::YesNoCancel
                   ? MsgAnswer::Yes
                   : MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view title, std::string_view def) override {
        if (title == "Other Missing Data Symbol") return otherMissing;
        return std::string(def);
    }
    // The symbol typed after choosing "Other" for missing data.
    std::string otherMissing;
    void runModal(moltra::ui::Form& form) override {
        if (auto* d = dynamic_cast<moltra::dataset::SelectionDialog*>(&form)) {
            d->cmdParentAddAll.click();
            d->cmdSelCohort.click();
        }
        if (auto* d = dynamic_cast<moltra::conversion::PopulationNamesDialog*>(&form)) d->cmdAccept.click();
        form.hide();
    }
};

std::set<std::string> captions(const std::string& list) {
    std::set<std::string> out;
    for (std::size_t start = 0, comma; start <= list.size(); start = comma + 1) {
        comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) out.insert(list.substr(start, comma - start));
    }
    return out;
}

void convertFile(moltra::Session& session, const std::string& format, const fs::path& file, const fs::path& out,
                 const std::set<std::string>& programs) {
    using namespace moltra;
    session.form<StartForm>().Command2.click();
    auto& form = session.form<ConversionForm>();
    const int source = form.cmbConvert.findItem(format);
    if (source < 0) throw std::runtime_error("no " + format + " source");
    form.cmbConvert.choose(source);
    form.Dir1.setPath(file.parent_path().string());
    const int item = form.File1.findItem(file.filename().string());
    if (item < 0) throw std::runtime_error("the file list does not show " + file.string());
    form.File1.setListIndex(item);
    form.txtFolder.setText(out.string());
    form.txtFilename.setText("bench");
    for (int i = 0; i < form.lstOutput.listCount(); ++i)
        form.lstOutput.setSelected(i, programs.contains(form.lstOutput.item(i)));
    form.cmdConvert.click();
}

void importRaw(moltra::Session& session, const fs::path& file, int loci, const fs::path& out,
               const std::set<std::string>& programs, bool otherMissing) {
    using namespace moltra;
    session.form<StartForm>().Command1.click();
    SpecForm& spec = session.form<SpecForm>();
    spec.cmbFileType.choose(static_cast<int>(FileType::Text));
    spec.cmbDelimit.choose(1);  // Tab
    bench::tickOptions(session, {{kLociNum, loci}, {kHeadingRow, 1}, {kFirstDataRow, 2}, {kPopCol, 1},
                                 {kIndCol, 2}, {kFirstAllele, 3}});
    spec.chkOpt[kMissing].setValue(1);
    if (otherMissing)
        spec.cmbMissingData.choose(spec.cmbMissingData.findItem("Other"));
    else
        spec.cmbMissingData.choose(0);  // "0"
    spec.Dir1.setPath(file.parent_path().string());
    const int item = spec.File1.findItem(file.filename().string());
    if (item < 0) throw std::runtime_error("the file list does not show " + file.string());
    spec.File1.setListIndex(item);
    spec.cmdImport.click();
    auto* output = session.loaded<OutputForm>();
    if (!output) throw std::runtime_error("the import did not reach the Output Selections form");
    output->txtFolder.setText(out.string());
    output->txtFilename.setText("bench");
    const ProgramTable& table = programTable();
    for (int i = 0; i < kProgramCount; ++i)
        if (programs.contains(table[static_cast<std::size_t>(i)].caption)) output->chkProgram[i].setValue(1);
    output->cmdProceed.click();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!(((mode == "genepop" || mode == "pedigree") && argc == 5) || (mode == "raw" && (argc == 6 || argc == 7)))) {
        std::fprintf(stderr,
                     "usage: %s genepop FILE OUT-FOLDER PROGRAMS\n"
                     "       %s pedigree FILE OUT-FOLDER PROGRAMS\n"
                     "       %s raw FILE LOCI OUT-FOLDER PROGRAMS [MISSING]\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    const fs::path file = fs::absolute(argv[2]);
    const bool otherMissing = mode == "raw" && argc == 7 && std::string_view(argv[6]) != "0";
    const fs::path out = fs::absolute(argv[otherMissing || argc == 7 ? argc - 3 : argc - 2]);
    const std::set<std::string> programs = captions(argv[otherMissing || argc == 7 ? argc - 2 : argc - 1]);
    fs::create_directories(out);
    // Both roads record the folder browsed in the current directory.
    fs::current_path(out);
    HurriedHost host;
    if (otherMissing) host.otherMissing = argv[6];
    moltra::Session session(host);
    try {
        if (mode == "genepop")
            convertFile(session, "GENEPOP", file, out, programs);
        else if (mode == "pedigree")
            convertFile(session, "PEDIGREE", file, out, programs);
        else
            importRaw(session, file, std::atoi(argv[3]), out, programs, otherMissing);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().filename().string().starts_with("bench-")) return 0;
    std::fprintf(stderr, "nothing was written\n");
    return 1;
}
