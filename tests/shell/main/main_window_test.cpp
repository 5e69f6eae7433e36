/*
 * Runs the main window against the device simulator and a few registry calls. Each fixture test
 * gets its own temporary data folder and clears the override when it ends. A test that connects
 * feeds the simulator's terminal path through SetConnectionPrompt, then calls Connect, which waits
 * for supervisor state 2 (the state the fault tests name Idle) before clicking. The tests that use
 * the Martin model put StubWindow in place of its device window and register an empty function for
 * it afterwards. The screenshot test stands apart and is skipped unless a folder for the image is
 * given.
 */
#include "config/OrvoPOrvoIniFile_v2.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "link/ThdCommunication.h"
#include "link/comm/DevSimProcess.h"
#include "logging/ThdLogFile.h"
#include "platform/DataFolder.h"
#include "devices/window/DeviceWindowFactory.h"
#include "shell/frm_main.h"
#include "support/WaitFor.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The supervisor steps every 100 ms and a connection takes a few of its rounds.
constexpr int SupervisorMs = 10000;

// Each test gets its own data folder, with a settings file that keeps the update check off.
class MainWindow : public ::testing::Test
{
protected:
    // The override must be in place before any Tfrmmain is built, so its settings and day log go
    // to the temporary folder and not the user's.
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        SetDataFolderOverride(dataDir.path());
        // Update search off so no test waits on the network; logging on so TodaysLog has something
        // to read.
        WriteSettings(QStringLiteral("[General]\r\nSearchForUpdates=0\r\nLogEnabled=1\r\n"));
    }
    // QTemporaryDir deletes its folder when the fixture is destroyed, so the override is cleared
    // first and no later code writes into a removed path.
    void TearDown() override { SetDataFolderOverride(QString()); }

    // Truncates install.ini, so a later call replaces everything SetUp wrote;
    // StatusBarShowsTheUserMode's text, for one, no longer turns logging on.
    void WriteSettings(const QString& text)
    {
        QFile f(dataDir.filePath(QStringLiteral("install.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }

    // Same semicolon-separated connection string the fault tests give the prompt, with the
    // terminal path as its second field.
    static QString PtyConnection(const QString& path)
    {
        return QStringLiteral("COM;") + path
            + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;30;3");
    }

    // A missing day file yields an empty string, so a check on its lines fails on content rather
    // than on opening.
    QString TodaysLog() const
    {
        QFile f(QDir(dataDir.path()).filePath(TThreadLogFile::DailyFileName(QDate::currentDate())));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromLocal8Bit(f.readAll());
    }

    // The supervisor forgets a click that comes before its first reset, as at start-up.
    void Connect(Tfrmmain& window)
    {
        ASSERT_TRUE(WaitFor([&] { return window.SupervisorState() == 2; }, SupervisorMs));
        QTest::mouseClick(window.ConnectButton(), Qt::LeftButton);
    }

    QTemporaryDir dataDir;
};

TEST_F(MainWindow, CancellingTheDialogLeavesTheProgramIdle)
{
    Tfrmmain window;
    window.show();
    // The real dialog, cancelled by a click as a user would.
    bool dialogSeen = false;
    // Armed before the click, because the modal dialog blocks inside the click; the timer fires in
    // the dialog's own event loop, 300 ms later. If no dialog is up then, dialogSeen stays false
    // and the wait below fails.
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = true;
        const auto buttons = dialog->findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            if (b->text().contains(QStringLiteral("Cancel"))) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // No button labelled Cancel: reject() closes the dialog the same way.
        dialog->reject();
    });
    Connect(window);
    // Both conditions are needed: state 2 alone would also hold if the click had been dropped and
    // no dialog ever shown.
    ASSERT_TRUE(WaitFor([&] { return dialogSeen && window.SupervisorState() == 2; }, SupervisorMs));
    EXPECT_TRUE(window.ConnectButton()->isEnabled());
    EXPECT_EQ(window.ConnectButton()->text(), QStringLiteral("&Connect"));
    EXPECT_EQ(window.CommunicationThread(), nullptr);
    EXPECT_FALSE(AppFlags.Connecting.load());
}

TEST_F(MainWindow, UnknownModelHaltsAndReturnsToIdleWithoutAThread)
{
    // A model name the console does not know, so identification must end in a halt and not in a
    // device window.
    DevSimProcess sim({ QStringLiteral("--model"), QStringLiteral("Nonesuch"),
        QStringLiteral("--baud"), QStringLiteral("0") });
    ASSERT_FALSE(sim.Path().isEmpty()) << sim.Diagnostics().toStdString();
    Tfrmmain window;
    window.SetConnectionPrompt([&](const QString&, QString& chosen) {
        chosen = PtyConnection(sim.Path());
        return true;
    });
    Connect(window);
    ASSERT_TRUE(WaitFor([&] {
        return window.ActivityText().contains(
                   QStringLiteral("Device Unknown.  Please Upgrade to the latest version."))
            && window.SupervisorState() == 2;
    }, SupervisorMs)) << window.ActivityText().toStdString();
    EXPECT_TRUE(window.ActivityText().contains(QStringLiteral("Connection Halted!")));
    EXPECT_EQ(window.CommunicationThread(), nullptr);
    EXPECT_EQ(window.DeviceWindow(), nullptr);
    EXPECT_EQ(window.ConnectButton()->text(), QStringLiteral("&Connect"));
    EXPECT_TRUE(window.ConnectButton()->isEnabled());
}

// A bare device window whose title marks it; the main window appends that title to its own, which
// the test below checks.
class StubWindow : public TClassOrvoDeviceGUI
{
public:
    StubWindow() { setWindowTitle(QStringLiteral("Stub")); }
};

TEST_F(MainWindow, ClosingWhileConnectedStopsEverythingAndLogsLast)
{
    DevSimProcess sim({ QStringLiteral("--model"), QStringLiteral("Martin"),
        QStringLiteral("--baud"), QStringLiteral("0") });
    ASSERT_FALSE(sim.Path().isEmpty());
    // Returns true only for a model name the registry knows; UnknownModelNamesHaveNoWindow shows
    // false for an unknown one.
    ASSERT_TRUE(
        RegisterDeviceWindow(QStringLiteral("Martin"), [](QWidget* parent) -> TClassOrvoDeviceGUI* {
            auto* w = new StubWindow;
            w->setParent(parent);
            return w;
        }));
    {
        // The window lives in this block so its destruction, and with it the log writer's
        // shutdown, happens before the day log is read.
        Tfrmmain window;
        window.show();
        window.SetConnectionPrompt([&](const QString&, QString& chosen) {
            chosen = PtyConnection(sim.Path());
            return true;
        });
        Connect(window);
        ASSERT_TRUE(WaitFor([&] { return window.SupervisorState() == 6; }, SupervisorMs))
            << window.ActivityText().toStdString();
        EXPECT_NE(window.DeviceWindow(), nullptr);
        EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" Stub")));
        EXPECT_EQ(window.ConnectButton()->text(), QStringLiteral("&Disconnect"));
        // close() itself must stop the connection: the checks right after it allow no wait.
        window.close();
        EXPECT_EQ(window.CommunicationThread(), nullptr);
        EXPECT_EQ(window.DeviceWindow(), nullptr);
    }
    RegisterDeviceWindow(QStringLiteral("Martin"), {});
    // The log writer's stop message has to be the last non-empty line, so nothing was logged after
    // it stopped.
    const QStringList lines = TodaysLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Log Thread Execution stopped.")))
        << lines.last().toStdString();
}

TEST_F(MainWindow, ClosingTheDeviceWindowEndsTheConnection)
{
    DevSimProcess sim({ QStringLiteral("--model"), QStringLiteral("Martin"),
        QStringLiteral("--baud"), QStringLiteral("0") });
    ASSERT_FALSE(sim.Path().isEmpty());
    RegisterDeviceWindow(QStringLiteral("Martin"), [](QWidget* parent) -> TClassOrvoDeviceGUI* {
        auto* w = new StubWindow;
        w->setParent(parent);
        return w;
    });
    Tfrmmain window;
    window.show();
    window.SetConnectionPrompt([&](const QString&, QString& chosen) {
        chosen = PtyConnection(sim.Path());
        return true;
    });
    Connect(window);
    ASSERT_TRUE(WaitFor([&] { return window.SupervisorState() == 6; }, SupervisorMs));
    // Closing only the device window, not the main window, must bring the supervisor back to state
    // 2 and release the thread.
    window.DeviceWindow()->close();
    ASSERT_TRUE(WaitFor([&] { return window.SupervisorState() == 2; }, SupervisorMs));
    EXPECT_EQ(window.DeviceWindow(), nullptr);
    EXPECT_EQ(window.CommunicationThread(), nullptr);
    EXPECT_GE(window.width(), 490);
    EXPECT_GE(window.height(), 404);
    RegisterDeviceWindow(QStringLiteral("Martin"), {});
}

TEST_F(MainWindow, StatusBarShowsTheUserMode)
{
    WriteSettings(QStringLiteral("[General]\r\nSearchForUpdates=0\r\n[Configuration]\r\n"
                                 "UserType=Engineer\r\n"));
    Tfrmmain window;
    EXPECT_EQ(window.StatusPanelText(1), QStringLiteral(" Engineer Mode"));
    EXPECT_TRUE(window.StatusPanelText(2).startsWith(QStringLiteral(" v ")));
}

TEST_F(MainWindow, OnlyCtrlShiftClickOnTheLightOpensThePassword)
{
    Tfrmmain window;
    window.show();
    auto* light = window.findChild<TOrvoActivityLight*>(QStringLiteral("ledCommunicationSignal"));
    ASSERT_NE(light, nullptr);
    bool dialogSeen = false;
    // Each call arms a fresh one-shot check 200 ms ahead; the 300 ms waits below let it run before
    // dialogSeen is read.
    auto watch = [&] {
        QTimer::singleShot(200, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogSeen = true;
                qobject_cast<QDialog*>(modal)->reject();
            }
        });
    };
    watch();
    // An extra Alt makes the modifiers differ from Ctrl+Shift alone, so no dialog may open.
    QTest::mouseClick(
        light, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_FALSE(dialogSeen);
    watch();
    QTest::mouseClick(light, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(300);
    EXPECT_TRUE(dialogSeen);
}

TEST_F(MainWindow, UnknownModelNamesHaveNoWindow)
{
    // Lookups ignore case (ploverx, PLOVERX), and a hyphen in the model name turns into an
    // underscore in the class name.
    EXPECT_EQ(DeviceWindowModelNames().size(), 24);
    EXPECT_EQ(DeviceWindowClassName(QStringLiteral("ploverx")), QStringLiteral("TfrmPloverX"));
    EXPECT_EQ(DeviceWindowClassName(QStringLiteral("Osprey-2xHeronLP")),
        QStringLiteral("TfrmOsprey_2xHeronLP"));
    EXPECT_FALSE(RegisterDeviceWindow(
        QStringLiteral("Nonesuch"), [](QWidget*) -> TClassOrvoDeviceGUI* { return nullptr; }));
    // A name without a registered window yields nullptr rather than a default window.
    EXPECT_EQ(CreateDeviceWindow(QStringLiteral("Egret1"), nullptr), nullptr);
    std::unique_ptr<TClassOrvoDeviceGUI> ploverX(
        CreateDeviceWindow(QStringLiteral("PLOVERX"), nullptr));
    ASSERT_NE(ploverX, nullptr);
    EXPECT_EQ(ploverX->windowTitle(), QStringLiteral("PloverX"));
}

} // namespace

namespace {

// Renders the idle main window for the README; runs only when asked for (a real display).
TEST(Screenshots, MainWindow)
{
    // Empty or unset means no display is promised, so the test is skipped.
    const QByteArray dir = qgetenv("ORVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render screenshots";
    QTemporaryDir data;
    // No install.ini is written here, so the window starts with default settings.
    SetDataFolderOverride(data.path());
    {
        Tfrmmain window;
        window.show();
        // Gives the window 1.8 s to start up and draw before it is grabbed.
        QTest::qWait(1800);
        const QString file
            = QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("main-window.png"));
        EXPECT_TRUE(window.grab().save(file));
    }
    SetDataFolderOverride(QString());
}

} // namespace
