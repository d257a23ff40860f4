// The files a user already has, through whole runs of the program's own
// writers: a writer that does not finish (a dialog left, a file it cannot
// write, nothing chosen, the program killed) leaves every earlier file of
// its names byte for byte, and no file of its own making behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_creation.h"
#include "dataset/selection_dialog.h"
#include "session/program_table.h"
#include "support/program_boxes.h"
#include "ui/file_lists.h"
#include "writers/writer_fixture.h"

namespace moltra::test {
namespace {

namespace fs = std::filesystem;

// Candidate parents born 1990 and their offspring born 2010, in three
// populations: what the COLONY writers and GENEPOP take.
const Rows kFamilies = {
    {"Pop", "Id", "Cohort", "Sex", "KP1", "KP2", "Loc 1", "Loc 1", "Loc 2", "Loc 2"},
    {"A", "m1", "1990", "F", "", "", "152", "148", "95", "95"},
    {"A", "f1", "1990", "M", "", "", "150", "152", "95", "97"},
    {"A", "o1", "2010", "F", "m1", "f1", "152", "150", "95", "97"},
    {"B", "o2", "2010", "M", "m1", "f1", "148", "152", "97", "97"},
    {"C", "c1", "2010", "M", "m1", "f1", "150", "150", "95", "95"},
};

constexpr const char* kColonyV2 = "-COLONY_V2 NON-WINDOWS PLATFORM.txt";

class KeptFiles : public WriterTest {
protected:
    KeptFiles() {
        fs::create_directories(runner().tmp() / "out");
        output("run", (runner().tmp() / "out").string());
        table(kFamilies);
        layout(2, 2, 7);
        options({{kHeadingRow, 1}, {kPopCol, 1}, {kIndCol, 2}, {kCohortCol, 3}, {kSexCol, 4}});
        session().run.programs = &programTable();
    }

    // A file the user had before the run, of the name the writers give it.
    void earlier(std::initializer_list<const char*> suffixes) {
        for (const char* suffix : suffixes)
            std::ofstream(path(suffix), std::ios::binary) << "the user's own " << suffix << "\r\n";
    }

    // Every entry of the output folder, hidden ones included, with its bytes.
    std::map<std::string, std::string> entries() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder()))
            out[e.path().filename().string()] = e.is_directory() ? "<folder>" : readBytes(e.path()).value_or("?");
        return out;
    }

    // Ticks the programs and runs them as the run button does, while the
    // script plays what the run shows; a Run Failure is reported as the
    // button reports it.
    ScriptResult run(std::initializer_list<std::string_view> captions, const std::string& script) {
        for (int i = 0; i < kProgramCount; ++i) outputForm().chkProgram[i].setValue(0);
        for (std::string_view caption : captions) outputForm().chkProgram[boxOf(caption)].setValue(1);
        onCall(session(), [this] {
            try {
                fileCreation(session());
            } catch (const RunStepFailure& e) {
                reportRunFailure(session(), e);
            }
        });
        return runner().run("click cmdCall\n" + script);
    }

    std::string runFailure(const std::string& program, const std::string& reason, const std::string& kept) {
        return "msgbox \"Run Failure\" \"The files for " + program + " could not be created:\\r" + reason + "\\r\\r" +
               kept + "\\r\\rThe run has stopped; no further program was processed.\" critical OK -> OK\n";
    }
};

// The COLONY v1.2 chooser left by its close box, COLONY v2.0's by Escape:
// both writers had opened their files before asking, yet all their earlier
// files stay, and GENEPOP between them writes its file.
TEST_F(KeptFiles, AWriterWhoseDialogIsLeftKeepsItsFilesAndTheRunGoesOn) {
    earlier({"-COLONY.txt", "-COLONY-ID TABLE.txt", kColonyV2, "-GENEPOP.txt"});
    auto before = entries();
    auto result = run({"COLONY v1.2", "GENEPOP", "COLONY v2.0"}, R"(
dialog "Data Specifications"
  click cmdParOff
dialog "Population selection for COLONY V1"
  close
dialog "Population selection for COLONY V2"
  escape
)");
    ASSERT_TRUE(result.ok) << result;
    auto after = entries();
    EXPECT_NE(after["run-GENEPOP.txt"], before["run-GENEPOP.txt"]);
    EXPECT_EQ(after["run-GENEPOP.txt"].substr(0, 5), "run\r\n");
    after.erase("run-GENEPOP.txt");
    after.erase("run-GENEPOP-POPULATION NAMES.txt");
    before.erase("run-GENEPOP.txt");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(session().loaded<dataset::SelectionDialog>());
}

// GENEPOP's companion cannot be written (a folder in its place: root, who
// runs the tests in CI, may write any read-only file): the run fails, says
// so, and the good main file the writer had opened first is kept.
TEST_F(KeptFiles, ACompanionThatCannotBeWrittenKeepsTheMainFile) {
    earlier({"-GENEPOP.txt", "-FSTAT.dat"});
    fs::create_directory(path("-GENEPOP-POPULATION NAMES.txt"));
    const auto before = entries();
    const std::string names = path("-GENEPOP-POPULATION NAMES.txt");
    auto result = run({"GENEPOP", "FSTAT"}, runFailure("GENEPOP",
                                           "The file '" + names + "' could not be opened for writing: Is a directory.",
                                           "These files of this program were left as they were:\\r" +
                                               path("-GENEPOP.txt") + "\\r" + names));
    ASSERT_TRUE(result.ok) << result;
    EXPECT_EQ(entries(), before);
}

// The program killed while COLONY v2.0's chooser is open (the only way out
// before dialogs could be left): the earlier file is whole, and what the
// writer had begun is a hidden file that no file list of the program shows.
// Another copy of the program that writes the same file while the first
// still waits at its dialog leaves that copy's hidden file alone; the first
// run of the writer after the kill removes it.
TEST_F(KeptFiles, AProgramKilledAtADialogLeavesTheEarlierFileWholeAndTheNextRunTidiesUp) {
    earlier({kColonyV2});
    const std::string kept = file(kColonyV2);
    const std::string leaveTheChooser = R"(
dialog "Data Specifications"
  click cmdParOff
dialog "Population selection for COLONY V2"
  escape
)";
    auto hidden = [this] {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : entries())
            if (name != "run" + std::string(kColonyV2)) names.push_back(name);
        return names;
    };
    int atTheDialog[2];
    ASSERT_EQ(::pipe(atTheDialog), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The caller's button, pressed again while the dialog is open, tells
        // the test that the program waits there; the test kills it as a
        // user's kill would.
        bool running = false;
        onCall(session(), [this, &running, &atTheDialog] {
            if (running) {
                const char waiting = 1;
                if (::write(atTheDialog[1], &waiting, 1) == 1)
                    for (;;) ::pause();
                ::_exit(4);
            }
            running = true;
            fileCreation(session());
        });
        for (int i = 0; i < kProgramCount; ++i) outputForm().chkProgram[i].setValue(i == boxOf("COLONY v2.0"));
        runner().run(R"(
click cmdCall
dialog "Data Specifications"
  click cmdParOff
dialog "Population selection for COLONY V2"
  click FormCaller.cmdCall
)");
        ::_exit(3);  // the script did not reach the dialog
    }
    ::close(atTheDialog[1]);
    // Killed whatever the checks find, so that no copy waits on.
    struct Kill {
        pid_t child;
        int status = 0;
        void now() {
            if (child <= 0) return;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            child = 0;
        }
        ~Kill() { now(); }
    } kill{child};
    char waiting = 0;
    const ssize_t got = ::read(atTheDialog[0], &waiting, 1);
    ::close(atTheDialog[0]);
    ASSERT_EQ(got, 1) << "the program did not reach the dialog";
    const std::vector<std::string> begun = hidden();
    ASSERT_FALSE(begun.empty());
    // The program's own hidden file, and the lock of the turn that writes it.
    for (const std::string& name : begun)
        EXPECT_TRUE(name.rfind(".run-COLONY_V2", 0) == 0 || name.rfind(".moltra-", 0) == 0) << name;

    ASSERT_TRUE(run({"COLONY v2.0"}, leaveTheChooser).ok);
    EXPECT_EQ(hidden(), begun) << "the hidden file of a copy still at work";

    kill.now();
    ASSERT_TRUE(WIFSIGNALED(kill.status) && WTERMSIG(kill.status) == SIGKILL) << "status " << kill.status;
    EXPECT_EQ(file(kColonyV2), kept);
    ui::Form lister(session().host(), "Lister", "");
    ui::FileList list(lister, "File1");
    list.setPath(folder());
    EXPECT_EQ(list.items(), (std::vector<std::string>{"run" + std::string(kColonyV2)}));
    EXPECT_EQ(hidden(), begun);

    ASSERT_TRUE(run({"COLONY v2.0"}, leaveTheChooser).ok);
    EXPECT_EQ(hidden(), std::vector<std::string>{}) << "the hidden file of the killed program";
    EXPECT_EQ(file(kColonyV2), kept);
}

}  // namespace
}  // namespace moltra::test
