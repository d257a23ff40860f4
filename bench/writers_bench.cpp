// Times every writer of the program table on a
// generated table of 10,000 individuals x 1,000 loci in 20 populations (pass
// other sizes as arguments: individuals loci populations [output folder
// [captions]], captions being a comma-separated list such as "TFPGA,GDA" to
// time only those writers).
//
// The writers run as a run runs them: the table is regrouped by population
// and its alleles listed once, then every writer is called in the index
// order of the program boxes, each answering its own dialogs through a host
// that plays a user who picks every population and cohort, splits WHICHRUN's
// populations into baseline and unknown halves, builds a two-group ARLEQUIN
// structure and asks SPAGEDI for three spatial groups. The generated table
// has no sex or known-parent column, so the writers that need one
// (PROBMAX3, FAMSPHERE, PEDIG, VCE, WOMBAT, MCMCglmm) refuse at once and
// time nothing.
//
// Without an output folder the files go to a temporary folder that is
// removed at the end; with one they stay there, to compare two builds'
// output byte for byte.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <unistd.h>

#include "app/output_form.h"
#include "app/program_table.h"
#include "app/session.h"
#include "bench_support.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/selection_dialog.h"

namespace {

namespace fs = std::filesystem;
using moltra::bench::Seconds;
using moltra::bench::timed;
using moltra::ui::MsgAnswer;

// A user who answers every question of these writers without a screen.
class BenchHost : public moltra::bench::QuietHost {
public:
    MsgAnswer msgBox(std::string_view text, moltra::ui::MsgButtons buttons, moltra::ui::MsgIcon,
                     std::string_view title) override {
        // A refusal would leave a writer untimed: say so.
        if (buttons == moltra::ui::MsgButtons::OK)
            std::fprintf(stderr, "message \"%.*s\": %.*s\n", static_cast<int>(title.size()), title.data(),
                         static_cast<int>(text.size()), text.data());
        return buttons == moltra::ui::MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view title, std::string_view def) override {
        if (title == "SPAGEDI Spatial Groups") return std::string("3");
        return std::string(def);
    }
    void runModal(moltra::ui::Form& form) override {
        if (auto* dialog = dynamic_cast<moltra::dataset::SelectionDialog*>(&form)) choose(*dialog);
        form.hide();
    }

private:
    static void choose(moltra::dataset::SelectionDialog& d) {
        const std::string caption = d.caption();
        if (caption == "Population Identification for WHICHRUN" || caption == "Population Identification for MLNE") {
            // The first half of the populations as baseline, the rest unknown.
            for (int i = d.lstCohorts.listCount() / 2; i > 0; --i) d.cmdParentAdd.click();
            d.cmdOffspringAddAll.click();
        } else if (caption == "Select 2 Populations For IM" || caption == "Select 1 Population For MSVAR") {
            // IM takes exactly two populations, MSVAR exactly one.
            for (int i = caption == "Select 2 Populations For IM" ? 2 : 1; i > 0; --i) d.cmdParentAdd.click();
        } else if (caption == "Cohort identification for COLONY V2") {
            // The first half of the cohorts hold candidate parents, the rest offspring.
            for (int i = d.lstCohorts.listCount() / 2; i > 0; --i) d.cmdParentAdd.click();
            d.cmdOffspringAddAll.click();
        } else if (caption == "Group Structure for ARLEQUIN") {
            // Every population starts in "Group 1": move a third into "Group 2".
            for (int i = d.lstParents.listCount() / 3; i > 0; --i) {
                d.lstParents.setSelected(0, true);
                d.cmdParentRem.click();
            }
        } else {
            d.cmdParentAddAll.click();
        }
        d.cmdSelCohort.click();
    }
};

// Heading row 1; data rows: population (interleaved, so that the run's
// regrouping has work to do), identifier, cohort year (10), two spatial
// coordinates, then two allele columns per locus, about one allele in
// twenty-five missing ("0").
void generate(moltra::Session& session, int individuals, int loci, int populations) {
    constexpr int kAlleleColumn = 6;
    std::mt19937 random(2012);
    auto& table = session.table;
    table.reset(individuals + 1, kAlleleColumn - 1 + 2 * loci);
    moltra::bench::headGenotypes(table, kAlleleColumn, loci);
    table.setText(1, 1, "Population");
    table.setText(1, 2, "Individual");
    table.setText(1, 3, "Cohort");
    table.setText(1, 4, "X");
    table.setText(1, 5, "Y");
    for (int i = 0; i < individuals; ++i) {
        const int r = i + 2;
        table.setText(r, 1, "Population " + std::to_string(random() % populations + 1));
        table.setText(r, 2, "Ind" + std::to_string(i + 1));
        table.setText(r, 3, std::to_string(2000 + random() % 10));
        table.setText(r, 4, std::to_string(random() % 1000) + "." + std::to_string(random() % 100));
        table.setText(r, 5, std::to_string(random() % 1000) + "." + std::to_string(random() % 100));
        moltra::bench::fillGenotypeRow(table, r, kAlleleColumn, loci, random);
    }
    using namespace moltra;
    bench::tickOptions(session, {{kLociNum, loci}, {kHeadingRow, 1}, {kFirstDataRow, 2}, {kPopCol, 1},
                                 {kIndCol, 2}, {kCohortCol, 3},
                                 {kSampleCol, 3}, {kStrataCol, 1}, {kSpatial1Col, 4}, {kSpatial2Col, 5},
                                 {kFirstAllele, kAlleleColumn}});
}

// The writers timed: every program of the Output Selections form.
const std::set<std::string_view> kWriters = {
    "MARK", "M-SURGE",
    "GIMLET",
    "PARENTE",
    "STRUCTURE", "FDIST2", "CONE", "TM3", "BAPS4", "BAYESASS", "IMMANC", "NEWHYBRIDS", "COLONISE",
    "FAMOZ",
    "FAMSPHERE",
    "PROBMAX3",
    "PEDAPP",
    "GERUD2",
    "MIGRATE", "MLNE", "TMVP", "SALMONNB", "TEMPOFS", "BATWING", "IM/IMa", "LAMARC", "MSVAR",
    "GENEPOP", "GENECLASS2", "BOTTLENECK", "MICROCHECKER", "WHICHRUN", "LDNE",    "ONESAMP", "NEESTIMATOR", "FSTAT",
    "GENETIX", "IDENTIX",    "ARLEQUIN",   "PHYLIP",       "MSA",      "SPAGEDI", "MICROSAT", "TFPGA",      "GDA",
    "COLONY v1.2", "COLONY v2.0",
    "PRT", "KINALYZER", "KINGROUP", "PEDIGREE", "PARENTAGE",
    "WHICHLOCI", "ML-RELATE", "GONE",
    "PAPA", "PASOS", "CERVUS", "WHICHPARENTS", "NEWPAT",
    "IBD",
    "PEDIG", "VCE", "WOMBAT", "MCMCglmm",
};

// The files of the folder with their times of last writing.
std::map<fs::path, fs::file_time_type> folderFiles(const fs::path& folder) {
    std::map<fs::path, fs::file_time_type> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.emplace(entry.path(), entry.last_write_time());
    return files;
}

// The bytes of the files that are new or rewritten since `before`: a kept
// folder may already hold the files of an earlier run, which a writer
// replaces rather than adds to.
std::uintmax_t bytesWritten(const std::map<fs::path, fs::file_time_type>& before,
                            const std::map<fs::path, fs::file_time_type>& after) {
    std::uintmax_t bytes = 0;
    for (const auto& [path, time] : after) {
        auto it = before.find(path);
        if (it == before.end() || it->second != time) bytes += fs::file_size(path);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const int individuals = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const int loci = argc > 2 ? std::atoi(argv[2]) : 1'000;
    const int populations = argc > 3 ? std::atoi(argv[3]) : 20;
    const bool keep = argc > 4;
    std::set<std::string> only;
    if (argc > 5) {
        std::string list = argv[5];
        for (std::size_t start = 0, comma; start <= list.size(); start = comma + 1) {
            comma = list.find(',', start);
            if (comma == std::string::npos) comma = list.size();
            if (comma > start) only.insert(list.substr(start, comma - start));
        }
    }
    const fs::path folder =
        keep ? fs::path(argv[4]) : fs::temp_directory_path() / ("moltra-writers-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);

    BenchHost host;
    moltra::Session session(host);
    std::printf("%-14s %8.3f s\n", "generate",
                timed([&] { generate(session, individuals, loci, populations); }).wall);
    std::printf("%d individuals x %d loci, %d populations -> %s\n", individuals, loci, populations,
                folder.string().c_str());
    auto& output = session.form<moltra::OutputForm>();
    output.txtFolder.setText(folder.string());
    output.txtFilename.setText("bench");

    // What the run does before its first writer (more than 96 loci: no
    // repeat-motif dialog).
    std::printf("%-14s %8.3f s\n", "prepare", timed([&] {
                    moltra::dataset::popSort(session);
                    moltra::dataset::beginRun(session);
                    moltra::dataset::alleleOrder(session);
                }).wall);
    session.run.parOffMode = 3;  // the parent/offspring dialog's default answer

    std::printf("%-14s %10s %10s %10s\n", "writer", "wall", "cpu", "written");
    Seconds total;
    auto before = folderFiles(folder);
    const moltra::ProgramTable& programs = moltra::programTable();
    for (int i = 0; i < moltra::kProgramCount; ++i) {
        const moltra::ProgramEntry& entry = programs[static_cast<std::size_t>(i)];
        if (!entry.writer || !kWriters.contains(entry.caption)) continue;
        if (!only.empty() && !only.contains(entry.caption)) continue;
        const Seconds seconds = timed([&] { entry.writer(session); });
        total.wall += seconds.wall;
        total.cpu += seconds.cpu;
        auto after = folderFiles(folder);
        std::printf("%-14s %8.3f s %8.3f s %7.1f MB\n", entry.caption, seconds.wall, seconds.cpu,
                    static_cast<double>(bytesWritten(before, after)) / 1e6);
        std::fflush(stdout);
        before = std::move(after);
    }
    std::printf("%-14s %8.3f s %8.3f s\n", "total", total.wall, total.cpu);

    if (!keep) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return 0;
}
