// The console's main window as the console program builds it, connected to the simulated device
// at the location given, kept open until the model's window has read the device and then polled
// it for a while; then it closes as a user would. bench/run-benchmarks runs it under
// /usr/bin/time -v for the peak resident memory of a console with each model's window open.
//
// Usage: [ORVO_MODEL=name] console_memory_probe <port location> [seconds of polling, default 10]
//        console_memory_probe - [seconds, default 10]
// The second form keeps the main window open for that long without connecting: the same program
// with no model window, the reference each model's figure is put against.
// ORVO_MODEL names the model the simulator at that location answers as (PloverX when unset); a
// window of another model counts as a failed run, so a figure is never put against the wrong model.
// Exit status 0 when that model's window read the whole device, 1 otherwise. The settings and
// the activity log go to a temporary folder, never to the user's own.

#include "config/OrvoEditions.h"
#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/models/gui/OrvoBuiltInWindows.h"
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

// The model the window was opened for, as the device identified itself: its fixed-length field
// may end in zero bytes or blanks, and the registry compares names without regard to case.
QString OpenedModel(const Tfrmmain& window)
{
    const TClassOrvoDeviceGUI* device = window.DeviceWindow();
    const TClassOrvoDeviceInfo* info = device ? device->OrvoDeviceInfo() : nullptr;
    if (!info)
        return QString();
    const QString name = info->DeviceClassName();
    return name.left(name.indexOf(QChar(0))).trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(CurrentOrvoEdition().LongName);
    RegisterBuiltInWindows();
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

    const QString model = qEnvironmentVariableIsEmpty("ORVO_MODEL")
        ? QStringLiteral("PloverX")
        : qEnvironmentVariable("ORVO_MODEL");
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
        if (port == QLatin1String("-")) {
            std::printf("main window open, no device\n");
            std::fflush(stdout);
            WaitFor([] { return false; }, seconds * 1000);
            window.close();
            SetDataFolderOverride(QString());
            return 0;
        }
        window.ConnectButton()->click();
        complete = WaitFor(
            [&] {
                const TClassOrvoDeviceGUI* device = window.DeviceWindow();
                return device && device->GetDeviceInformationReadComplete();
            },
            60000);
        const QString opened = OpenedModel(window);
        if (complete && opened.compare(model, Qt::CaseInsensitive) != 0) {
            std::printf("%s window expected, %s opened\n", qPrintable(model),
                qPrintable(opened.isEmpty() ? QStringLiteral("no model") : opened));
            complete = false;
        } else {
            std::printf("%s window %s\n", qPrintable(model),
                complete ? "open, device read; polling" : "did not complete its read");
        }
        std::fflush(stdout);
        WaitFor([] { return false; }, seconds * 1000);
        window.close();
    }
    SetDataFolderOverride(QString());
    return complete ? 0 : 1;
}
