#pragma once
// What the tests that run writers on their own share: a host that answers
// every question and picks in every chooser, a fresh output folder per
// case, one writer run on its own to an orderly end, and the check of the
// files it leaves.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "app/output_form.h"
#include "core/output_file.h"
#include "core/run_failure.h"
#include "dataset/alleles.h"
#include "dataset/dataset_fixture.h"
#include "dataset/populations.h"
#include "dataset/run.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "session/session.h"
#include "support/answering_host.h"
#include "writers/writer_fixture.h"

namespace moltra::test {

// OK to every message box, and Yes to questions when `yesToQuestions`; in
// a chooser the first item goes to the first list and, where the second
// list is usable, the rest to it.
class OddTableHost : public AnsweringHost {
public:
    explicit OddTableHost(bool yesToQuestions) {
        question = yesToQuestions ? ui::MsgAnswer::Yes : ui::MsgAnswer::OK;
        dialog = [](ui::Form& form) {
            if (auto* d = dynamic_cast<dataset::SelectionDialog*>(&form)) {
                d->cmdParentAdd.click();
                d->cmdOffspringAddAll.click();  // a disabled list takes nothing
                d->cmdSelCohort.click();
            }
        };
    }
};

// The odd-table host, as a user who picks one cohort, is told that a
// temporal file needs two, and at the reselect question picks them all.
class PicksAgainHost : public OddTableHost {
public:
    PicksAgainHost() : OddTableHost(true) {}
    ui::MsgAnswer msgBox(std::string_view text, ui::MsgButtons buttons, ui::MsgIcon icon,
                         std::string_view title) override {
        if (title == "Only 1 Cohort Sample Selected") pickAll_ = true;
        return OddTableHost::msgBox(text, buttons, icon, title);
    }
    void runModal(ui::Form& form) override {
        auto* d = dynamic_cast<dataset::SelectionDialog*>(&form);
        if (d && pickAll_) {
            pickAll_ = false;
            d->cmdParentAddAll.click();
            d->cmdSelCohort.click();
            form.hide();
            return;
        }
        OddTableHost::runModal(form);
    }

private:
    bool pickAll_ = false;
};

// An empty folder of its own for one case of one writer.
inline std::filesystem::path freshOddFolder(const std::string& tag, const std::string& caseName,
                                            const std::string& writerName) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("moltra-" + tag + "-odd-" + std::to_string(::getpid()) + "-" + caseName + "-" + writerName);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Prepares the run as the run button does and calls the writer in a turn of
// its own: it may write, refuse, end its turn (a chooser it cannot
// satisfy) or stop with a RunFailure, but nothing else may get out.
inline void runAloneToAnOrderlyEnd(Session& session, const char* name, Writer writer) {
    try {
        dataset::beginRun(session);
        dataset::popSort(session);
        dataset::alleleOrder(session);
        OutputTurn turn;
        try {
            writer(session);
        } catch (const TurnLeft&) {
            ::testing::Test::RecordProperty("left", name);  // the turn drops what it wrote
            return;
        }
        turn.commit();
    } catch (const RunFailure& e) {
        ::testing::Test::RecordProperty("stopped", e.what());  // an orderly stop
    } catch (const std::exception& e) {
        ADD_FAILURE() << name << " let out " << typeid(e).name() << ": " << e.what();
    }
}

// Every file of the folder ends its lines in CR LF (and, when asked, holds
// no NUL byte); the folder is removed afterwards.
inline void expectCrLfFilesAndRemove(const std::filesystem::path& folder, bool noNulBytes) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = readBytes(entry.path()).value_or("");
        if (noNulBytes) {
            EXPECT_EQ(bytes.find('\0'), std::string::npos) << entry.path();
        }
        if (!bytes.empty()) {
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << entry.path();
        }
        for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << entry.path() << " has a bare LF at " << i;
    }
    std::filesystem::remove_all(folder);
}

// What one writer leaves when it runs alone over a table of two loci from
// column 7 with a heading row, population, identifier, cohort, sex and both
// known parents (columns 1 to 6), the base name "run": its files by their
// path in the folder, and the boxes it showed. The folder is removed.
struct WriterRun {
    std::map<std::string, std::string> files;
    std::vector<std::string> messages;
};

// The files of a folder by their path in it, and their bytes.
inline std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
        if (f.is_regular_file())
            files[std::filesystem::relative(f.path(), folder).string()] = readBytes(f.path()).value_or("");
    return files;
}

inline WriterRun runAloneOver(const ProgramEntry& entry, const Rows& rows, const std::string& missingCode,
                              const std::filesystem::path& folder) {
    WriterRun run;
    {
        PicksAgainHost host;
        Session session(host);
        loadTable(session, rows, missingCode);
        tickOptions(session, {{kLociNum, 2}, {kFirstDataRow, 2}, {kFirstAllele, 7}, {kHeadingRow, 1}, {kPopCol, 1},
                              {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}, {kParent1Col, 5}, {kParent2Col, 6}});
        session.form<OutputForm>().txtFilename.setText("run");
        session.form<OutputForm>().txtFolder.setText(folder.string());
        runAloneToAnOrderlyEnd(session, entry.caption, entry.writer);
        run.messages = host.messages;
    }
    run.files = filesIn(folder);
    std::filesystem::remove_all(folder);
    return run;
}

}  // namespace moltra::test
