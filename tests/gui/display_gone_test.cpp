// The display going away in the middle of a run (a logout ends the X
// connection, and a program started from the menu gets no SIGHUP): Qt's
// xcb platform then ends the program with exit(), wherever it is, and the
// run's hidden files must go with it. A real X server (Xvfb) is killed
// under a process that writes in a turn and keeps its window's events
// flowing, as a run does at each work beat.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/output_file.h"
#include "gui/qt_app.h"

namespace moltra::gui {
namespace {

constexpr const char* kFolderVariable = "MOLTRA_DISPLAY_GONE_FOLDER";

// The process on the display: a window shown, then a turn writing until
// Qt ends the program.
[[noreturn]] void writeUntilTheDisplayGoes(const std::string& folder) {
    discardOpenTurnsAtAbruptEnd();  // as the program's main does
    QWidget window;
    window.show();
    OutputTurn turn;
    LineWriter out(folder + "/main.txt");
    for (int i = 0; i < 10000; ++i) out.line("000152000148");  // past the buffer: bytes on disk
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        for (int i = 0; i < 100; ++i) out.line("000152000148");
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(10);
    }
}

// Starts Xvfb on a display of its choice; its pid and display number, or
// a pid of -1.
std::pair<pid_t, std::string> startXvfb(const std::string& xvfb) {
    int shown[2];
    if (::pipe(shown) != 0) return {-1, {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(shown[0]);
        const std::string fd = std::to_string(shown[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(shown[1]);
    std::string display;
    char c = 0;
    while (::read(shown[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(shown[0]);
    return {display.empty() ? -1 : pid, display};
}

TEST(GuiDisplayGone, TheHiddenFilesOfARunGoWithTheDisplay) {
    if (const char* folder = std::getenv(kFolderVariable)) writeUntilTheDisplayGoes(folder);
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    const auto [server, display] = startXvfb(xvfb.toStdString());
    ASSERT_GT(server, 0) << "Xvfb did not start";

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("moltra-display-gone-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "main.txt", std::ios::binary) << "earlier\r\n";

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromStdString(display));
    env.insert(QString::fromLatin1(kFolderVariable), QString::fromStdString(folder.string()));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=GuiDisplayGone.TheHiddenFilesOfARunGoWithTheDisplay")});
    // The test program says other lines first.
    std::string said;
    for (bool up = program.waitForStarted(10000); up && said != "ready\n";) {
        if (program.canReadLine())
            said = program.readLine().toStdString();
        else
            up = program.waitForReadyRead(30000);
    }
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    const bool ended = program.waitForFinished(30000);
    if (!ended) program.kill();
    program.waitForFinished(10000);

    EXPECT_EQ(said, "ready\n") << program.readAllStandardError().toStdString();
    EXPECT_TRUE(ended) << "the program kept running without its display";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"main.txt"}) << program.readAllStandardError().toStdString();
    std::ifstream in(folder / "main.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier\r\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace moltra::gui
