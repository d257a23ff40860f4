#pragma once
// One QApplication for the whole GUI test program, on the offscreen
// platform unless the environment names another.
#include <clocale>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include <gtest/gtest.h>

namespace moltra::test {

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") {
            // The offscreen screen is as small as a common laptop's, so
            // pictures show whether a form fits one.
            // One file per test process: ctest runs several at once.
            QFile config(QDir::temp().filePath(
                QStringLiteral("moltra_gui_screen_%1.json").arg(QCoreApplication::applicationPid())));
            if (config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                config.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96}]})");
                config.close();
                screenConfig_ = config.fileName();
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfig_.toLocal8Bit());
            } else {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
        if (!screenConfig_.isEmpty()) QFile::remove(screenConfig_);  // read by now
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[20] = "moltra_gui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    QString screenConfig_;
};

inline ::testing::Environment* const kQtAppEnvironment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// Lets queued work (list updates, focus moves, deferred deletes) happen.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace moltra::test
