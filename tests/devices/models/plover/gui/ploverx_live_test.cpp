// The PloverX window against a simulated PloverX on a pseudo-terminal, through the main window:
// what a technician sees and does, and what reaches the device.

#include "devices/models/plover/gui/PloverXWindow.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "link/comm/DevSimProcess.h"
#include "platform/DataFolder.h"
#include "shell/frm_main.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PloverXLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder override has to be in place before Tfrmmain is built, so that the main
        // window reads the install.ini written just below rather than a real one.
        ASSERT_TRUE(data.isValid());
        SetDataFolderOverride(data.path());
        QFile ini(QDir(data.path()).filePath(QStringLiteral("install.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The file turns the update search off and sets the user type to Technical, so every test
        // starts as a technician.
        ini.write("[General]\r\nSearchForUpdates=0\r\n[Configuration]\r\nUserType=Technical\r\n");
        ini.close();
        // A simulator without a pseudo-terminal path cannot be reached, so the test stops here and
        // prints the simulator's diagnostics rather than waiting out the connect timeout.
        ASSERT_FALSE(sim.Path().isEmpty()) << sim.Diagnostics().toStdString();
        main = std::make_unique<Tfrmmain>();
        main->show();
        // The prompt hook must be set before the connect click. It answers every connection prompt
        // with a serial connection to the simulator's path at 38400 with no flow control, and
        // returning true accepts it, so no dialog blocks the test.
        main->SetConnectionPrompt([this](const QString&, QString& chosen) {
            chosen = QStringLiteral("COM;") + sim.Path()
                + QStringLiteral(";38400;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;10;3");
            return true;
        });
        // Connect is clicked only once the supervisor reports state 2, with up to 5 s allowed for
        // that.
        ASSERT_TRUE(WaitFor([&] { return main->SupervisorState() == 2; }, 5000));
        QTest::mouseClick(main->ConnectButton(), Qt::LeftButton);
        // Up to 30 s are allowed for the device window to appear and finish creating its device
        // classes; if the wait fails, the main window's activity text is printed.
        ASSERT_TRUE(WaitFor(
            [&] { return main->DeviceWindow() && main->DeviceWindow()->GetDeviceClassesCreated(); },
            30000))
            << main->ActivityText().toStdString();
        // qobject_cast yields null when the opened device window is not a TfrmPloverX, and the
        // next assert catches that.
        window = qobject_cast<TfrmPloverX*>(main->DeviceWindow());
        ASSERT_NE(window, nullptr);
    }

    // The main window is destroyed while the override still points at the temporary folder, so its
    // shutdown writes there too; the override is cleared only afterwards.
    void TearDown() override
    {
        main.reset();
        SetDataFolderOverride(QString());
    }

    QTemporaryDir data;
    // The simulator is configured for the PloverX model with baud 0. SetUp checks that it has a
    // path before anything connects to it.
    DevSimProcess sim { { QStringLiteral("--model"), QStringLiteral("PloverX"),
        QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--exit-with-parent") } };
    std::unique_ptr<Tfrmmain> main;
    TfrmPloverX* window = nullptr;
};

TEST_F(PloverXLive, EveryFilterHasAViewerOfItsKindAndAMovedChannelReachesTheDevice)
{
    auto* device = window->Device();
    ASSERT_GT(device->FiltersCount(), 0);
    QList<TClassOrvoFilterViewer_v2*> viewers;
    // Filters are numbered from 1 to FiltersCount and a null slot is skipped. Each remaining
    // filter must have a viewer named FilterViewer plus its number that shows that same filter
    // object.
    for (int n = 1; n <= device->FiltersCount(); ++n) {
        TClassOrvoFilter_v2* filter = device->Filter(n);
        if (!filter)
            continue;
        auto* viewer = window->findChild<TClassOrvoFilterViewer_v2*>(
            QStringLiteral("FilterViewer") + QString::number(n));
        ASSERT_NE(viewer, nullptr) << "filter " << n;
        EXPECT_EQ(viewer->OrvoFilter(), filter);
        viewers << viewer;
    }
    // A count of exactly one shows the live refreshes did not rebuild the views after the first
    // build.
    EXPECT_EQ(window->ViewsBuiltCount(), 1);

    // Move the first filter to the bottom of its band and accept the status tab.
    TClassOrvoFilterViewer_v2* first = viewers.first();
    TClassOrvoFilter_v2* filter = first->OrvoFilter();
    ASSERT_NE(filter->SintA(), nullptr);
    // The target is the lowest channel in synthesizer A's structure. The next assert makes sure
    // the simulated filter starts on a different channel, otherwise a successful move could not be
    // told apart from no move at all.
    const int bottom = filter->SintA()->Structure().ChannelMin();
    ASSERT_NE(int(filter->SintA()->Channel()), bottom) << "the simulated filter starts elsewhere";
    // The status tab is brought forward before lowering the channel. The edit button then reading
    // "&Accept" shows that the lower click itself started the edit.
    window->PageControl()->setCurrentWidget(
        window->findChild<QWidget*>(QStringLiteral("tabStatus")));
    auto* low = first->findChild<QPushButton*>(QStringLiteral("btnLower"));
    ASSERT_NE(low, nullptr);
    QTest::mouseClick(low, Qt::LeftButton);
    auto* edit = window->findChild<QPushButton*>(QStringLiteral("TabStatus_btnEdit"));
    EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
    QTest::mouseClick(edit, Qt::LeftButton);

    // Once the tab's hold is over, the device's own status replies drive the synthesizer again:
    // it stays at the bottom only if the device took the write.
    ASSERT_TRUE(WaitFor([&] { return !device->LogicalInformationEditingStatusTab(); }, 15000));
    // The extra 1.5 s lets at least one fresh status reply arrive after the hold ends. Such a
    // reply would put the old channel back if the device had not taken the write.
    QTest::qWait(1500);
    // The lock object lives to the end of the test, so the channel is read while the device's
    // records are locked.
    const auto lock = device->LockRecords();
    EXPECT_EQ(int(filter->SintA()->Channel()), bottom);
}

// Renders the General, Status and Configuration tabs for the README; only when asked for.
TEST_F(PloverXLive, Screenshots)
{
    // The test is skipped unless ORVO_SCREENSHOT_DIR is set; the images are saved into that
    // directory, one per tab, under the names listed.
    const QByteArray dir = qgetenv("ORVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render screenshots";
    // A fixed size gives the images the same dimensions on every run.
    main->resize(820, 760);
    const struct
    {
        const char* tab;
        const char* file;
    } shots[] = { { "tabGeneral", "ploverx-general.png" }, { "tabStatus", "ploverx-status.png" },
        { "tabConfiguration", "ploverx-configuration.png" } };
    for (const auto& s : shots) {
        window->PageControl()->setCurrentWidget(window->findChild<QWidget*>(QLatin1String(s.tab)));
        // 700 ms gives the newly shown tab time to paint before the main window is grabbed.
        QTest::qWait(700);
        EXPECT_TRUE(
            main->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(s.file))));
    }
}

// Renders the window with the simulator stopped mid-session, and again once it runs on, for the
// README; only when asked for.
TEST_F(PloverXLive, NotAnsweringScreenshots)
{
    const QByteArray dir = qgetenv("ORVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ORVO_SCREENSHOT_DIR to render screenshots";
    main->resize(820, 760);
    window->PageControl()->setCurrentWidget(
        window->findChild<QWidget*>(QStringLiteral("tabStatus")));
    const struct
    {
        // Each step is a member function of DevSimProcess called on the simulator: Stop first,
        // then Continue. After each step the test waits for DeviceNotAnswering to match the row's
        // flag before grabbing.
        bool (DevSimProcess::*step)();
        bool notAnswering;
        const char* file;
    } shots[] = { { &DevSimProcess::Stop, true, "ploverx-not-answering.png" },
        { &DevSimProcess::Continue, false, "ploverx-answering-again.png" } };
    for (const auto& s : shots) {
        // A step that returns false ends the test before any wait or grab.
        ASSERT_TRUE((sim.*s.step)());
        ASSERT_TRUE(WaitFor([&] { return window->DeviceNotAnswering() == s.notAnswering; }, 15000))
            << main->ActivityText().toStdString();
        QTest::qWait(700);
        EXPECT_TRUE(
            main->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(s.file))));
    }
}

} // namespace
