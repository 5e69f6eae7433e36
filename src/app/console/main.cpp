// The console: the main window with its supervisor, behind a four-second splash.

#include "config/OrvoEditions.h"
#include "devices/models/gui/OrvoBuiltInWindows.h"
#include "shell/frm_main.h"
#include "shell/frm_splash.h"

#include <QApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int stopPipe[2] = { -1, -1 };

extern "C" void onStopSignal(int)
{
    // Only what a signal handler may do: the event loop reads the byte and quits.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}

// A logout (SIGTERM) or Ctrl+C (SIGINT) ends the console the way closing it does: the event loop
// returns, and the main window stops the supervisor and the log writer as it goes. The catalogue
// puts this handling back after its database engine, once loaded, takes the signals for itself.
void quitOnStopSignals(QCoreApplication& app)
{
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        while (::read(stopPipe[0], &byte, 1) > 0) { }
        QCoreApplication::quit();
    });
    struct sigaction action
    {
    };
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(CurrentOrvoEdition().LongName);
    RegisterBuiltInWindows();
#ifdef Q_OS_UNIX
    quitOnStopSignals(app);
#endif

    Tfrmmain mainWindow;
    // The supervisor already runs while the splash is up.
    TfrmSplashQuintar::ShowForStartup();
    mainWindow.show();
    return app.exec();
}
