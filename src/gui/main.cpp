// The program: the start form on the screen, and the Qt event loop.
#include <sys/resource.h>

#include <clocale>

#include <QApplication>

#include "app/start_form.h"
#include "core/output_file.h"
#include "gui/qt_host.h"
#include "session/session.h"

int main(int argc, char** argv) {
    // A logout or a kill during a run leaves no half-written hidden file
    // beside the user's files.
    moltra::discardOpenTurnsAtAbruptEnd();
    // The desktop's usual limit of open files (1,024) is the soft one; a
    // run holds few, but the libraries of the window system and of the
    // workbooks count too.
    rlimit files = {};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MOLTRA"));
    // Qt takes the user's locale for everything; number text is read and
    // written by the C library, which must keep the "." it expects (and the
    // target programs read).
    std::setlocale(LC_NUMERIC, "C");
    // Forms hide and show one another; only unloading the start form ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    moltra::gui::QtHost host;
    int status = 0;
    {
        moltra::Session session(host);
        host.setSession(&session);
        session.form<moltra::StartForm>().show();
        status = QApplication::exec();
        host.closeAllWindows();
        host.setSession(nullptr);
    }
    return status;
}
