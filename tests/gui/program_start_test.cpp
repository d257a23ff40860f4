// The built program itself, started as a user starts it: on the offscreen
// screen it must come up and keep running until it is told to stop.
#include <filesystem>

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "gui/qt_app.h"

namespace moltra::gui {
namespace {

TEST(GuiProgramStart, ProgramStartsAndWaitsForTheUser) {
    const std::filesystem::path program = std::filesystem::path(MOLTRA_BUILD_DIR) / "moltra";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(std::filesystem::temp_directory_path().string()));
    process.start(QString::fromStdString(program.string()), {});
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    // A program that fails at start-up ends by itself; this one waits for
    // the start form's close box.
    EXPECT_FALSE(process.waitForFinished(3000))
        << "ended with status " << process.exitCode() << ": " << process.readAllStandardError().toStdString();
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

}  // namespace
}  // namespace moltra::gui
