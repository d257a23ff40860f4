// Every sibship, parentage and pedigree writer over one large table whose
// cohorts are birth dates (YYYYMMDD, beyond what single precision tells
// apart), with two sexes and known parents, every cohort chosen: no file
// that lists individuals may drop, merge or repeat one.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/dataset_fixture.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "session/session.h"
#include "support/answering_host.h"
#include "writers/common/covariate_dialog.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

constexpr int kIndividuals = 20'000;
constexpr int kLoci = 3;
constexpr int kAlleleColumn = 8;

// A user who picks every population and every cohort (the cohort splits of
// COLONY v2.0, PROBMAX3 and FAMSPHERE: the earlier half as parents, the rest
// as offspring), calls "M" male and "F" female, answers Yes and OK, and
// gives the model writers one trait and the cohort as a fixed effect.
class CensusHost : public AnsweringHost {
public:
    CensusHost() {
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
        const std::string caption = d.caption();
        if (caption == "Cohort identification for COLONY V2" || caption == "Cohort Identification for PROBMAX" ||
            caption == "Cohort Identification for FAMSPHERE") {
            const int half = d.lstCohorts.listCount() / 2;
            for (int i = 0; i < d.lstCohorts.listCount(); ++i) d.lstCohorts.setSelected(i, i < half);
            d.cmdParentAdd.click();
            d.cmdOffspringAddAll.click();
        } else if (caption.starts_with("Sex Identification for ")) {
            for (int i = 0; i < d.lstCohorts.listCount(); ++i) d.lstCohorts.setSelected(i, d.lstCohorts.item(i) == "M");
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
            const int columns[] = {4, 3}, effects[] = {kTrait, kFix};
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

// "I" and five digits: a token no other field of these files takes.
std::string idOf(int i) {
    std::string digits = std::to_string(i + 1);
    return "I" + std::string(5 - digits.size(), '0') + digits;
}

// Heading row 1; population, identifier, birth date, a trait, sex,
// father, mother, then the loci. Parents are individuals of an earlier
// year; the first year's individuals are founders.
void generate(Session& session) {
    std::mt19937 random(14);
    RawTable& table = session.table;
    table.reset(kIndividuals + 1, kAlleleColumn - 1 + 2 * kLoci);
    table.setMissingCode("0");
    const char* heads[] = {"Pop", "Id", "Born", "Weight", "Sex", "Father", "Mother"};
    for (int c = 1; c < kAlleleColumn; ++c) table.setText(1, c, heads[c - 1]);
    for (int c = kAlleleColumn; c < kAlleleColumn + 2 * kLoci; ++c)
        table.setText(1, c, "L" + std::to_string((c - kAlleleColumn) / 2 + 1));
    std::vector<std::vector<int>> males(10), females(10);
    for (int i = 0; i < kIndividuals; ++i) {
        const int r = i + 2;
        const int year = i * 10 / kIndividuals;  // years in table order, so parents come first
        table.setText(r, 1, "P" + std::to_string(random() % 3 + 1));
        table.setText(r, 2, idOf(i));
        table.setText(r, 3, std::to_string((2000 + year) * 10000 + 100 * (random() % 12 + 1) + random() % 28 + 1));
        table.setText(r, 4, std::to_string(random() % 90 + 10));
        const bool male = random() % 2 == 0;
        table.setText(r, 5, male ? "M" : "F");
        if (year > 0) {
            const auto& fathers = males[static_cast<std::size_t>(year - 1)];
            const auto& mothers = females[static_cast<std::size_t>(year - 1)];
            table.setText(r, 6, idOf(fathers[random() % fathers.size()]));
            table.setText(r, 7, idOf(mothers[random() % mothers.size()]));
        }
        (male ? males : females)[static_cast<std::size_t>(year)].push_back(i);
        for (int c = kAlleleColumn; c < kAlleleColumn + 2 * kLoci; ++c)
            table.setText(r, c, std::to_string(100 + 2 * (random() % 12)));
    }
    tickOptions(session, {{kLociNum, kLoci}, {kHeadingRow, 1}, {kFirstDataRow, 2}, {kPopCol, 1}, {kIndCol, 2},
                          {kCohortCol, 3}, {kSexCol, 5}, {kParent1Col, 6}, {kParent2Col, 7},
                          {kFirstAllele, kAlleleColumn}});
}

// The identifier a field starts with ("I00012", also with a sex letter
// behind it), or nothing.
std::string identifierIn(const std::string& f) {
    if (f.size() < 6 || f[0] != 'I') return std::string();
    for (int k = 1; k < 6; ++k)
        if (f[static_cast<std::size_t>(k)] < '0' || f[static_cast<std::size_t>(k)] > '9') return std::string();
    if (f.size() > 6 && f[6] >= '0' && f[6] <= '9') return std::string();
    return f.substr(0, 6);
}

// The individual a line lists: its first field, or its second after a
// number (the ID tables), when that is an identifier ("I00012", also with a
// sex letter behind it); empty for any other line.
std::string listedIn(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '\t' || c == ' ' || c == ',' || c == '"' || c == '\r') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
            if (fields.size() == 2) break;
        } else {
            field += c;
        }
    }
    if (!field.empty() && fields.size() < 2) fields.push_back(field);
    if (fields.empty()) return {};
    if (auto id = identifierIn(fields[0]); !id.empty()) return id;
    const bool number = !fields[0].empty() && fields[0].find_first_not_of("0123456789") == std::string::npos;
    return number && fields.size() > 1 ? identifierIn(fields[1]) : std::string();
}

// The individual of a PROBMAX3 record: its last field, after the genotype.
std::string listedLast(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\t' || line.back() == ' ')) line.pop_back();
    const std::size_t tab = line.find_last_of("\t ");
    return tab == std::string::npos ? std::string() : identifierIn(line.substr(tab + 1));
}

TEST(WritersCensus, EveryIndividualOnceInEveryFileThatListsThem) {
    CensusHost host;
    Session session(host);
    generate(session);
    dataset::popSort(session);
    dataset::beginRun(session);
    dataset::alleleOrder(session);
    session.run.parentOffspring = ParentOffspring::Both;

    // PROBMAX3's cross file pairs every candidate father with every candidate
    // mother (some hundred megabytes for this table) and lists no individual.
    const std::set<std::string_view> writers = {
        "PRT",     "KINALYZER", "KINGROUP", "PEDIGREE", "PARENTAGE",    "COLONY v1.2", "COLONY v2.0",
        "PAPA",    "PASOS",     "CERVUS",   "NEWPAT",   "WHICHPARENTS", "FAMSPHERE",   "FAMOZ",
        "PARENTE", "GIMLET",    "GERUD2",   "PEDAPP",   "VCE",          "WOMBAT",      "MCMCglmm",
        "PEDIG",   "IBD",       "MARK",     "M-SURGE",  "PROBMAX3"};
    // Files that list an individual once more by design: COLONY v2.0's
    // one-file layout repeats offspring in its known-relation sections.
    auto listsOnce = [](const std::string& name) { return !name.ends_with("NON-WINDOWS PLATFORM.txt"); };
    const fs::path root = fs::temp_directory_path() / ("moltra-census-" + std::to_string(::getpid()));
    std::set<std::string> checked;
    int run = 0;
    for (const ProgramEntry& entry : programTable()) {
        if (!entry.writer || !writers.contains(entry.caption)) continue;
        const fs::path folder = root / std::to_string(++run);
        fs::create_directories(folder);
        session.form<OutputForm>().txtFolder.setText(folder.string());
        session.form<OutputForm>().txtFilename.setText("census");
        try {
            entry.writer(session);
        } catch (const std::exception& e) {
            ADD_FAILURE() << entry.caption << " stopped: " << e.what();
            continue;
        }
        // Per writer: each listing file names an individual at most once,
        // and together they name every individual.
        std::set<std::string> seen;
        for (const auto& file : fs::directory_iterator(folder)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::map<std::string, int> times;
            const bool last = std::string_view(entry.caption) == "PROBMAX3";
            for (std::string line; std::getline(in, line);)
                if (std::string id = last ? listedLast(line) : listedIn(line); !id.empty()) ++times[id];
            if (times.empty() || !listsOnce(file.path().filename().string())) continue;
            checked.insert(file.path().filename().string());
            for (const auto& [id, n] : times) {
                EXPECT_EQ(n, 1) << entry.caption << ": " << id << " in " << file.path().filename();
                if (n != 1) break;
            }
            for (const auto& [id, n] : times) seen.insert(id);
        }
        if (std::string_view(entry.caption) == "PROBMAX3") {
            EXPECT_FALSE(seen.empty()) << "PROBMAX3 lists nobody";
        }
        // GERUD2 writes families only: an individual with no known parent
        // that is nobody's parent is in none.
        if (seen.empty() || std::string_view(entry.caption) == "GERUD2") continue;
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kIndividuals)) << entry.caption;
    }
    fs::remove_all(root);
    EXPECT_FALSE(checked.empty());
}

}  // namespace
}  // namespace moltra::test
