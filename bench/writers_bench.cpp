// Times every writer of the program table on a
// generated table of 10,000 individuals x 1,000 loci in 20 populations (pass
// other sizes as arguments: individuals loci populations [output folder
// [captions [alleles]]], captions being a comma-separated list such as
// "TFPGA,GDA" to time only those writers, or empty for all of them; an
// empty output folder is a temporary one).
//
// The alleles are even sizes from 102 to 148 unless the last argument is
// "distinct": each allele is then drawn from 2 x individuals sizes of its
// locus, so a locus lists about 1.2 alleles per individual (one locus of
// 200,000 individuals lists some 250,000), as loci of unbinned fragment
// sizes or sequence haplotypes numbered in turn can. Times that grow faster
// than the table show there.
//
// The writers run as a run runs them: the table is regrouped by population
// and its alleles listed once, then every writer is called in the index
// order of the program boxes, each answering its own dialogs through a host
// that plays a user who picks every population and cohort, splits WHICHRUN's
// populations into baseline and unknown halves and the cohorts of COLONY
// v2.0, PROBMAX3 and FAMSPHERE into parent and offspring halves, builds a
// two-group ARLEQUIN structure, asks SPAGEDI for three spatial groups, calls
// sex code "M" male and "F" female, and gives VCE, WOMBAT and MCMCglmm two
// model effects (the X coordinate as the trait of a univariate analysis, the
// cohort as a fixed effect). The generated table has a sex column and known-father and
// known-mother columns, so every writer writes its files;
// a message box with only an OK button is printed to stderr, so that a
// writer that refuses (and times nothing) shows.
//
// Without an output folder the files go to a temporary folder and each
// writer's files are removed once measured, so that a panel of 100,000
// loci needs the disk of one writer's files at a time; with one they stay
// there, to compare two builds' output byte for byte.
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
#include <vector>
#include <unistd.h>

#include "app/output_form.h"
#include "bench_support.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "session/session.h"
#include "writers/common/covariate_dialog.h"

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
        // A refusal would leave a writer untimed: say so. A writer that
        // warns once per family (GERUD2) says the first and counts the rest:
        // messages that differ only in their digits are alike.
        std::string key(title);
        key += '\t';
        for (char c : text)
            if (c < '0' || c > '9') key += c;
        if (buttons == moltra::ui::MsgButtons::OK && repeats_[key]++ == 0)
            std::fprintf(stderr, "message \"%.*s\": %.*s\n", static_cast<int>(title.size()), title.data(),
                         static_cast<int>(text.size()), text.data());
        return buttons == moltra::ui::MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::OK;
    }
    std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                        std::string_view def) override {
        if (title == "SPAGEDI Spatial Groups") return std::string("3");
        // VCE, WOMBAT and MCMCglmm: a trait and one fixed effect.
        if (prompt == "Please enter the number of model effects you wish to include.") return std::string("2");
        return std::string(def);
    }
    void runModal(moltra::ui::Form& form) override {
        if (auto* dialog = dynamic_cast<moltra::dataset::SelectionDialog*>(&form)) choose(*dialog);
        if (auto* dialog = dynamic_cast<moltra::common::CovariateDialog*>(&form)) accept(*dialog);
        form.hide();
    }

    // After each writer: how many messages of a title went unsaid.
    void sayRepeats() {
        for (const auto& [key, count] : repeats_)
            if (count > 1)
                std::fprintf(stderr, "message \"%s\": %d more like it\n", key.substr(0, key.find('\t')).c_str(),
                             count - 1);
        repeats_.clear();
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
        } else if (caption == "Cohort identification for COLONY V2" || caption == "Cohort Identification for PROBMAX" ||
                   caption == "Cohort Identification for FAMSPHERE") {
            // The first half of the cohorts hold candidate parents, the rest
            // offspring (PROBMAX3 and FAMSPHERE would otherwise write an
            // empty progeny file, and PROBMAX3 a cross of every male with
            // every female of the whole table).
            for (int i = d.lstCohorts.listCount() / 2; i > 0; --i) d.cmdParentAdd.click();
            d.cmdOffspringAddAll.click();
        } else if (caption.starts_with("Sex Identification for ")) {
            // "M" male, "F" (all that is left) female.
            for (int i = 0; i < d.lstCohorts.listCount(); ++i)
                d.lstCohorts.setSelected(i, d.lstCohorts.item(i) == "M");
            d.cmdParentAdd.click();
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

    // The model effects of VCE, WOMBAT and MCMCglmm: the X coordinate as the
    // one trait of a univariate analysis and the cohort as a fixed effect.
    // Other uses (MARK, M-SURGE) keep the rows the dialog offers.
    static void accept(moltra::common::CovariateDialog& d) {
        using namespace moltra::common;
        if (d.caption() == "Model Effects") {
            const struct {
                int column, effect;
            } rows[] = {{4, kTrait}, {3, kFix}};
            for (int k = 0; k < 2; ++k) {
                d.txtCol[k].setText(std::to_string(rows[k].column));
                d.txtName[k].setText(d.getHeading(rows[k].column, k));
                d.cmbEffect[k].setListIndex(rows[k].effect);
            }
            d.cmbAnalysis.setListIndex(kUnivariate);
        }
        d.cmdAccept.click();
    }

    std::map<std::string, int> repeats_;
};

// Heading row 1; data rows: population (interleaved, so that the run's
// regrouping has work to do), identifier, cohort year (10), two spatial
// coordinates, sex ("M" or "F"), the identifiers of a known father and
// mother, then two allele columns per locus, about one allele in
// twenty-five missing ("0").
//
// The parents are earlier individuals of an earlier cohort, picked from
// running lists of the males and females of each cohort (one draw each, so
// the table stays linear to build); individuals of the first cohort, one in
// ten of the others and those whose drawn cohort has no male or no female
// yet are founders with empty parent cells. Sex and parents come from a
// random stream of their own, so that every other cell is what it was
// before these columns existed.
// "distinct": each allele drawn from 2 x individuals sizes, 1000 up, about
// one in twenty-five missing ("0") as in the common shape.
void fillDistinctRow(moltra::RawTable& table, int row, int firstAllele, int loci, int individuals,
                     std::mt19937& random) {
    const auto sizes = static_cast<unsigned>(2 * individuals);
    for (int c = firstAllele; c < firstAllele + 2 * loci; ++c)
        table.setText(row, c, random() % 25 == 0 ? "0" : std::to_string(1000 + random() % sizes));
}

void generate(moltra::Session& session, int individuals, int loci, int populations, bool distinct) {
    constexpr int kFirstCohort = 2000, kCohorts = 10;
    constexpr int kSexColumn = 6, kFatherColumn = 7, kMotherColumn = 8, kAlleleColumn = 9;
    std::mt19937 random(2012);
    std::mt19937 pedigree(1966);
    std::vector<std::vector<int>> males(kCohorts), females(kCohorts);
    auto& table = session.table;
    table.reset(individuals + 1, kAlleleColumn - 1 + 2 * loci);
    moltra::bench::headGenotypes(table, kAlleleColumn, loci);
    table.setText(1, 1, "Population");
    table.setText(1, 2, "Individual");
    table.setText(1, 3, "Cohort");
    table.setText(1, 4, "X");
    table.setText(1, 5, "Y");
    table.setText(1, kSexColumn, "Sex");
    table.setText(1, kFatherColumn, "Father");
    table.setText(1, kMotherColumn, "Mother");
    auto id = [](int i) { return "Ind" + std::to_string(i + 1); };
    for (int i = 0; i < individuals; ++i) {
        const int r = i + 2;
        table.setText(r, 1, "Population " + std::to_string(random() % populations + 1));
        table.setText(r, 2, id(i));
        const int cohort = static_cast<int>(random() % kCohorts);
        table.setText(r, 3, std::to_string(kFirstCohort + cohort));
        table.setText(r, 4, std::to_string(random() % 1000) + "." + std::to_string(random() % 100));
        table.setText(r, 5, std::to_string(random() % 1000) + "." + std::to_string(random() % 100));
        const bool male = pedigree() % 2 == 0;
        table.setText(r, kSexColumn, male ? "M" : "F");
        if (cohort > 0 && pedigree() % 10 != 0) {
            const std::size_t parents = pedigree() % static_cast<unsigned>(cohort);
            const auto& fathers = males[parents];
            const auto& mothers = females[parents];
            if (!fathers.empty() && !mothers.empty()) {
                table.setText(r, kFatherColumn, id(fathers[pedigree() % fathers.size()]));
                table.setText(r, kMotherColumn, id(mothers[pedigree() % mothers.size()]));
            }
        }
        (male ? males : females)[static_cast<std::size_t>(cohort)].push_back(i);
        if (distinct)
            fillDistinctRow(table, r, kAlleleColumn, loci, individuals, random);
        else
            moltra::bench::fillGenotypeRow(table, r, kAlleleColumn, loci, random);
    }
    using namespace moltra;
    bench::tickOptions(session, {{kLociNum, loci}, {kHeadingRow, 1}, {kFirstDataRow, 2}, {kPopCol, 1},
                                 {kIndCol, 2}, {kCohortCol, 3},
                                 {kSampleCol, 3}, {kStrataCol, 1}, {kSpatial1Col, 4}, {kSpatial2Col, 5},
                                 {kSexCol, kSexColumn}, {kParent1Col, kFatherColumn}, {kParent2Col, kMotherColumn},
                                 {kFirstAllele, kAlleleColumn}});
}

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
    const bool keep = argc > 4 && argv[4][0] != '\0';
    std::set<std::string> only;
    if (argc > 5) {
        std::string list = argv[5];
        for (std::size_t start = 0, comma; start <= list.size(); start = comma + 1) {
            comma = list.find(',', start);
            if (comma == std::string::npos) comma = list.size();
            if (comma > start) only.insert(list.substr(start, comma - start));
        }
    }
    const bool distinct = argc > 6 && std::string_view(argv[6]) == "distinct";
    const fs::path folder =
        keep ? fs::path(argv[4]) : fs::temp_directory_path() / ("moltra-writers-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);

    BenchHost host;
    moltra::Session session(host);
    std::printf("%-14s %8.3f s\n", "generate",
                timed([&] { generate(session, individuals, loci, populations, distinct); }).wall);
    std::printf("%d individuals x %d loci, %d populations%s -> %s\n", individuals, loci, populations,
                distinct ? ", distinct alleles" : "", folder.string().c_str());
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
    session.run.parentOffspring = moltra::ParentOffspring::Both;  // the dialog's default answer

    std::printf("%-14s %10s %10s %10s\n", "writer", "wall", "cpu", "written");
    Seconds total;
    auto before = folderFiles(folder);
    for (const moltra::ProgramEntry& entry : moltra::programTable()) {
        if (!only.empty() && !only.contains(entry.caption)) continue;
        // As the run does: the writer's files replace the earlier ones once
        // it has finished them all.
        bool left = false;
        const Seconds seconds = timed([&] {
            moltra::OutputTurn turn;
            try {
                entry.writer(session);
            } catch (const moltra::TurnLeft&) {
                left = true;
                return;
            } catch (const moltra::RunFailure& failure) {
                // A run would stop here with "Run Failure": say why, and
                // time the writers after it all the same.
                std::fprintf(stderr, "%s: Run Failure: %s\n", entry.caption, failure.what());
                return;
            }
            turn.commit();
        });
        if (left) std::fprintf(stderr, "%s: the writer was left and wrote nothing\n", entry.caption);
        host.sayRepeats();
        total.wall += seconds.wall;
        total.cpu += seconds.cpu;
        auto after = folderFiles(folder);
        std::printf("%-14s %8.3f s %8.3f s %7.1f MB\n", entry.caption, seconds.wall, seconds.cpu,
                    static_cast<double>(bytesWritten(before, after)) / 1e6);
        std::fflush(stdout);
        if (!keep) {
            for (const auto& [path, time] : after)
                if (!before.contains(path)) fs::remove(path);
            after = folderFiles(folder);
        }
        before = std::move(after);
    }
    std::printf("%-14s %8.3f s %8.3f s\n", "total", total.wall, total.cpu);

    if (!keep) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return 0;
}
