/*
 * Renders two of the shell's dialogs, each filled with fixed inputs, to PNG files in the folder
 * named by ORVO_SCREENSHOT_DIR. Each test skips when that variable is empty. Each test builds and
 * fills its dialog, then hands it to Save, which shows it, waits for it to be drawn and writes the
 * picture.
 */
#include "common/OrvoTypesandConstants.h"
#include "shell/OrvoChooseConnection_v2.h"
#include "shell/frm_administration.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

// Renders the shell's dialogs to PNG for the documentation. Runs only when asked for, by
// scripts/screenshots-shell, which sets ORVO_SCREENSHOT_DIR and a real (virtual) display.
namespace {

QString ScreenshotFolder()
{
    return qEnvironmentVariable("ORVO_SCREENSHOT_DIR");
}

// Shows the widget, waits until the window system reports it exposed, then gives it 200 ms more so
// that pending paints land before the grab. A failed save fails the test with the file's path in
// the message.
void Save(QWidget& widget, const QString& name)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(200);
    const QString file = QDir(ScreenshotFolder()).filePath(name);
    ASSERT_TRUE(widget.grab().save(file, "PNG")) << file.toStdString();
}

TEST(Screenshots, ConnectionDialog)
{
    if (ScreenshotFolder().isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render the screenshots";
    // The two lambdas supply the port list and the pairs of link path and the port it points to,
    // so the dialog shows the same ports whatever machine renders it.
    TOrvoChooseConnection_v2::TPortSource ports {
        [] {
            return QStringList { QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0") };
        },
        [] {
            return QList<QPair<QString, QString>> {
                { QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K5B2X-if00-port0"),
                    QStringLiteral("/dev/ttyUSB0") }
            };
        },
    };
    TOrvoChooseConnection_v2 dialog(nullptr, ports);
    // Fills the dialog's fields from a connection string naming one of the listed ports, so the
    // picture shows a chosen port rather than empty fields.
    dialog.SetConnectionParameters(QStringLiteral(
        "COM;/dev/ttyUSB0;38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;100;3"));
    Save(dialog, QStringLiteral("connection-dialog.png"));
}

TEST(Screenshots, AdministrationDialog)
{
    if (ScreenshotFolder().isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render the screenshots";
    TfrmAdministration dialog;
    dialog.SetLogEnabled(true);
    dialog.SetSearchForUpdates(true);
    // Technical is set so the dialog is pictured in that user type, beside the two ticked options.
    dialog.SetUserType(TUserType::Technical);
    Save(dialog, QStringLiteral("administration-dialog.png"));
}

} // namespace
