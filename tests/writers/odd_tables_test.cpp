// Every writer of the program table over small odd tables: no data rows,
// missing or strange alleles, odd population and identifier cells, short
// rows, text and huge numbers in the cohort and spatial columns, one locus
// and more loci than the repeat-motif dialog has rows, null and empty
// parent cells, long, shared and non-ASCII identifiers. Each family of
// writers has the tables that suit its columns. Whatever the table, the
// writer either writes its files, refuses in a message of its own or stops
// the run with a RunFailure; it never crashes, never lets another exception
// out, and every file it leaves ends its lines in CR LF (the ONESAMP file,
// for a reader that takes CR and LF as two line ends, in LF alone).
//
// The GENEPOP-family, effective-size and multi-purpose writers run as a
// run with only their box ticked runs them, through a host that answers
// every question; their files of a run that ends well hold no NUL byte.
// Those that ask questions also run for a user who declines everything,
// and all eighteen run together, twice in one session. (Cells holding line
// breaks are left out: the writers copy names as they stand, so such a
// name breaks its line in every format.) Every other writer runs the same
// way over the sibship tables. The sibship and the structure and temporal
// writers run alone, prepared as the run button prepares them.
#include <unistd.h>

#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_creation.h"
#include "app/output_form.h"
#include "app/spec_form.h"
#include "core/raw_data_spec.h"
#include "core/run_failure.h"
#include "dataset/dataset_fixture.h"
#include "dataset/parent_offspring_dialog.h"
#include "dataset/repeat_motif_dialog.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "session/session.h"
#include "support/answering_host.h"
#include "writers/odd_tables.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- datasets

// A table with the options a user would tick for it. Columns of the
// standard table: 1 population, 2 identifier, 3 cohort, 4 and 5 spatial,
// alleles from 6; row 1 heads the columns. 0 leaves an option unticked.
struct Dataset {
    Rows rows;
    std::string missing = "0";
    int loci = 2;
    int firstRow = 2;
    int firstAllele = 6;
    int heading = 1;
    int pop = 1;
    int id = 2;
    int cohort = 3;
    int spatial1 = 4;
    int spatial2 = 5;
    int sex = 0;
    int parent1 = 0;
    int parent2 = 0;
};

// `individuals` rows in `populations` populations (interleaved), each with
// an identifier, a cohort year, two coordinates and even allele sizes.
Dataset standard(int individuals, int loci, int populations = 2) {
    Dataset d;
    d.loci = loci;
    std::vector<std::string> head = {"Population", "Individual", "Cohort", "X", "Y"};
    for (int L = 1; L <= loci; ++L) {
        head.push_back("Loc " + std::to_string(L));
        head.push_back("Loc " + std::to_string(L));
    }
    d.rows.push_back(head);
    for (int i = 0; i < individuals; ++i) {
        std::vector<std::string> row = {"Pop " + std::to_string(i % populations + 1), "Ind" + std::to_string(i + 1),
                                        std::to_string(2000 + i % 3), std::to_string(i) + ".5", "-2.25"};
        for (int L = 1; L <= loci; ++L)
            for (int w = 0; w < 2; ++w) row.push_back(std::to_string(100 + 2 * ((i * 7 + L * 3 + w * 5) % 10)));
        d.rows.push_back(row);
    }
    return d;
}

// The allele cells of data row `row` (1 = first data row), locus by locus.
void setAlleles(Dataset& d, int row, const std::vector<std::string>& alleles) {
    auto& cells = d.rows[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < alleles.size(); ++i) cells[static_cast<std::size_t>(d.firstAllele - 1) + i] = alleles[i];
}

void setColumn(Dataset& d, int col, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size() && i + 1 < d.rows.size(); ++i)
        d.rows[i + 1][static_cast<std::size_t>(col - 1)] = values[i];
}

struct OddTable {
    const char* name;
    std::function<Dataset()> build;
};

// The tables of the GENEPOP-family, effective-size and multi-purpose writers.
const std::vector<OddTable>& standardTables() {
    static const std::vector<OddTable> cases = {
        {"NoDataRows", [] { return standard(0, 2); }},
        {"EmptyTable",
         [] {
             Dataset d;
             d.heading = d.pop = d.id = d.cohort = d.spatial1 = d.spatial2 = 0;
             d.firstRow = 1;
             d.firstAllele = 1;
             return d;
         }},
        {"NoDataRowsNoOptions",
         [] {
             Dataset d = standard(0, 2);
             d.heading = d.pop = d.id = d.cohort = d.spatial1 = d.spatial2 = 0;
             return d;
         }},
        {"OneDataRow", [] { return standard(1, 2); }},
        {"OneDataRowNoOptions",
         [] {
             // No heading row: the only row is the data row.
             Dataset d = standard(1, 2);
             d.rows.erase(d.rows.begin());
             d.firstRow = 1;
             d.heading = d.pop = d.id = d.cohort = d.spatial1 = d.spatial2 = 0;
             return d;
         }},
        {"EveryAlleleMissing",
         [] {
             Dataset d = standard(4, 2);
             for (int r = 1; r <= 4; ++r) setAlleles(d, r, {"0", "0", "0", "0"});
             return d;
         }},
        {"EmptyCellsEmptyMissingCode",
         [] {
             Dataset d = standard(4, 2);
             d.missing = "";
             setAlleles(d, 1, {"", "152", kNothing, kNothing});
             setAlleles(d, 2, {"150", "", "", ""});
             return d;
         }},
        {"EmptyCellsZeroMissingCode",
         [] {
             Dataset d = standard(4, 2);
             setAlleles(d, 1, {"", "152", kNothing, kNothing});
             setAlleles(d, 2, {"150", "0", "", "0"});
             return d;
         }},
        {"NullAlleleCells",
         [] {
             Dataset d = standard(3, 2);
             setAlleles(d, 1, {kNull, "152", kNull, kNull});
             return d;
         }},
        {"NonNumericAlleles",
         [] {
             Dataset d = standard(4, 2);
             setAlleles(d, 1, {"A", "152a", "?", "104"});
             setAlleles(d, 3, {"?", "A", "152a", "152a"});
             return d;
         }},
        {"OneAndManyDigitAlleles",
         [] {
             Dataset d = standard(4, 2);
             setAlleles(d, 1, {"1", "7", "12345", "123456"});
             setAlleles(d, 2, {"9", "99999", "1234567890", "2"});
             return d;
         }},
        {"NegativeDecimalAndExponentAlleles",
         [] {
             Dataset d = standard(4, 2);
             setAlleles(d, 1, {"-3", "150.5", "1e3", "-150"});
             setAlleles(d, 2, {"150.4", "-0", "1E2", "0.5"});
             return d;
         }},
        {"HugeAlleles",
         [] {
             Dataset d = standard(3, 2);
             setAlleles(d, 1, {"1e40", "152", "99999999999", "104"});
             return d;
         }},
        {"SinglePopulation", [] { return standard(5, 3, 1); }},
        {"ThirtyPopulations", [] { return standard(60, 3, 30); }},
        {"PopulationCellEmpty",
         [] {
             Dataset d = standard(6, 2);
             setColumn(d, 1, {"", "Pop 1", kNothing, "Pop 2", "", "Pop 1"});
             return d;
         }},
        {"PopulationCellNull",
         [] {
             Dataset d = standard(5, 2);
             setColumn(d, 1, {kNull, "Pop 1", kNull, "Pop 2", "Pop 1"});
             return d;
         }},
        {"PopulationsDifferingOnlyInCase",
         [] {
             Dataset d = standard(6, 2);
             setColumn(d, 1, {"north", "North", "NORTH", "north", "North", "nORTH"});
             return d;
         }},
        {"BlankOnlyIdentifiers",
         [] {
             Dataset d = standard(4, 2);
             setColumn(d, 1, {" ", "   ", " ", "\t"});
             setColumn(d, 2, {" ", "  ", "", " "});
             return d;
         }},
        {"VeryLongIdentifiers",
         [] {
             Dataset d = standard(4, 2);
             const std::string longPop(300, 'P'), longId(300, 'i');
             setColumn(d, 1, {longPop, longPop + "2", longPop, "short"});
             setColumn(d, 2, {longId, longId + " x", std::string(299, 'i') + "\xc3\xa9", longId});
             d.rows[0][5] = std::string(300, 'L');
             return d;
         }},
        {"RowsShorterThanLociNeed",
         [] {
             Dataset d = standard(4, 3);
             d.rows[1].resize(7);   // half of locus 1
             d.rows[3].resize(2);   // no cohort, coordinates or alleles
             return d;
         }},
        {"TableNarrowerThanLociNeed",
         [] {
             // Three loci typed, two in the table.
             Dataset d = standard(4, 2);
             d.loci = 3;
             return d;
         }},
        {"CohortAndSpatialText",
         [] {
             Dataset d = standard(4, 2);
             setColumn(d, 3, {"spring", "2001", "autumn", "spring"});
             setColumn(d, 4, {"north", "1.5", "", "x"});
             setColumn(d, 5, {"", "east", "2", "y"});
             return d;
         }},
        {"CohortAndSpatialEmpty",
         [] {
             Dataset d = standard(4, 2);
             setColumn(d, 3, {"", kNothing, "2001", ""});
             setColumn(d, 4, {"", kNothing, "", ""});
             setColumn(d, 5, {kNull, "", "", kNothing});
             return d;
         }},
        {"CohortAndSpatialHuge",
         [] {
             Dataset d = standard(4, 2);
             setColumn(d, 3, {"1e40", "2001", "-1e40", "1e308"});
             setColumn(d, 4, {"1e40", "1e308", "-1e300", "1e-300"});
             setColumn(d, 5, {"1e40", "99999999999999999999", "-0", "4.94e-324"});
             return d;
         }},
        {"CohortHugeOnly",
         [] {
             Dataset d = standard(4, 2);
             setColumn(d, 3, {"3e38", "1e39", "2001", "1e40"});
             return d;
         }},
        {"OneLocus", [] { return standard(4, 1); }},
        {"OneLocusNoOptions",
         [] {
             Dataset d = standard(4, 1);
             d.heading = d.pop = d.id = d.cohort = d.spatial1 = d.spatial2 = 0;
             return d;
         }},
        {"HundredTwentyLoci", [] { return standard(5, 120, 3); }},
        {"HeadingRowWithEmptyNames",
         [] {
             Dataset d = standard(4, 2);
             for (auto& cell : d.rows[0]) cell = "";
             d.rows[0][7] = kNothing;
             return d;
         }},
        {"FirstDataRowBeyondTable",
         [] {
             Dataset d = standard(3, 2);
             d.firstRow = 9;
             return d;
         }},
        {"HeadingRowIsFirstDataRow",
         [] {
             Dataset d = standard(3, 2);
             d.firstRow = 1;
             return d;
         }},
        {"IdentifiersInPopulationColumn",
         [] {
             Dataset d = standard(4, 2);
             d.id = d.pop;
             return d;
         }},
        {"PopulationColumnIsAnAlleleColumn",
         [] {
             Dataset d = standard(5, 2);
             d.pop = d.firstAllele + 1;
             return d;
         }},
        {"OptionColumnsBeyondTable",
         [] {
             Dataset d = standard(3, 1);
             d.pop = 40;
             d.id = 41;
             d.cohort = 42;
             d.spatial1 = 43;
             return d;
         }},
        {"NinetySixLoci", [] { return standard(4, 96, 2); }},
        {"SecondSpatialColumnOnly",
         [] {
             Dataset d = standard(4, 2);
             d.spatial1 = 0;
             return d;
         }},
        {"CohortsWithoutPopulationsOrHeadings",
         [] {
             Dataset d = standard(5, 2);
             d.pop = d.heading = d.spatial1 = d.spatial2 = 0;
             return d;
         }},
        {"SpatialWithoutPopulationsOrIdentifiers",
         [] {
             Dataset d = standard(4, 2);
             d.pop = d.id = d.cohort = 0;
             d.spatial2 = 0;
             return d;
         }},
    };
    return cases;
}

// The heading row, then the rows.
Rows withHeading(const Rows& heading, Rows rows) {
    rows.insert(rows.begin(), heading.front());
    return rows;
}

// The sibship tables: population, identifier, cohort, sex, two known
// parents, alleles from 7.
const Rows kSibshipHeading = {{"Pop", "Id", "Born", "Sex", "Sire", "Dam", "L 1", "L 1", "L2", "L2"}};

Dataset sibship(Rows rows) {
    Dataset d;
    d.rows = std::move(rows);
    d.firstAllele = 7;
    d.spatial1 = d.spatial2 = 0;
    d.sex = 4;
    d.parent1 = 5;
    d.parent2 = 6;
    return d;
}

const std::vector<OddTable>& sibshipTables() {
    static const std::vector<OddTable> cases = {
        {"NoDataRows", [] { return sibship(kSibshipHeading); }},
        {"NullsBlanksAndLetters",
         [] {
             return sibship(withHeading(kSibshipHeading,
                                        {{kNull, kNull, kNull, kNull, kNull, kNull, "A", kNull, "152", "150"},
                                         {"B", "", "", "", "", "", "", "152", "0", "150"},
                                         {"A", "a 2", "1990", "M", "a 2", "", "152", "152", "7", "0"},
                                         {"", "a3", "2001", "F", "a 2", "a3", "150", "0", "B", "0"}}));
         }},
        {"ShortRows",
         [] {
             return sibship(withHeading(kSibshipHeading, {{"A", "a1", "1990", "M", "", "", "150", "152"},
                                                          {"B", "b1", "2000"},
                                                          {"B", "b2", "2000", "F"}}));
         }},
        {"LongSharedAndNonAsciiIdentifiers",
         [] {
             return sibship(withHeading(
                 kSibshipHeading,
                 {{"A", "\xC3\xA9t\xC3\xA9 number one of the long names", "1990", "M", "", "", "150", "152", "7", "7"},
                  {"A", "twin", "1990", "F", "", "", "150", "150", "9", "7"},
                  {"B", "twin", "2000", "M", "twin", "twin", "152", "152", "7", "9"},
                  {"B", "K\xF6ln", "2000", "F", "K\xF6ln", "twin", "0", "0", "0", "0"}}));
         }},
    };
    return cases;
}

// The structure and temporal tables: the standard columns.
const Rows kStructureHeading = {{"Pop", "Id", "Year", "X", "Y", "L 1", "L 1", "L2", "L2"}};

Dataset structure(Rows rows) {
    Dataset d;
    d.rows = std::move(rows);
    return d;
}

const std::vector<OddTable>& structureTables() {
    static const std::vector<OddTable> cases = {
        {"NoDataRows", [] { return structure(kStructureHeading); }},
        {"OneRowAllMissing",
         [] { return structure(withHeading(kStructureHeading, {{"A", "a", "2001", "1", "2", "0", "0", "0", "0"}})); }},
        {"NullsBlanksAndLetters",
         [] {
             return structure(withHeading(kStructureHeading, {{kNull, "", "", "1", "2", "A", kNull, "152", "150"},
                                                              {"B", kNull, "NULL", kNull, "", "", "152", "0", "150"},
                                                              {"A", "a 2", "abc", "x", "y", "152", "152", "7", "0"},
                                                              {"", "a3", "2001", "1", "2", "150", "0", "B", "0"}}));
         }},
        {"FractionsAndNumbers",
         [] {
             return structure(
                 withHeading(kStructureHeading, {{"A", "a1", "2001", "1.5", "2", "100.4", "99.6", "7", "7"},
                                                 {"B", "b1", "2002.0", "1", "2", "101", "100.4", "9", "0"},
                                                 {"A", "a2", "2002", "1", "2", "0", "0", "1e5", "9"},
                                                 {"C", "c1", "2003", "1", "2", "104", "100", "7", "9"}}));
         }},
        {"ShortRows",
         [] {
             return structure(withHeading(kStructureHeading, {{"A", "a1", "2001", "1", "2", "150", "152"},
                                                              {"B", "b1", "2002"},
                                                              {"B", "b2", "2003", "1", "2", "150", "150", "7", "7"}}));
         }},
    };
    return cases;
}

// The table and its options on the raw-data form, and the output folder.
void loadDataset(Session& session, const Dataset& d, const fs::path& folder) {
    loadTable(session, d.rows, d.missing);
    tickOptions(session, {{kLociNum, d.loci}, {kFirstDataRow, d.firstRow}, {kFirstAllele, d.firstAllele},
                          {kHeadingRow, d.heading}, {kPopCol, d.pop}, {kIndCol, d.id}, {kCohortCol, d.cohort},
                          {kSpatial1Col, d.spatial1}, {kSpatial2Col, d.spatial2}, {kSexCol, d.sex},
                          {kParent1Col, d.parent1}, {kParent2Col, d.parent2}});
    auto& output = session.form<OutputForm>();
    output.txtFolder.setText(folder.string());
    output.txtFilename.setText("odd");
}

// ---------------------------------------------------------------- the host

// Two users. One answers every question: every message box OK or Yes, the
// default in every input box (three SPAGEDI spatial groups), every
// population and cohort picked, WHICHRUN's populations split into baseline
// and unknown halves, ARLEQUIN's groups split in two, the repeat motifs
// accepted as inferred and "parents only" where asked. The other declines:
// No to every question, every input box cancelled, nothing picked, every
// repeat-motif box emptied; a chooser that turns down its empty answer is
// left by its close box.
enum class User { PicksAll, Declines };

void PrintTo(User user, std::ostream* os) { *os << (user == User::PicksAll ? "PicksAll" : "Declines"); }

void choose(dataset::SelectionDialog& d) {
    const std::string caption = d.caption();
    if (caption == "Population Identification for WHICHRUN") {
        for (int i = d.lstCohorts.listCount() / 2; i > 0; --i) d.cmdParentAdd.click();
        d.cmdOffspringAddAll.click();
    } else if (caption == "Group Structure for ARLEQUIN") {
        for (int i = d.lstParents.listCount() / 2; i > 0; --i) {
            d.lstParents.setSelected(0, true);
            d.cmdParentRem.click();
        }
    } else {
        d.cmdParentAddAll.click();
    }
}

// Thrown to end a writer that asks the same again and again; no
// std::exception, so that nothing on the way takes it for the writer's own.
struct AskedAgain {
    std::string what;
};

// A writer that shows the same dialog or input box over and over (it wants
// other picks or another answer than these users ever give) would never
// end: the sixth time in a row ends it, and the case fails.
class AskedAgainGuard {
public:
    // How often `what` came right before, in a row.
    int again(std::string_view what) {
        rounds_ = what == last_ ? rounds_ + 1 : 0;
        last_ = std::string(what);
        if (rounds_ >= 5) throw AskedAgain{last_};
        return rounds_;
    }

private:
    std::string last_;
    int rounds_ = 0;
};

class OddUser : public AnsweringHost {
public:
    explicit OddUser(User user) {
        const bool picks = user == User::PicksAll;
        question = picks ? ui::MsgAnswer::Yes : ui::MsgAnswer::No;
        input = [picks](std::string_view, std::string_view title, std::string_view def) -> std::optional<std::string> {
            if (!picks) return std::nullopt;
            if (title == "SPAGEDI Spatial Groups") return std::string("3");
            return std::string(def);
        };
        dialog = [this, picks](ui::Form& form) {
            if (auto* d = dynamic_cast<dataset::SelectionDialog*>(&form)) {
                if (picks && round_ > 0) {
                    // Asked again (the writer wants a number of picks): the
                    // picks taken back, then the first `round_` items, the
                    // rest to the second list.
                    d->cmdParentRemAll.click();
                    d->cmdOffspringRemAll.click();
                    if (d->lstCohorts.listCount() > 0) d->lstCohorts.setSelected(0, true);
                    for (int i = 0; i < round_; ++i) d->cmdParentAdd.click();
                    d->cmdOffspringAddAll.click();
                } else if (picks) {
                    choose(*d);
                } else if (round_ > 0) {
                    // Nothing picked was turned down: this user leaves.
                    d->pressEscape();
                    return;
                }
                d->cmdSelCohort.click();
            }
            if (auto* d = dynamic_cast<dataset::RepeatMotifDialog*>(&form)) {
                if (!picks)
                    for (int i = 0; i < dataset::RepeatMotifDialog::kRows; ++i) d->txtRepeat[i].setText("");
                d->cmdAccept.click();
            }
            if (auto* d = dynamic_cast<dataset::ParentOffspringDialog*>(&form)) {
                d->optPar.click();
                d->cmdParOff.click();
            }
        };
    }
    std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        guard_.again(title);
        return AnsweringHost::inputBox(prompt, title, defaultText);
    }
    void runModal(ui::Form& form) override {
        round_ = guard_.again(form.caption());
        AnsweringHost::runModal(form);
    }

private:
    AskedAgainGuard guard_;
    int round_ = 0;
};

// ------------------------------------------------------- the writers probed

constexpr std::array<std::string_view, 18> kWriters = {
    "GENEPOP", "GENECLASS2", "BOTTLENECK", "MICROCHECKER", "WHICHRUN", "LDNE",    "ONESAMP", "NEESTIMATOR", "FSTAT",
    "GENETIX", "IDENTIX",    "ARLEQUIN",   "PHYLIP",       "MSA",      "SPAGEDI", "MICROSAT", "TFPGA",      "GDA",
};

// The writers that ask the user something (a chooser, a question, an input
// box or the repeat-motif dialog): only their runs differ between the two
// users.
constexpr std::array<std::string_view, 6> kAskingWriters = {"WHICHRUN", "LDNE", "ONESAMP", "ARLEQUIN", "MSA", "SPAGEDI"};

int programIndex(std::string_view caption) {
    for (int i = 0; i < kProgramCount; ++i)
        if (programTable()[static_cast<std::size_t>(i)].caption == caption) return i;
    return -1;
}

// The run reports any exception as a Run Failure; the probe sits between
// the run and the writer to see which exceptions a writer lets out.
struct Probe {
    static inline std::vector<Writer> real = std::vector<Writer>(kProgramCount, nullptr);
    static inline int current = -1;
    static inline std::vector<std::string> escaped;

    template <int I>
    static void call(Session& session) {
        current = I;
        try {
            real[I](session);
        } catch (const RunFailure&) {
            throw;
        } catch (const TurnLeft&) {
            throw;  // the user left the writer: the run goes on
        } catch (const std::exception& e) {
            escaped.push_back(std::string(programTable()[I].caption) + ": " + typeid(e).name() + ": " + e.what());
            throw;
        } catch (...) {
            escaped.push_back(std::string(programTable()[I].caption) + ": an exception of unknown type");
            throw;
        }
    }

    // The program's table with every writer wrapped.
    static const ProgramTable& table() {
        static const ProgramTable wrapped = [] {
            ProgramTable t = programTable();
            wrapAll(t, std::make_integer_sequence<int, kProgramCount>{});
            return t;
        }();
        return wrapped;
    }

private:
    template <int... I>
    static void wrapAll(ProgramTable& t, std::integer_sequence<int, I...>) {
        ((real[I] = t[I].writer, t[I].writer = t[I].writer ? &call<I> : nullptr), ...);
    }
};

// ------------------------------------------------------------- one run

struct RunOutcome {
    std::optional<std::string> failure;  // the program the Run Failure named, "" for the preparation
    std::vector<std::string> problems;   // anything that breaks the promise
    std::vector<std::string> messages;
    std::vector<std::string> files;
};

class OddRun {
public:
    explicit OddRun(User user = User::PicksAll) : host_(user), session_(host_) {
        session_.run.programs = &Probe::table();
        folder_ = fs::temp_directory_path() /
                  ("moltra-odd-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(folder_);
    }
    ~OddRun() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void load(const Dataset& d) { loadDataset(session_, d, folder_); }

    // Ticks the named programs only and runs them as the run button does.
    RunOutcome run(const std::vector<std::string_view>& captions) {
        auto& output = session_.form<OutputForm>();
        for (int i = 0; i < kProgramCount; ++i) output.chkProgram[i].setValue(0);
        std::set<std::string> named;
        for (std::string_view caption : captions) {
            output.chkProgram[programIndex(caption)].setValue(1);
            named.insert(std::string(caption));
        }
        RunOutcome outcome;
        Probe::escaped.clear();
        // A writer that loops ends the test's process instead of the suite.
        alarm(120);
        try {
            fileCreation(session_);
        } catch (const RunStepFailure& e) {
            outcome.failure = e.program();
            if (!e.program().empty() && !named.contains(e.program()))
                outcome.problems.push_back("the Run Failure names " + e.program());
            reportRunFailure(session_, e);
        } catch (const std::exception& e) {
            outcome.problems.push_back(std::string("an exception left the run: ") + e.what());
        } catch (const AskedAgain& e) {
            outcome.problems.push_back("asks again and again: " + e.what);
        }
        alarm(0);
        for (const std::string& e : Probe::escaped) outcome.problems.push_back("escaped " + e);
        outcome.messages = host_.messages;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            outcome.files.push_back(name);
            // A run that failed may leave a file cut short; one that ended
            // well leaves whole files.
            if (outcome.failure) continue;
            auto bytes = readBytes(entry.path());
            if (!bytes) {
                outcome.problems.push_back(name + " cannot be read");
                continue;
            }
            if (bytes->find('\0') != std::string::npos) outcome.problems.push_back(name + " holds a NUL byte");
            if (name.ends_with("-ONESAMP.txt")) {
                if (!bytes->empty() && bytes->back() != '\n') outcome.problems.push_back(name + " does not end in LF");
                if (bytes->find('\r') != std::string::npos) outcome.problems.push_back(name + " holds a CR");
                continue;
            }
            // A file of no lines (FSTAT's key file without populations) is whole.
            if (!bytes->empty() && (bytes->size() < 2 || bytes->compare(bytes->size() - 2, 2, "\r\n") != 0))
                outcome.problems.push_back(name + " does not end in CR LF");
            // Lines end in CR LF throughout: no bare LF, no CR without LF.
            for (std::size_t i = 0; i < bytes->size(); ++i) {
                const bool cr = (*bytes)[i] == '\r', lf = (*bytes)[i] == '\n';
                if ((cr && (i + 1 >= bytes->size() || (*bytes)[i + 1] != '\n')) ||
                    (lf && (i == 0 || (*bytes)[i - 1] != '\r'))) {
                    outcome.problems.push_back(name + " has a line not ended by CR LF at byte " + std::to_string(i));
                    break;
                }
            }
        }
        return outcome;
    }

    Session& session() { return session_; }

private:
    OddUser host_;
    Session session_;
    fs::path folder_;
};

std::string describe(const RunOutcome& o) {
    std::ostringstream s;
    s << (o.failure ? "Run Failure" + (o.failure->empty() ? std::string(" in the preparation") : " of " + *o.failure)
                    : std::string("run ended"));
    s << "\nfiles:";
    for (const auto& f : o.files) s << " [" << f << "]";
    s << "\nmessages:";
    for (const auto& m : o.messages) s << "\n  " << m.substr(0, 300);
    s << "\nproblems:";
    for (const auto& p : o.problems) s << "\n  " << p;
    return s.str();
}

// ---------------------------------------------------------------- the families

// The odd-table user on the alone road, with the same end to a writer that
// asks again and again.
class AloneUser : public OddTableHost {
public:
    using OddTableHost::OddTableHost;
    std::optional<std::string> inputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        guard_.again(title);
        return OddTableHost::inputBox(prompt, title, defaultText);
    }
    void runModal(ui::Form& form) override {
        guard_.again(form.caption());
        OddTableHost::runModal(form);
    }

private:
    AskedAgainGuard guard_;
};

// How a family's writers run: as a run with only their box ticked, or
// alone, prepared as the run button prepares them, through the odd-table
// host (which says Yes to questions when `yesToQuestions`).
enum class Road { Run, Alone };

struct Member {
    std::string_view caption;  // the writer's row of the program table
    std::string tag;           // the writer in the test's name
    User user = User::PicksAll;
    std::optional<ParentOffspring> parentOffspring = std::nullopt;  // the answer, on the alone road
};

// A caption as a part of a test's name: letters and digits, "_" for the rest.
std::string tagOf(std::string_view caption) {
    std::string tag(caption);
    for (char& c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return tag;
}

struct Family {
    const char* name;
    Road road;
    const std::vector<OddTable>& (*tables)();
    std::vector<Member> members;
    bool yesToQuestions = true;
    bool noNulBytes = true;
};

std::vector<Member> namedByCaption(const std::vector<std::string_view>& captions) {
    std::vector<Member> out;
    for (std::string_view caption : captions) out.push_back({caption, tagOf(caption)});
    return out;
}

std::vector<Member> standardMembers() {
    std::vector<Member> out;
    for (std::string_view w : kWriters) out.push_back({w, std::string(w)});
    for (std::string_view w : kAskingWriters) out.push_back({w, std::string(w) + "_Declined", User::Declines});
    return out;
}

const std::vector<Member> kSibshipMembers = {
    {"PRT", "PRT"},
    {"KINALYZER", "KINALYZER"},
    {"KINGROUP", "KINGROUP"},
    {"PEDIGREE", "PEDIGREE"},
    {"PARENTAGE", "PARENTAGE_Offspring", User::PicksAll, ParentOffspring::Offspring},
    {"PARENTAGE", "PARENTAGE_Both", User::PicksAll, ParentOffspring::Both},
};

const std::vector<std::string_view> kStructureCaptions = {"STRUCTURE", "FDIST2",   "CONE",       "TM3",     "BAPS4",
                                                          "BAYESASS",  "IMMANC",   "NEWHYBRIDS", "COLONISE"};

// Every writer of the program table that no family above names, as a run
// with only its box ticked runs it, over the sibship tables, whose cohort,
// sex and known-parent columns the parentage and pedigree writers read.
std::vector<Member> otherMembers() {
    std::set<std::string_view> named(kWriters.begin(), kWriters.end());
    for (const Member& m : kSibshipMembers) named.insert(m.caption);
    named.insert(kStructureCaptions.begin(), kStructureCaptions.end());
    std::vector<Member> out;
    for (const ProgramEntry& entry : programTable())
        if (entry.writer && !named.contains(entry.caption))
            out.push_back({entry.caption, tagOf(entry.caption)});
    return out;
}

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"Standard", Road::Run, standardTables, standardMembers()},
        {"Sibship", Road::Alone, sibshipTables, kSibshipMembers, false, false},
        {"Structure", Road::Alone, structureTables, namedByCaption(kStructureCaptions)},
        {"Other", Road::Run, sibshipTables, otherMembers()},
    };
    return all;
}

// One writer of one family over one of the family's tables.
struct OddCase {
    std::size_t family;
    std::size_t table;
    std::size_t member;
};

std::string caseName(const OddCase& c) {
    const Family& f = families()[c.family];
    return std::string(f.name) + "_" + f.tables()[c.table].name + "_" + f.members[c.member].tag;
}

void PrintTo(const OddCase& c, std::ostream* os) { *os << caseName(c); }

std::vector<OddCase> everyCase() {
    std::vector<OddCase> out;
    for (std::size_t f = 0; f < families().size(); ++f)
        for (std::size_t t = 0; t < families()[f].tables().size(); ++t)
            for (std::size_t m = 0; m < families()[f].members.size(); ++m) out.push_back({f, t, m});
    return out;
}

Writer writerOf(std::string_view caption) {
    const int index = programIndex(caption);
    return index < 0 ? nullptr : programTable()[static_cast<std::size_t>(index)].writer;
}

// ---------------------------------------------------------------- the tests

class OddTables : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddTables, WriteRefuseOrStopCleanly) {
    const Family& family = families()[GetParam().family];
    const OddTable& table = family.tables()[GetParam().table];
    const Member& member = family.members[GetParam().member];
    const Writer writer = writerOf(member.caption);
    ASSERT_TRUE(writer) << member.caption << " is no writer of the program table";

    if (family.road == Road::Run) {
        OddRun run(member.user);
        run.load(table.build());
        const RunOutcome outcome = run.run({member.caption});
        EXPECT_TRUE(outcome.problems.empty()) << describe(outcome);
        RecordProperty("outcome", describe(outcome));
        return;
    }
    const auto folder = freshOddFolder(family.name, table.name, member.tag);
    AloneUser host(family.yesToQuestions);
    Session session(host);
    loadDataset(session, table.build(), folder);
    session.run.parentOffspring = member.parentOffspring;
    try {
        runAloneToAnOrderlyEnd(session, member.tag.c_str(), writer);
    } catch (const AskedAgain& e) {
        ADD_FAILURE() << member.caption << " asks again and again: " << e.what;
    }
    expectCrLfFilesAndRemove(folder, family.noNulBytes);
}

INSTANTIATE_TEST_SUITE_P(Writers, OddTables, ::testing::ValuesIn(everyCase()),
                         [](const ::testing::TestParamInfo<OddCase>& param) { return caseName(param.param); });

// All eighteen standard writers ticked in one run, and the same run again
// in the same session: the writers share the regrouped table and the
// allele lists, so one writer's work must not trip a later one, and a run
// that failed must leave the session fit for the next.
class OddTablesAllWriters : public ::testing::TestWithParam<std::tuple<std::size_t, User>> {};

TEST_P(OddTablesAllWriters, WritesOrStopsCleanlyTwice) {
    const auto& [caseIndex, user] = GetParam();
    OddRun run(user);
    run.load(standardTables()[caseIndex].build());
    const RunOutcome first = run.run({kWriters.begin(), kWriters.end()});
    EXPECT_TRUE(first.problems.empty()) << "first run: " << describe(first);
    const RunOutcome second = run.run({kWriters.begin(), kWriters.end()});
    EXPECT_TRUE(second.problems.empty()) << "second run: " << describe(second);
}

INSTANTIATE_TEST_SUITE_P(Writers, OddTablesAllWriters,
                         ::testing::Combine(::testing::Range<std::size_t>(0, standardTables().size()),
                                            ::testing::Values(User::PicksAll, User::Declines)),
                         [](const ::testing::TestParamInfo<OddTablesAllWriters::ParamType>& param) {
                             return std::string(standardTables()[std::get<0>(param.param)].name) +
                                    (std::get<1>(param.param) == User::PicksAll ? "" : "_Declined");
                         });

}  // namespace
}  // namespace moltra::test
