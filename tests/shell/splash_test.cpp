/*
 * Checks the startup splash and the opener of installer locations. For each edition, the splash
 * must have a fixed size, no frame, exactly the edition's picture visible and the edition's texts,
 * with its timer running. Its timer must stop after the given duration. ShowForStartup must return
 * on time while the event loop is kept busy, leaving no splash window behind. Only web addresses
 * may pass IsOpenableLocation, and OpenWithDefaultHandler must refuse the rest.
 */
#include "support/QStringPrinter.h"
#include "shell/OpenWithDefaultHandler.h"
#include "shell/frm_splash.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Splash, ShowsTheEditionsBranding)
{
    for (const TOrvoEdition& edition : OrvoEditions()) {
        TfrmSplashQuintar splash;
        splash.show();
        splash.Initialize(edition);
        EXPECT_EQ(splash.size(), QSize(640, 480));
        EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        const char* pictures[] = { "jvImageQuintar", "jvImagePartner1", "jvImagePartner2" };
        // The labels are checked in index order against SplashPicture: for example, SplashPicture
        // 1 must show only jvImagePartner1 and hide the other two.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                splash.findChild<QLabel*>(pictures[i])->isVisible(), i == edition.SplashPicture)
                << pictures[i];
        EXPECT_EQ(splash.findChild<QLabel*>("lblApplicationName")->text(), edition.LongName);
        EXPECT_EQ(splash.findChild<QLabel*>("lblApplicationOwner")->text(), edition.OwnerLine);
        EXPECT_TRUE(
            splash.findChild<QLabel*>("lblApplicationVersion")->text().startsWith("Version "));
        EXPECT_EQ(splash.InstallerLocation(), edition.InstallerLocation);
        // Initialize starts the display timer but must not start the version check.
        EXPECT_TRUE(splash.IsTimerRunning());
        EXPECT_FALSE(splash.IsCheckVersionRunning());
    }
}

TEST(Splash, TimerRunsForItsDurationOnly)
{
    TfrmSplashQuintar splash;
    EXPECT_FALSE(splash.IsTimerRunning()) << "not before Initialize";
    EXPECT_EQ(TfrmSplashQuintar::SplashDurationMs, 4000);
    // A 300 ms duration keeps the test short. The thread then sleeps 400 ms without processing
    // events, so the timer must report stopped without any event being delivered.
    splash.Initialize(DefaultOrvoEdition(), 300);
    EXPECT_TRUE(splash.IsTimerRunning());
    QThread::msleep(400);
    EXPECT_FALSE(splash.IsTimerRunning());
}

TEST(Splash, GoesAwayOnTimeWhateverTheProgramDoesMeanwhile)
{
    // A busy main window: a handler that keeps the user interface thread occupied.
    QTimer busy;
    // Each 10 ms tick blocks the user interface thread for 40 ms, so the event loop is occupied
    // most of the time while the splash is up.
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(40); });
    busy.start(10);
    QElapsedTimer t;
    t.start();
    TfrmSplashQuintar::ShowForStartup(DefaultOrvoEdition(), 500);
    busy.stop();
    // For a 500 ms duration the call must take at least 450 ms and under 3000 ms, which leaves
    // room for the busy handler's delays.
    EXPECT_GE(t.elapsed(), 450);
    EXPECT_LT(t.elapsed(), 3000);
    // After ShowForStartup returns, no top-level widget named frmSplashQuintar may remain.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("frmSplashQuintar"));
}

TEST(OpenWithDefaultHandler, OnlyWebAddressesAreOpened)
{
    EXPECT_TRUE(IsOpenableLocation(DefaultOrvoEdition().InstallerLocation));
    EXPECT_TRUE(IsOpenableLocation(QStringLiteral("http://example.com/setup.exe")));
    // Each of these must fail the check, and OpenWithDefaultHandler must return false for it.
    for (const char* bad : { "", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
             "https://", "cmd.exe /c del", "C:\\\\Windows\\\\system32\\\\calc.exe" }) {
        EXPECT_FALSE(IsOpenableLocation(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(OpenWithDefaultHandler(QString::fromLatin1(bad))) << bad;
    }
}

} // namespace
