// The Plover window driven as a technician drives it: the reading progress, the status and
// configuration writes from the controls, the key command, the change-of-model grid and the
// configuration report.

#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverTestReplies.h"
#include "devices/models/plover/gui/PloverWindow.h"
#include "devices/views/ClassOrvoFilterViewerKind9_v2.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Configuration page 0: the synthesizer offsets (16 bits each), AGC references 140 and 141, the
// attenuation table 200 - i, the AGC table 10 + i and five AD points.
QByteArray ConfigPage0(int16_t offset1 = 5, int16_t offset2 = -3)
{
    // The offsets go in as unsigned 16-bit values, so a negative offset wraps: -3 is stored as
    // 0xFFFD.
    QByteArray config;
    OrvoAppendU16(config, uint16_t(offset1));
    OrvoAppendU16(config, uint16_t(offset2));
    config += Bytes({ 140, 141 });
    // Twenty-one attenuation entries run from 200 down to 180, so entry 20 holds 180, which is the
    // value speatt20db shows. The 22 AGC entries run from 10 to 31, and entry 21 holds 31.
    for (int i = 0; i < 21; ++i)
        config.append(char(200 - i));
    for (int i = 0; i < 22; ++i)
        config.append(char(10 + i));
    // The fifth AD point, 180, is the value the report lists as Value[05].
    return config + Bytes({ 20, 60, 100, 140, 180 });
}

// A fresh fixture, with a new window and an empty error list, is built for each TEST_F, so no test
// sees another's queue, log or edit state.
class PloverWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Errors are collected instead of shown, so a test can require none or exactly one
        // message.
        window.SetErrorReporter([this](const QString& text) { errors << text; });
        // The pointer is kept so the helpers can read the device's counters and queued tasks
        // directly.
        device = window.Device();
    }

    // A frame the window rejects is a non-fatal failure, and the test goes on with the remaining
    // pages.
    void Feed(const QByteArray& frame) { EXPECT_TRUE(window.ProcessOrvoFrame(frame)); }

    // Every page of a reading as a Plover answers it.
    void ReadDevice()
    {
        Feed(InitPage0("SN123456", "BDA", "PLV-800", "Plover"));
        Feed(Reply(0x1E, 1, QByteArray("\x07", 1) + "Booster"));
        Feed(Reply(0x39, 0, ConfigPage0()));
        Feed(Reply(0x15, 0,
            QByteArray(16, 'F') + char(2) + char(9) + QByteArray(16, 'H') + char(1) + char(1)
                + Bytes({ 65, 70, 15, 18, 18, 19, 30, 31 })));
        // The first two bytes, 0x21 and 0x03, are the filter-type code that the unknown-type test
        // replaces with 0xFF 0xFF.
        Feed(Reply(0x15, 1, Bytes({ 0x21, 0x03, 0xC9, 0x02 })));
        // Normal, amplifiers on; attenuations 10 and 4; synthesizer 1 on, 2 off; channel 0x0123.
        Feed(Reply(0x32, 0, Bytes({ 0x05, 10, 4, 1, 2, 0x01, 0x23, 0x01 })));
        Feed(Reply(0x32, 1, Bytes({ 5, 3, 12, 15, 0, 0, 0, 0 })));
        // These two 77s come back as the spePWM value and as the first two bytes of every 4-byte
        // write at 0x29/2.
        Feed(Reply(0x32, 2, Bytes({ 77, 77 })));
    }

    // A complete reading seen by the window, shown, with an empty queue and log.
    void Connect(TUserType user = TUserType::Default, bool changeModel = false)
    {
        window.SetUserType(user);
        window.SetChangeModelEnabled(changeModel);
        ReadDevice();
        // Every page fed above must count as read, or the later view checks would run against a
        // half-read device.
        ASSERT_EQ(device->FramesReadOkCount(), device->FramesTotalCount());
        // Two refreshes after the last page, as the stand-alone test below also does; further
        // refreshes do not rebuild the views, since the first test still counts one build after
        // five ticks.
        window.RefreshDeviceForm();
        window.RefreshDeviceForm();
        window.show();
        // The queue and the log are emptied so a test sees only the requests and lines its own
        // actions cause; the result of Logged() is thrown away on purpose.
        device->ClearAllTasks();
        Logged();
    }

    // A missing widget is recorded as a failure that names it, and nullptr is still returned;
    // callers that go on to dereference it would crash.
    template <class T> T* Child(const QString& name)
    {
        T* w = window.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    void ShowTab(const char* name)
    {
        // Tabs are found by object name, not by index, so hidden tabs do not shift the lookup.
        window.PageControl()->setCurrentWidget(Child<QWidget>(QString::fromLatin1(name)));
    }

    bool Visible(const char* tab)
    {
        QTabWidget* pages = window.PageControl();
        // A page that is not in the tab widget gives index -1 here.
        return pages->isTabVisible(pages->indexOf(Child<QWidget>(QString::fromLatin1(tab))));
    }

    // Decodes every frame in the device's task queue, in queue order; if the list cannot be read,
    // that is a failure and an empty list comes back.
    QList<TQueuedRequest> Requests()
    {
        QList<QByteArray> frames;
        EXPECT_TRUE(device->Tasks().GetTaskList(frames));
        QList<TQueuedRequest> out;
        for (const QByteArray& f : frames)
            out << ParseRequest(f);
        return out;
    }

    // Keeps only the requests for one command and index, still in queue order, so a test can count
    // writes and reads separately.
    QList<TQueuedRequest> RequestsOf(uint8_t cmd, uint8_t index)
    {
        QList<TQueuedRequest> out;
        for (const TQueuedRequest& r : Requests()) {
            if (r.Cmd == cmd && r.Index == index)
                out << r;
        }
        return out;
    }

    QStringList Logged()
    {
        QStringList lines;
        // Reads log lines until an empty string comes back, so the log ends up drained.
        for (QString l = window.GetNextLog(); !l.isEmpty(); l = window.GetNextLog())
            lines << l;
        return lines;
    }

    TfrmPlover window;
    TClassOrvoDeviceInfoPlover* device = nullptr;
    QStringList errors;
};

TEST_F(PloverWindow, ShowsProgressThenBuildsTheViewsOnceEveryPageHasArrived)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plover"));
    auto* label = Child<QLabel>(QStringLiteral("TabStartup_lblShow"));
    ASSERT_NE(label, nullptr);
    // Nothing counts as read from here, so each step controls exactly how many pages have arrived.
    device->ClearFramesReadOk();
    struct Step
    {
        int arrived;
        const char* text;
    };
    // Nine pages make a reading; the percentage is rounded to nearest.
    const Step steps[] = {
        { 0, "Retrieving Device Information 0% ..." },
        { 1, "Retrieving Device Information 11% ..." },
        { 5, "Retrieving Device Information 56% ..." },
        { 8, "Retrieving Device Information 89% ..." },
    };
    for (const Step& s : steps) {
        // The first s.arrived pages are marked again on each step; pages already marked stay
        // marked. At 1 of 9 the label shows 11%, 5 of 9 is 55.6 and shows 56%, and 8 of 9 is 88.9
        // and shows 89%.
        for (int i = 0; i < s.arrived; ++i)
            device->WriteFrameReadOk(PloverReadOrder[i].Cmd, PloverReadOrder[i].Index);
        EXPECT_TRUE(window.RefreshDeviceForm());
        EXPECT_EQ(label->text(), QString::fromLatin1(s.text));
        EXPECT_FALSE(Visible("tabStatus"));
        EXPECT_FALSE(Visible("tabGeneral"));
        EXPECT_EQ(window.ViewsBuiltCount(), 0);
        EXPECT_EQ(window.findChild<TClassOrvoFilterViewer_v2*>(), nullptr);
    }

    // The ninth page, index 8, completes the reading.
    device->WriteFrameReadOk(PloverReadOrder[8].Cmd, PloverReadOrder[8].Index);
    // Five ticks still give one build, which shows a refresh does not build the views twice.
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_TRUE(window.RefreshDeviceForm());
    EXPECT_EQ(window.ViewsBuiltCount(), 1);
    EXPECT_EQ(window.GetFramesReadPercentage(), 100);
    EXPECT_TRUE(window.GetDeviceClassesCreated());
    EXPECT_FALSE(Visible("TabStartup"));
    EXPECT_TRUE(Visible("tabStatus"));
    EXPECT_FALSE(Visible("tabConfiguration"));
    EXPECT_FALSE(Visible("tabDeviceModel"));
    EXPECT_EQ(window.PageControl()->currentWidget(), Child<QWidget>(QStringLiteral("tabStatus")));
    // The one filter of kind 9 in its viewer, in user mode for the default user.
    const auto viewers = window.findChildren<TClassOrvoFilterViewer_v2*>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->objectName(), QStringLiteral("FilterViewer1"));
    EXPECT_NE(qobject_cast<TClassOrvoFilterViewerKind9_v2*>(viewers[0]), nullptr);
    EXPECT_EQ(viewers[0]->ViewMode(), ViewModeUser);
    // The run-time tables, by their names.
    for (int i = 0; i < 22; ++i) {
        // Names are zero-padded to two digits, so i = 5 gives speatt05db. The attenuation table
        // stops at 20, which means speatt21db must be absent while speattAGC21db exists.
        const QString nn = QString::number(i).rightJustified(2, QLatin1Char('0'));
        EXPECT_EQ(
            window.findChild<QSpinBox*>(QStringLiteral("speatt") + nn + "db") != nullptr, i < 21)
            << i;
        EXPECT_NE(window.findChild<QSpinBox*>(QStringLiteral("speattAGC") + nn + "db"), nullptr);
    }
    // This is the default user's polling rate, and the key command test expects to get it back
    // after two presses.
    EXPECT_EQ(device->FramesRate(), (TOrvoFramesRate { 200, 200, 100, 7, 13 }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PloverWindow, ReadValuesReachTheTabs)
{
    // The technical user is needed here because the configuration tab stays hidden for the default
    // user.
    Connect(TUserType::Technical);
    window.RefreshDeviceForm();
    EXPECT_EQ(Child<QLabel>(QStringLiteral("tabGeneral_lblModel"))->text(), "PLV-800");
    EXPECT_EQ(Child<QLabel>(QStringLiteral("tabGeneral_lblPAUplink"))->text(), " PA Uplink OK");
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("TabStatus_speAttenuationUL"))->value(), 10);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("TabStatus_speAttenuationDL"))->value(), 4);
    // 141 is the second AGC reference byte in ConfigPage0.
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("tabConfiguration_speAGCVRCONDL"))->value(), 141);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("speatt20db"))->value(), 180);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("speattAGC21db"))->value(), 31);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("tabConfiguration_spePWM"))->value(), 77);
    // Downlink nominal power 18 gives the points -13, -4, 4 and 13 dBm.
    EXPECT_EQ(Child<QLabel>(QStringLiteral("tabConfiguration_lblADPowerOut2"))->text(), "-4 dbm");
    EXPECT_EQ(Child<QLabel>(QStringLiteral("tabConfiguration_lblADPowerOut4"))->text(), "+13 dbm");
    // A 12.5 kHz step is above 10000 Hz: shown in whole kHz.
    EXPECT_EQ(Child<QLabel>(QStringLiteral("tabConfiguration_lblSynthStep1"))->text(), "S1=12");
    EXPECT_EQ(
        Child<QLineEdit>(QStringLiteral("tabConfiguration_edtSerialNumber"))->text(), "SN123456");
}

// A filter-type code the built-in table lacks: the viewer says so rather than show 0 MHz, and
// shows frequencies again once the device names a known type.
TEST_F(PloverWindow, UnknownFilterTypeIsSaidInTheViewer)
{
    Connect();
    auto* viewer = window.findChild<TClassOrvoFilterViewer_v2*>(QStringLiteral("FilterViewer1"));
    ASSERT_NE(viewer, nullptr);
    auto* status = viewer->findChild<QLineEdit*>(QStringLiteral("edtStatus"));
    ASSERT_NE(status, nullptr);
    // Collects the non-blank text of every edit whose name ends in Freq, so an empty list means no
    // frequency is shown at all.
    const auto frequencies = [&] {
        QStringList texts;
        for (QLineEdit* e : viewer->findChildren<QLineEdit*>()) {
            if (e->objectName().endsWith(QStringLiteral("Freq")) && !e->text().trimmed().isEmpty())
                texts << e->text();
        }
        return texts;
    };
    EXPECT_FALSE(status->text().contains(QStringLiteral("unknown filter type")));
    EXPECT_FALSE(frequencies().isEmpty());

    Feed(Reply(0x15, 1, Bytes({ 0xFF, 0xFF, 0xC9, 0x02 })));
    EXPECT_FALSE(device->FilterInformationFoundOK());
    window.RefreshDeviceForm();
    EXPECT_EQ(status->text(), QStringLiteral(" unknown filter type"));
    EXPECT_TRUE(frequencies().isEmpty()) << frequencies().join(' ').toStdString();

    Feed(Reply(0x15, 1, Bytes({ 0x21, 0x03, 0xC9, 0x02 })));
    window.RefreshDeviceForm();
    EXPECT_FALSE(status->text().contains(QStringLiteral("unknown filter type")));
    EXPECT_FALSE(frequencies().isEmpty());
}

TEST_F(PloverWindow, StatusAcceptQueuesThe46ByteWriteWithTheControlsAndAStatusRead)
{
    Connect();
    ShowTab("tabStatus");
    auto* edit = Child<QPushButton>(QStringLiteral("TabStatus_btnEdit"));
    auto* ul = Child<QSpinBox>(QStringLiteral("TabStatus_speAttenuationUL"));
    auto* dl = Child<QSpinBox>(QStringLiteral("TabStatus_speAttenuationDL"));

    // A key in a box starts the edit; the box stops at its 18 dB limit.
    ul->setFocus();
    // The first key press in a box switches the button to Accept and starts the status edit.
    QTest::keyClick(ul, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(device->LogicalInformationEditingStatusTab());
    // selectAll lets the typed 17 replace the value instead of being appended to it.
    ul->selectAll();
    QTest::keyClicks(ul, "17");
    // Setting 30 is clamped to the box maximum of 18, and that 18 is the second byte of the write.
    dl->setValue(30);
    EXPECT_EQ(dl->value(), 18);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    // Accepting starts a hold of 40, which the poll at the end of this test runs into.
    EXPECT_EQ(device->LogicalInformationEditingStatusTabCount(), 40);

    const QList<TQueuedRequest> writes = RequestsOf(0x29, 0);
    ASSERT_EQ(writes.size(), 1);
    // Attenuations, the byte 2, synthesizer 1 on and 2 off, the shared channel, then zeros.
    QByteArray expected = Bytes({ 17, 18, 2, 0x21, 0x23, 0x01 });
    // Six value bytes plus 40 zero bytes make the 46-byte write.
    expected.append(QByteArray(40, '\0'));
    EXPECT_EQ(writes[0].Data, expected);
    // Exactly one status read is queued behind the write.
    EXPECT_EQ(RequestsOf(0x32, 0).size(), 1);
    const QStringList log = Logged();
    EXPECT_TRUE(log.filter(QStringLiteral("UL Attenuation = 17")).size() == 1)
        << log.join('\n').toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("SetDevice0 array = ")).size() == 1);

    // While the hold counts down, a poll does not put the old values back in the boxes.
    Feed(Reply(0x32, 0, Bytes({ 0x05, 10, 4, 1, 2, 0x01, 0x23, 0x01 })));
    window.RefreshDeviceForm();
    EXPECT_EQ(ul->value(), 17);
}

TEST_F(PloverWindow, ConfigurationAcceptQueuesThe50ByteAndThe4ByteWrites)
{
    Connect(TUserType::Technical);
    ShowTab("tabConfiguration");
    auto* edit = Child<QPushButton>(QStringLiteral("tabConfiguration_btnEdit"));
    // The first click enters the edit, and only the second one accepts.
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
    Child<QSpinBox>(QStringLiteral("speatt05db"))->setValue(99);
    Child<QSpinBox>(QStringLiteral("speattAGC00db"))->setValue(3);
    // While the edit is open, changed tables only change the boxes.
    EXPECT_TRUE(Requests().isEmpty()) << "a table change waits for the accept";
    QTest::mouseClick(edit, Qt::LeftButton);
    // Accepting a configuration edit holds for 80, twice the status hold.
    EXPECT_EQ(device->LogicalInformationEditingConfigurationTabCount(), 80);

    // The written page starts at the AGC references and leaves out the two 16-bit offsets that the
    // read page begins with. Its last AD point goes out as 0xFF, not 180.
    QByteArray config = Bytes({ 140, 141 });
    for (int i = 0; i < 21; ++i)
        config.append(char(i == 5 ? 99 : 200 - i));
    for (int i = 0; i < 22; ++i)
        config.append(char(i == 0 ? 3 : 10 + i));
    config += Bytes({ 20, 60, 100, 140, 0xFF });
    const QList<TQueuedRequest> page0 = RequestsOf(0x38, 0);
    ASSERT_EQ(page0.size(), 1);
    EXPECT_EQ(page0[0].Data, config);
    const QList<TQueuedRequest> extra = RequestsOf(0x29, 2);
    ASSERT_EQ(extra.size(), 1);
    // 77 and 77 come from the 0x32/2 reply; after them come offset1 as 5 and offset2 = -3 as the
    // single byte 0xFD.
    EXPECT_EQ(extra[0].Data, Bytes({ 77, 77, 5, 0xFD }));
    // The configuration page is read again after the write.
    EXPECT_EQ(RequestsOf(0x39, 0).size(), 1);
    EXPECT_EQ(Logged().filter(QStringLiteral("setconfig array = ")).size(), 1);
}

TEST_F(PloverWindow, ConfigurationControlsWriteAtOnceWithTheOffsetsTheDeviceReports)
{
    Connect(TUserType::Technical);
    ShowTab("tabConfiguration");
    auto* offset1 = Child<QSpinBox>(QStringLiteral("tabConfiguration_speSynthOffset1"));
    auto* offset2 = Child<QSpinBox>(QStringLiteral("tabConfiguration_speSynthOffset2"));
    EXPECT_EQ(offset1->value(), 5);
    EXPECT_EQ(offset2->value(), -3);
    struct Case
    {
        const char* control;
        int value;
        QByteArray extra; // the 4-byte write that goes with the configuration write
    };
    // A change of anything else sends the offsets back as the device reported them.
    const Case cases[] = {
        { "tabConfiguration_spePWM", 90, Bytes({ 90, 90, 5, 0xFD }) },
        { "tabConfiguration_speSynthOffset1", -2, Bytes({ 90, 90, 0xFE, 0xFD }) },
        { "tabConfiguration_speSynthOffset2", 7, Bytes({ 90, 90, 0xFE, 7 }) },
    };
    // Outside an edit, each control writes as soon as it changes, and every case queues a
    // configuration write plus one 4-byte write. Values carry over from case to case: after PWM
    // becomes 90, offset1 = -2 goes out as 0xFE next to 90 and 90.
    for (const Case& c : cases) {
        device->ClearAllTasks();
        Child<QSpinBox>(QString::fromLatin1(c.control))->setValue(c.value);
        const QList<TQueuedRequest> extra = RequestsOf(0x29, 2);
        ASSERT_EQ(extra.size(), 1) << c.control;
        EXPECT_EQ(extra[0].Data, c.extra) << c.control;
        EXPECT_EQ(RequestsOf(0x38, 0).size(), 1) << c.control;
    }
    // Once the edit ends the tab shows the device again, offsets included; the device then
    // reports what was written.
    QTest::mouseClick(
        Child<QPushButton>(QStringLiteral("tabConfiguration_btnCancel")), Qt::LeftButton);
    // The device now reports offsets -2 and 7, matching what the cases wrote.
    Feed(Reply(0x39, 0, ConfigPage0(-2, 7)));
    for (int tick = 0; tick < 3; ++tick)
        window.RefreshDeviceForm();
    // PWM is back to 77, the last value read from 0x32/2, because the 90 written in the cases was
    // never reported back.
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("tabConfiguration_spePWM"))->value(), 77);
    EXPECT_EQ(offset1->value(), -2);
    EXPECT_EQ(offset2->value(), 7);
    device->ClearAllTasks();
    // Changing another control sends the offsets just read: -2 as 0xFE, then 7.
    Child<QSpinBox>(QStringLiteral("tabConfiguration_speAGCVRCONUL"))->setValue(150);
    const QList<TQueuedRequest> extra = RequestsOf(0x29, 2);
    ASSERT_EQ(extra.size(), 1);
    EXPECT_EQ(extra[0].Data, Bytes({ 77, 77, 0xFE, 7 }));
}

// A new connection starts from what the device reports, not from zero: an AGC change right after
// connecting leaves the offsets set in an earlier session as they are.
TEST(PloverWindowNewConnection, FirstConfigurationWriteKeepsTheDevicesOffsets)
{
    // No fixture and no show: this window has seen only this one reading, and its errors are
    // discarded.
    TfrmPlover window;
    window.SetErrorReporter([](const QString&) {});
    window.SetUserType(TUserType::Technical);
    auto* device = window.Device();
    window.ProcessOrvoFrame(InitPage0("SN123456", "BDA", "PLV-800", "Plover"));
    window.ProcessOrvoFrame(Reply(0x1E, 1, QByteArray("\x07", 1) + "Booster"));
    window.ProcessOrvoFrame(Reply(0x39, 0, ConfigPage0(5, -3)));
    window.ProcessOrvoFrame(Reply(0x15, 0,
        QByteArray(16, 'F') + char(2) + char(9) + QByteArray(16, 'H') + char(1) + char(1)
            + Bytes({ 65, 70, 15, 18, 18, 19, 30, 31 })));
    window.ProcessOrvoFrame(Reply(0x15, 1, Bytes({ 0x21, 0x03, 0xC9, 0x02 })));
    window.ProcessOrvoFrame(Reply(0x32, 0, Bytes({ 0x05, 10, 4, 1, 2, 0x01, 0x23, 0x01 })));
    window.ProcessOrvoFrame(Reply(0x32, 1, Bytes({ 5, 3, 12, 15, 0, 0, 0, 0 })));
    window.ProcessOrvoFrame(Reply(0x32, 2, Bytes({ 77, 77 })));
    window.RefreshDeviceForm();
    window.RefreshDeviceForm();
    device->ClearAllTasks();
    auto* agc = window.findChild<QSpinBox*>(QStringLiteral("tabConfiguration_speAGCVRCONUL"));
    ASSERT_NE(agc, nullptr);
    // A one-step change is enough to make the window write.
    agc->setValue(agc->value() + 1);
    QList<QByteArray> frames;
    ASSERT_TRUE(device->Tasks().GetTaskList(frames));
    QList<QByteArray> extra;
    for (const QByteArray& f : frames) {
        const TQueuedRequest r = ParseRequest(f);
        if (r.Cmd == 0x29 && r.Index == 2)
            extra << r.Data;
    }
    ASSERT_EQ(extra.size(), 1);
    // Offsets 5 and -3 go out as 5 and 0xFD, not as zeros.
    EXPECT_EQ(extra[0], Bytes({ 77, 77, 5, 0xFD }));
}

TEST_F(PloverWindow, KeyCommandTogglesPeriodsAndViewerModeTwiceBackToTheStart)
{
    Connect();
    // The window must be active for the key click to reach its shortcut.
    QApplication::setActiveWindow(&window);
    auto* viewer = window.findChild<TClassOrvoFilterViewer_v2*>(QStringLiteral("FilterViewer1"));
    ASSERT_NE(viewer, nullptr);
    const TOrvoFramesRate start = device->FramesRate();
    EXPECT_EQ(start, (TOrvoFramesRate { 200, 200, 100, 7, 13 }));
    // Each Ctrl+Alt+Shift+T press toggles between the default and the technical user.
    const auto press = [&] {
        QTest::keyClick(
            &window, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    };
    press();
    EXPECT_EQ(window.UserType(), TUserType::Technical);
    EXPECT_EQ(device->FramesRate(), (TOrvoFramesRate { 100, 50, 16, 8, 6 }));
    EXPECT_EQ(viewer->ViewMode(), ViewModeTechnical);
    // Tab visibility follows the user type only after a refresh.
    window.RefreshDeviceForm();
    EXPECT_TRUE(Visible("tabConfiguration"));
    press();
    EXPECT_EQ(window.UserType(), TUserType::Default);
    EXPECT_EQ(device->FramesRate(), start);
    EXPECT_EQ(viewer->ViewMode(), ViewModeUser);
    window.RefreshDeviceForm();
    EXPECT_FALSE(Visible("tabConfiguration"));
}

TEST_F(PloverWindow, ClickingATargetModelEntersTheEditAndAcceptWritesTheIdentityBlocks)
{
    Connect(TUserType::Technical, true);
    window.RefreshDeviceForm();
    ASSERT_TRUE(Visible("tabChangeModel"));
    ShowTab("tabChangeModel");
    auto* grid = Child<QTableWidget>(QStringLiteral("tabChangeModel_grdModels"));
    // Each column header starts with a space.
    const QStringList columns { " DEVICE MODEL", " DESCRIPTION", " UL PWR", " DL PWR", " UL GAIN",
        " DL GAIN" };
    ASSERT_EQ(grid->columnCount(), columns.size());
    for (int c = 0; c < columns.size(); ++c)
        EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), columns[c]);
    const auto models = PloverTargetModels();
    ASSERT_EQ(grid->rowCount(), int(models.size()));

    auto* edit = Child<QPushButton>(QStringLiteral("tabChangeModel_btnEdit"));
    auto* customer = Child<QLineEdit>(QStringLiteral("tabChangeModel_edtCustomerModel"));
    auto* gainDL = Child<QSpinBox>(QStringLiteral("tabChangeModel_speGainDL"));
    EXPECT_EQ(customer->text(), QStringLiteral("PLV-800"));
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    // Scrolls the row into view, then clicks the centre of its description cell.
    const auto clickRow = [&](int row) {
        grid->scrollToItem(grid->item(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
            grid->visualItemRect(grid->item(row, 1)).center());
    };
    // A second click, while already editing, picks another row.
    for (int row : { 3, 1 }) {
        clickRow(row);
        const TPloverTargetModel& m = models[std::size_t(row)];
        EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
        EXPECT_TRUE(device->LogicalInformationEditingChangeModelTab());
        EXPECT_EQ(customer->text(), QString::fromLatin1(m.CustomerModel));
        EXPECT_EQ(Child<QLineEdit>(QStringLiteral("tabChangeModel_edtDescription"))->text(),
            QString::fromLatin1(m.Description));
        EXPECT_EQ(
            Child<QSpinBox>(QStringLiteral("tabChangeModel_spePowerUL"))->value(), m.UplinkPower);
        EXPECT_EQ(gainDL->value(), m.DownlinkGain);
    }
    // A refresh while editing leaves the picked row in the boxes.
    window.RefreshDeviceForm();
    EXPECT_EQ(customer->text(), QString::fromLatin1(models[1].CustomerModel));

    QTest::mouseClick(edit, Qt::LeftButton);
    // Accepting a change of model starts a hold of 40.
    EXPECT_EQ(device->LogicalInformationEditingChangeModelTabCount(), 40);
    // The identity blocks are read first, then written back around the new identity.
    EXPECT_EQ(RequestsOf(0x87, 0).size(), 3);
    EXPECT_TRUE(RequestsOf(0x88, 0).isEmpty());
    for (int b = 0; b < 3; ++b)
        Feed(Reply(0x87, 0, Bytes({ b, 0 }) + QByteArray(64, char(0x5A))));
    const QList<TQueuedRequest> blocks = RequestsOf(0x88, 0);
    ASSERT_EQ(blocks.size(), 3);
    for (int b = 0; b < 3; ++b) {
        // Each write is 66 bytes: two header bytes and the 64-byte block, with the block number
        // first.
        EXPECT_EQ(blocks[b].Data.size(), 2 + 64);
        EXPECT_EQ(uint8_t(blocks[b].Data.at(0)), b);
    }
    const TPloverParametersStruct table = device->ParametersData();
    EXPECT_EQ(
        table.DeviceCustomerModel.Text().trimmed(), QString::fromLatin1(models[1].CustomerModel));
    EXPECT_EQ(table.DeviceDownlinkGaindb, models[1].DownlinkGain);
    EXPECT_EQ(table.DeviceUplinkPowerdbm, models[1].UplinkPower);
    // The ranges are the device's own.
    EXPECT_EQ(table.DeviceDownlinkAGCAttenuationRangedb, 31);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PloverWindow, AChangeOfModelTheDeviceCannotBeReadForSaysSo)
{
    Connect(TUserType::Technical, true);
    ShowTab("tabChangeModel");
    auto* edit = Child<QPushButton>(QStringLiteral("tabChangeModel_btnEdit"));
    // One click enters the edit and the second accepts it without a row being picked.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    // The read tasks run out to the limit with no 0x87 reply fed in, so the identity blocks never
    // arrive.
    for (int n = 0; n < Plover::ChangeModelReadTaskLimit; ++n)
        window.GetNextTask();
    window.RefreshDeviceForm();
    // Exactly one error is reported, and it is the not-read message.
    EXPECT_EQ(errors, QStringList { Plover::ChangeModelNotReadMessage });
    EXPECT_TRUE(RequestsOf(0x88, 0).isEmpty());
}

TEST_F(PloverWindow, SaveWritesTheReportOnly)
{
    Connect(TUserType::Technical);
    EXPECT_EQ(Child<QPushButton>(QStringLiteral("tabConfiguration_btnSave"))->text(), "Save");
    // No button with this label exists anywhere in the window.
    for (QPushButton* b : window.findChildren<QPushButton*>())
        EXPECT_NE(b->text(), QStringLiteral("Update Repeater Information"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("PLV-800_SNSN123456.txt"));
    QString error;
    ASSERT_TRUE(window.SaveConfigurationTo(path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The report is decoded as Latin-1 and split on CRLF line endings.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 10);
    // The first line is a rule of 53 dashes.
    EXPECT_EQ(lines[0], QString(53, QLatin1Char('-')));
    EXPECT_TRUE(lines.contains(QStringLiteral(" Device Model: PLV-800")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" SerialNumber: SN123456")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AGC VRCON UL: 140")));
    // The offsets as the device reports them.
    EXPECT_TRUE(lines.contains(QStringLiteral("Synthesizer (01) Offset = 5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Synthesizer (02) Offset = -3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AD PowerOutTable Value[05] = 180")));
    // The attenuation table row for 20 dB shows 180, the last entry of ConfigPage0's table.
    EXPECT_TRUE(lines.contains(QStringLiteral("  20dB    180")));
    EXPECT_TRUE(lines.filter(QStringLiteral("CFG")).isEmpty());
    EXPECT_FALSE(lines.contains(QStringLiteral("Binary")));

    // A folder that does not exist: a reason, no file, no crash.
    error.clear();
    // A path inside a missing folder makes the save fail and sets a reason.
    EXPECT_FALSE(window.SaveConfigurationTo(dir.filePath(QStringLiteral("missing/x.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
