// The console's main window as the console program builds it, connected to the simulated device
// at the location given, kept open until the PloverX window has read the device and then polled
// it for a while; then it closes as a user would. bench/run-benchmarks builds it against the
// release libraries and runs it under /usr/bin/time -v for the peak resident memory of a console
// with a PloverX window open.
//
// Usage: console_memory_probe <port location> [seconds of polling, default 10]
// Exit status 0 when the window read the whole device, 1 otherwise. The settings and the
// activity log go to a temporary folder, never to the user's own.

#include "config/OrvoEditions.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "platform/DataFolder.h"
#include "shell/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(CurrentOrvoEdition().LongName);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <port location> [seconds]\n", argv[0]);
        return 2;
    }
    const QString port = QString::fromLocal8Bit(argv[1]);
    const int seconds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 10;

    QTemporaryDir data;
    SetDataFolderOverride(data.path());
    {
        QFile ini(data.filePath(QStringLiteral("install.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[General]\r\nSearchForUpdates=0\r\nLogEnabled=1\r\n");
    }

    bool complete = false;
    {
        Tfrmmain window;
        window.SetConnectionPrompt([&port](const QString&, QString& chosen) {
            chosen = QStringLiteral("COM;") + port
                + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;100;3");
            return true;
        });
        window.show();
        WaitFor([&] { return window.SupervisorState() == 2; }, 5000);
        window.ConnectButton()->click();
        complete = WaitFor(
            [&] {
                const TClassOrvoDeviceGUI* device = window.DeviceWindow();
                return device && device->GetDeviceInformationReadComplete();
            },
            60000);
        std::printf("PloverX window %s\n",
            complete ? "open, device read; polling" : "did not complete its read");
        std::fflush(stdout);
        WaitFor([] { return false; }, seconds * 1000);
        window.close();
    }
    SetDataFolderOverride(QString());
    return complete ? 0 : 1;
}
