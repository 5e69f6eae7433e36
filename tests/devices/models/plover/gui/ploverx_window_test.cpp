/*
 * These tests drive TfrmPloverX with no connection at all. Frames are marked as read directly on
 * the window's device object, RefreshDeviceForm is called by hand, and the writes the widgets
 * queue are pulled from the device's task list and picked out by command byte. Arrive stands in
 * for the device's reading, Writes for the link taking tasks, and errors collects what the window
 * reports. Because each test calls Arrive and RefreshDeviceForm before touching the widgets, the
 * views exist by the time they are looked up.
 */
#include "devices/models/plover/PloverXRequests.h"
#include "devices/models/plover/gui/PloverXWindow.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PloverXWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reported errors are collected in a list instead of being shown, so a test can check that
        // there were none.
        window.SetErrorReporter([this](const QString& t) { errors << t; });
        device = window.Device();
        // All the progress numbers in these tests count against this total of 21 frames.
        ASSERT_EQ(device->FramesTotalCount(), 21);
    }

    // Marks the first frames reads as done. It walks PloverXReadOrder first and returns as soon as
    // done reaches frames. Any frames left over are counted as 64-byte parameter blocks filled
    // with zeros, at most 14 of them, block 0 first.
    void Arrive(int frames)
    {
        int done = 0;
        for (const TOrvoCmd& c : PloverXReadOrder) {
            if (done++ >= frames)
                return;
            device->WriteFrameReadOk(c.Cmd, c.Index);
        }
        for (uint8_t b = 0; done < frames && b < 14; ++b, ++done)
            device->PloverXParameters().WriteParameter64DataBlock(b, QByteArray(64, '\0'));
    }

    // Returns the pending frames whose command byte equals cmd, in queue order, with the head
    // handed out by GetNextTask placed first.
    QList<QByteArray> Writes(uint8_t cmd)
    {
        // Writes reach the task list on the device's next round, which also hands out the head.
        QList<QByteArray> tasks { device->GetNextTask() };
        QList<QByteArray> rest;
        EXPECT_TRUE(device->Tasks().GetTaskList(rest));
        tasks << rest;
        QList<QByteArray> out;
        // Byte 3 is the command byte in the frames these tests take apart, so a frame of 3 bytes
        // or fewer is skipped.
        for (const QByteArray& t : tasks) {
            if (t.size() > 3 && uint8_t(t.at(3)) == cmd)
                out << t;
        }
        return out;
    }

    TfrmPloverX window;
    TClassOrvoDeviceInfoPloverX* device = nullptr;
    QStringList errors;
};

TEST_F(PloverXWindow, ShowsProgressAndBuildsItsViewsOnce)
{
    Arrive(20);
    window.RefreshDeviceForm();
    // 20 of 21 frames is 95.2%, which the label shows as 95.
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("TabStartup_lblShow"))->text(),
        QStringLiteral("Retrieving Device Information 95% ..."));
    Arrive(21);
    window.RefreshDeviceForm();
    // The second refresh after the last frame must reuse the views; ViewsBuiltCount staying at 1
    // proves it.
    window.RefreshDeviceForm();
    EXPECT_EQ(window.ViewsBuiltCount(), 1);
    EXPECT_NE(window.findChild<QSpinBox*>(QStringLiteral("speattUL20db")), nullptr);
    EXPECT_NE(window.findChild<QSpinBox*>(QStringLiteral("speattAGCDL21db")), nullptr);
    // The uplink attenuation spin boxes stop at 20 dB while the downlink AGC ones reach 21 dB.
    EXPECT_EQ(window.findChild<QSpinBox*>(QStringLiteral("speattUL21db")), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The configuration tab shows the downlink composite output power beside the AD points it comes
// from, and its serial-number box takes no more than the 8 characters 0x57 carries.
TEST_F(PloverXWindow, ConfigurationTabShowsTheOutputPowerAndLimitsTheSerialNumber)
{
    Arrive(21);
    window.RefreshDeviceForm();
    window.RefreshDeviceForm();
    auto* general = window.findChild<QLabel*>(QStringLiteral("tabGeneral_lblOutputPower"));
    auto* configuration
        = window.findChild<QLabel*>(QStringLiteral("tabConfiguration_lblOutputPower"));
    ASSERT_NE(configuration, nullptr);
    EXPECT_TRUE(configuration->text().endsWith(QStringLiteral(" dBm")));
    EXPECT_EQ(configuration->text(), general->text());
    auto* serial = window.findChild<QLineEdit*>(QStringLiteral("tabConfiguration_edtSerialNumber"));
    ASSERT_NE(serial, nullptr);
    // Ten characters are typed but the box keeps only the first eight.
    QTest::keyClicks(serial, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(serial->text(), QStringLiteral("ABCDEFGH"));
}

TEST_F(PloverXWindow, StatusAcceptQueuesTheStatusWrite)
{
    Arrive(21);
    window.RefreshDeviceForm();
    window.show();
    // The queue is emptied so that only writes caused by the clicks below are counted.
    device->ClearAllTasks();
    auto* edit = window.findChild<QPushButton*>(QStringLiteral("TabStatus_btnEdit"));
    auto* ul = window.findChild<QSpinBox*>(QStringLiteral("TabStatus_speAttenuationUL"));
    auto* dl = window.findChild<QSpinBox*>(QStringLiteral("TabStatus_speAttenuationDL"));
    ASSERT_TRUE(edit && ul && dl);
    // The first click enters edit mode and the second accepts; the button text going back to
    // "&Edit" confirms the accept.
    QTest::mouseClick(edit, Qt::LeftButton);
    ul->setValue(10);
    dl->setValue(25); // beyond the 18 dB the device takes
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    const QList<QByteArray> writes = Writes(OrvoCommand::StatusWrite);
    ASSERT_EQ(writes.size(), 1);
    // The body is the frame without its 5 leading bytes and 3 trailing bytes, so a frame must be
    // StatusWriteSize + 8 bytes long. Byte 4 of the frame, checked to be 0 below, is the page
    // index.
    const QByteArray body = writes[0].mid(5, writes[0].size() - 8);
    ASSERT_EQ(body.size(), PloverX::StatusWriteSize);
    EXPECT_EQ(uint8_t(body.at(0)), 10);
    EXPECT_EQ(uint8_t(body.at(1)), 18);
    EXPECT_EQ(uint8_t(body.at(2)), PloverX::StatusWriteMarker);
    EXPECT_EQ(uint8_t(writes[0].at(4)), 0);
    // Accepting also starts the device's status tab hold at EditCountdown.
    EXPECT_EQ(device->LogicalInformationEditingStatusTabCount(), PloverX::EditCountdown);
}

TEST_F(PloverXWindow, KeyCommandTogglesPeriodsTwiceBackToTheStart)
{
    Arrive(21);
    window.RefreshDeviceForm();
    window.show();
    // The window is made active so the key press below reaches it as the focused window.
    QApplication::setActiveWindow(&window);
    // The running periods after the first reading, for the default user too; the key command
    // then moves between technical and default periods.
    EXPECT_EQ(device->FramesRate(), PloverX::RunningFramesRate);
    // The command is Ctrl+Alt+Shift+T. Three presses go running, default user, running, so two
    // presses make a full cycle.
    const auto press = [&] {
        QTest::keyClick(
            &window, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    };
    press();
    EXPECT_EQ(device->FramesRate(), PloverX::RunningFramesRate);
    press();
    EXPECT_EQ(device->FramesRate(), PloverX::DefaultUserFramesRate);
    press();
    EXPECT_EQ(device->FramesRate(), PloverX::RunningFramesRate);
}

TEST_F(PloverXWindow, ConfigurationChangesQueuePage0AndAcceptQueuesBothPages)
{
    Arrive(21);
    // Technical user type is set before the refresh, which builds the configuration widgets.
    window.SetUserType(TUserType::Technical);
    window.RefreshDeviceForm();
    window.RefreshDeviceForm();
    window.show();
    device->ClearAllTasks();
    auto* agc = window.findChild<QSpinBox*>(QStringLiteral("tabConfiguration_speAGCVRCONUL"));
    ASSERT_NE(agc, nullptr);
    // Changing the spin box alone queues a page 0 configuration write, with the new value as the
    // first body byte (frame byte 5).
    agc->setValue(77);
    QList<QByteArray> page0 = Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(page0.size(), 1);
    EXPECT_EQ(uint8_t(page0[0].at(4)), 0);
    EXPECT_EQ(uint8_t(page0[0].at(5)), 77);

    device->ClearAllTasks();
    auto* edit = window.findChild<QPushButton*>(QStringLiteral("tabConfiguration_btnEdit"));
    EXPECT_EQ(edit->text(), QStringLiteral("&Accept")); // the change started the edit
    QTest::mouseClick(edit, Qt::LeftButton);
    const QList<QByteArray> writes = Writes(OrvoCommand::ConfigWrite);
    // Accepting queues page 0 and then page 1. Page 1's frame is the 8 framing bytes plus
    // ConfigPage1Size.
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(uint8_t(writes[0].at(4)), 0);
    EXPECT_EQ(uint8_t(writes[1].at(4)), 1);
    EXPECT_EQ(writes[1].size(), 8 + PloverX::ConfigPage1Size);
}

TEST_F(PloverXWindow, ConfigurationFileRoundTripAndRefusal)
{
    Arrive(21);
    window.RefreshDeviceForm();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("px.txt"));
    QString error;
    // A configuration saved from the device and loaded straight back queues three configuration
    // writes.
    ASSERT_TRUE(window.SaveConfigurationTo(path, &error)) << error.toStdString();
    device->ClearAllTasks();
    ASSERT_TRUE(window.LoadConfigurationFrom(path, &error)) << error.toStdString();
    EXPECT_EQ(Writes(OrvoCommand::ConfigWrite).size(), 3);

    QFile junk(dir.filePath(QStringLiteral("junk.txt")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a configuration\n");
    junk.close();
    device->ClearAllTasks();
    // A file that is not a configuration is refused with an error message and queues no write. A
    // missing file is refused as well.
    EXPECT_FALSE(window.LoadConfigurationFrom(junk.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(Writes(OrvoCommand::ConfigWrite).isEmpty());
    EXPECT_FALSE(window.LoadConfigurationFrom(dir.filePath(QStringLiteral("missing.txt")), &error));
}

} // namespace
