#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// One QApplication for every suite: widget tests need it, and core tests that use queued
// signals or timers need an event loop too. Tests run on the offscreen platform.
int main(int argc, char** argv)
{
    // Qt wants a private runtime folder; CI runs as root without a login session.
    if (qgetenv("XDG_RUNTIME_DIR").isEmpty()) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/orvo-tests-runtime";
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
