// A program's files must not depend on which programs ran before it in the
// run. After each writer that changes the session's tables for the later
// writers (the cohort-sorting ones and MICROSAT move the rows, PEDIG may
// untick the sex column) or that builds tables of its own rows (IBD given
// one population of two, MCMCglmm's pedigree runs, the lists of SPAGEDI,
// GENETIX and IDENTIX), every later writer of the run must write what it
// writes running alone on the table in the row order that writer leaves,
// and show the same notices. The sex tick PEDIG's answer takes away is the
// one choice carried over. The table has a locus of three- and four-digit
// sizes (written by rank where a format reads three digits), one of them
// typed "0152" in a row the cohort sort moves ahead of its "152", and a
// locus with a typed 0 (written by rank where a format reads 0 as missing).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "writers/odd_tables.h"

namespace moltra::test {
namespace {

Rows sizesTable() {
    return {{"Pop", "Id", "Year", "Sex", "Dad", "Mum", "L1", "L1", "L2", "L2"},
            {"A", "a1", "2002", "M", "", "", "152", "1234", "0", "7"},
            {"A", "a2", "2001", "F", "", "", "150", "0152", "9", "9"},
            {"A", "a3", "2002", "M", "a1", "a2", "234", "150", "-9", "-9"},
            {"A", "a4", "2001", "F", "", "", "1234", "152", "7", "0"},
            {"B", "b1", "2001", "F", "", "", "150", "150", "0", "9"},
            {"B", "b2", "2002", "M", "", "", "234", "1234", "7", "7"},
            {"B", "b3", "2001", "M", "b2", "b1", "152", "234", "9", "0"}};
}

// A caption as part of a folder name ("IM/IMa", "COLONY v2.0").
std::string folderWord(std::string caption) {
    for (char& c : caption)
        if (c == '/' || c == ' ') c = '_';
    return caption;
}

// The writers that change what a later writer finds, or build tables from
// rows of their own choosing.
const std::set<std::string> kEarlier = {"IBD",  "SPAGEDI", "GENETIX", "IDENTIX",     "CONE",     "MLNE",
                                        "TM3",  "TMVP",    "SALMONNB", "NEESTIMATOR", "MICROSAT", "MCMCglmm",
                                        "PEDIG"};

// The odd-table host, but for PEDIG's sex codes: one code is left over, and
// the user answers Yes to deselecting the sex column.
class CensusHost : public PicksAgainHost {
public:
    void runModal(ui::Form& form) override {
        auto* d = dynamic_cast<dataset::SelectionDialog*>(&form);
        if (d && form.caption() == "Sex Identification for PEDIG") {
            d->cmdParentAdd.click();
            d->cmdSelCohort.click();
            form.hide();
            return;
        }
        PicksAgainHost::runModal(form);
    }
};

// A session over the table, its options ticked, files going to `folder`.
struct CensusSession {
    CensusHost host;
    Session session{host};
    CensusSession(const Rows& rows, bool sex) {
        loadTable(session, rows, "-9");
        tickOptions(session, {{kLociNum, 2}, {kFirstDataRow, 2}, {kFirstAllele, 7}, {kHeadingRow, 1}, {kPopCol, 1},
                              {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, sex ? 4 : 0}, {kParent1Col, 5},
                              {kParent2Col, 6}});
        session.form<OutputForm>().txtFilename.setText("run");
    }
    void into(const std::filesystem::path& folder) {
        session.form<OutputForm>().txtFolder.setText(folder.string());
    }
    // The table's cells as texts, in the order of its rows.
    Rows rows() const {
        Rows out;
        for (std::int32_t r = 1; r <= session.table.lastRow(); ++r) {
            out.emplace_back();
            for (std::int32_t c = 1; c <= session.table.colCount(); ++c)
                out.back().emplace_back(session.table.text(r, c));
        }
        return out;
    }
};

// One writer's turn in a run already prepared, as the run gives the
// writers after the first.
void turnOf(Session& session, const ProgramEntry& entry) {
    try {
        OutputTurn turn;
        try {
            entry.writer(session);
        } catch (const TurnLeft&) {
            return;
        }
        turn.commit();
    } catch (const RunFailure&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << entry.caption << " let out " << e.what();
    }
}

WriterRun filesOf(const std::filesystem::path& folder, std::vector<std::string> messages) {
    WriterRun run;
    run.messages = std::move(messages);
    run.files = filesIn(folder);
    std::filesystem::remove_all(folder);
    return run;
}

// The writer alone on the table, the sex column ticked or not.
WriterRun alone(const ProgramEntry& entry, const Rows& rows, bool sex, const std::string& tag) {
    const auto folder = freshOddFolder("later", tag, folderWord(entry.caption));
    std::vector<std::string> messages;
    {
        CensusSession run(rows, sex);
        run.into(folder);
        runAloneToAnOrderlyEnd(run.session, entry.caption, entry.writer);
        messages = run.host.messages;
    }
    return filesOf(folder, messages);
}

// `later` in the run after `earlier`, and what the run leaves for a lone
// run of `later`: the rows in their order and the sex tick.
struct AfterRun {
    WriterRun files;
    Rows rows;
    bool sex = true;
};
AfterRun after(const ProgramEntry& earlier, const ProgramEntry& later) {
    const auto first = freshOddFolder("later", "first", folderWord(earlier.caption));
    const auto folder = freshOddFolder("later", folderWord(earlier.caption), folderWord(later.caption));
    AfterRun out;
    std::vector<std::string> messages;
    {
        CensusSession run(sizesTable(), true);
        run.into(first);
        runAloneToAnOrderlyEnd(run.session, earlier.caption, earlier.writer);
        out.rows = run.rows();
        out.sex = run.session.spec().ticked(kSexCol);
        run.into(folder);
        const std::size_t before = run.host.messages.size();
        turnOf(run.session, later);
        messages.assign(run.host.messages.begin() + static_cast<std::ptrdiff_t>(before), run.host.messages.end());
    }
    std::filesystem::remove_all(first);
    out.files = filesOf(folder, messages);
    return out;
}

TEST(LaterWriters, WriteWhatTheyWriteAloneOnTheTableAsTheEarlierWriterLeavesIt) {
    const ProgramTable& programs = programTable();
    // A writer whose files differ between two lone runs (a clock seed)
    // cannot be compared.
    std::set<std::size_t> steady;
    for (std::size_t box = 0; box < programs.size(); ++box) {
        const ProgramEntry& entry = programs[box];
        if (entry.writer && alone(entry, sizesTable(), true, "once").files ==
                                alone(entry, sizesTable(), true, "twice").files)
            steady.insert(box);
    }
    std::set<std::string> earlierSeen, moved, unticked;
    int compared = 0;
    for (std::size_t e = 0; e < programs.size(); ++e) {
        const ProgramEntry& earlier = programs[e];
        if (!earlier.writer || !kEarlier.contains(earlier.caption)) continue;
        earlierSeen.insert(earlier.caption);
        for (std::size_t box = e + 1; box < programs.size(); ++box) {
            if (!steady.contains(box)) continue;
            const ProgramEntry& later = programs[box];
            SCOPED_TRACE(std::string(earlier.caption) + " then " + later.caption);
            AfterRun run = after(earlier, later);
            WriterRun lone = alone(later, run.rows, run.sex, folderWord(earlier.caption));
            // A date line (VCE's, WOMBAT's) differs when a clock second turns
            // between the two runs: such a pair is run again, where a real
            // difference stays.
            for (int again = 0; again < 2 && (run.files.files != lone.files || run.files.messages != lone.messages);
                 ++again) {
                run = after(earlier, later);
                lone = alone(later, run.rows, run.sex, folderWord(earlier.caption));
            }
            if (run.rows != sizesTable()) moved.insert(earlier.caption);
            if (!run.sex) unticked.insert(earlier.caption);
            EXPECT_EQ(run.files.files, lone.files);
            EXPECT_EQ(run.files.messages, lone.messages);
            ++compared;
        }
    }
    EXPECT_EQ(earlierSeen, kEarlier);
    // What writers/writers.h marks, and nothing else: "cohort order" moves
    // the rows, "unticks sex" the sex column.
    EXPECT_EQ(moved, (std::set<std::string>{"CONE", "MLNE", "NEESTIMATOR", "SALMONNB", "TM3", "TMVP"}));
    EXPECT_EQ(unticked, std::set<std::string>{"PEDIG"});
    EXPECT_GE(compared, 200);
}

}  // namespace
}  // namespace moltra::test
