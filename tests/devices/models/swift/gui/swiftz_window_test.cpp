// The SwiftZ window against a simulated SwiftZ inside the test: a full reading fills the tabs,
// and what each of the window's controls sends reaches the task list as the board's own body.

#include "devices/models/swift/SwiftPages.h"
#include "devices/models/swift/SwiftTestFrames.h"
#include "devices/models/swift/gui/SwiftZWindow.h"
#include "devices/registry/OrvoModelReport.h"
#include "devices/sim/SimulatedSerialPort.h"
#include "devices/views/FrameAlarmConfiguration.h"
#include "devices/views/FrameAlarmStatus.h"
#include "devices/views/FramePowerLevel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SwiftZWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDevSimIdentity identity;
        identity.ModelName = "SwiftZ";
        identity.SerialNumber = "SWZ00001";
        sim = TSimulatedDevice::Create(identity);
        ASSERT_NE(sim, nullptr);
        window.SetErrorReporter([this](const QString& t) { errors << t; });
        // The questions before a forced write are answered yes unless a test says otherwise.
        window.SetConfirm([](const QString&) { return true; });
        device = window.Device();
    }

    // Hands the window's requests to the simulated board and its replies back, as the
    // communication thread does, until `done` or a bounded number of exchanges.
    bool Converse(const std::function<bool()>& done, int exchanges = 400)
    {
        for (int i = 0; i < exchanges && !done(); ++i) {
            const QByteArray task = window.GetNextTask();
            if (task.isEmpty())
                continue;
            const QByteArray reply = sim->Exchange(task);
            if (!reply.isEmpty())
                window.ProcessOrvoFrame(reply);
        }
        return done();
    }

    void ReadAndOpen()
    {
        ASSERT_TRUE(Converse([this] { return device->FramesReadPercentage() == 100; }));
        window.RefreshDeviceForm();
        window.RefreshDeviceForm();
        ASSERT_TRUE(window.GetDeviceClassesCreated());
        // The board's settings become Current and Last from the first configuration page read
        // after the window opened.
        ASSERT_TRUE(Converse([this] { return device->CurrentAndLastReadFirstTime(); }, 2000));
    }

    // The configuration writes waiting, in order; the task list is left empty.
    QList<TSwiftRequest> TakeWrites()
    {
        QList<TSwiftRequest> writes;
        for (const TSwiftRequest& r : QueuedSwiftRequests(*device)) {
            if (r.Cmd == OrvoCommand::ConfigWrite)
                writes << r;
        }
        device->ClearAllTasks();
        return writes;
    }

    template <class T> T* Find(const char* name)
    {
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::shared_ptr<TSimulatedDevice> sim;
    TfrmSwiftZ window;
    TClassOrvoDeviceInfoSwiftZ* device = nullptr;
    QStringList errors;
};

TEST_F(SwiftZWindow, AFullReadingFillsTheTabs)
{
    ReadAndOpen();
    window.SetUserType(TUserType::Technical);
    window.RefreshDeviceForm();
    QTabWidget* tabs = window.PageControl();
    QStringList visible;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            visible << tabs->tabText(i);
    }
    EXPECT_EQ(
        visible, QStringList({ "General", "Status", "Configuration", "Hardware", "Engineer" }));
    EXPECT_EQ(tabs->tabText(tabs->indexOf(Find<QWidget>("tabDebug"))), QStringLiteral("Debug"));

    const TSwiftZStatus s = device->Status();
    const TSwiftZConfigurableInformation c = device->DeviceConfigurableInformation();
    EXPECT_EQ(Find<QLineEdit>("tabStatus_edtPwrForward")->text(),
        QString::number(s.PoweroutAcoplado / 100.0, 'f', 2));
    EXPECT_EQ(Find<QLineEdit>("tabStatus_edtReturnLoss")->text(),
        QString::number(s.PowerDiferencia / 100.0, 'f', 2));
    EXPECT_DOUBLE_EQ(
        Find<QDoubleSpinBox>("tabStatus_speRetLossThreshold")->value(), c.UmbralRetLoss / 10.0);
    EXPECT_EQ(Find<QLineEdit>("tabConfiguration_edtMultiplier")->text(),
        QString::number(c.Multiplicador / 1000.0, 'f', 4));
    EXPECT_TRUE(Find<QLineEdit>("tabStatus_edtBoardID")
                    ->text()
                    .startsWith(QString::fromLatin1(SwiftZ::BoardTypePresets[c.BoardType].Name)));
    EXPECT_EQ(Find<QComboBox>("tabHardware_cbBoardType")->currentIndex(), int(c.BoardType));

    // A lamp for each installed alarm and only for those, showing the board's alarm word.
    int lamps = 0;
    for (int k = 1; k <= 16; ++k) {
        TfrmAlarmStatus* lamp = window.AlarmLamp(k);
        EXPECT_EQ(lamp != nullptr, c.AlarmInstalledMask(k)) << "alarm " << k;
        if (!lamp)
            continue;
        ++lamps;
        EXPECT_NE(qobject_cast<TfrmAlarmStatusv2*>(lamp), nullptr);
        EXPECT_EQ(lamp->objectName(), QStringLiteral("AlarmStatus") + QString::number(k));
        EXPECT_EQ(lamp->IsActive(), s.AlarmActive(k));
        TfrmAlarmConfiguration* frame = window.AlarmConfiguration(k);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->IsAvailable(), true);
        EXPECT_EQ(frame->RelayAssigned(), c.RelayConfiguration(k));
    }
    EXPECT_GT(lamps, 0);
    EXPECT_TRUE(window.TimersActive());
    EXPECT_EQ(Find<TfrmPowerLevel>("frmVswrLevel")->Max(), 30.0f);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Each control that writes, and the body the core builds for what it sets.
TEST_F(SwiftZWindow, EachWriteTriggerQueuesTheBoardsBody)
{
    ReadAndOpen();
    window.show();
    const TSwiftZConfigurableInformation c = device->DeviceConfigurableInformation();
    struct TCase
    {
        const char* What;
        std::function<void()> Act;
        uint8_t Index;
        std::function<QByteArray()> Body;
    };
    const TCase cases[] {
        { "Vref", [&] { Find<QSpinBox>("tabEngineer_speVref")->setValue((c.vrcon + 1) % 32); },
            SwiftZ::SetVref,
            [&] {
                TSwiftZConfigurableInformation v;
                v.vrcon = uint8_t((c.vrcon + 1) % 32);
                return SwiftZ::ConfigBody(SwiftZ::SetVref, v);
            } },
        { "filter send",
            [&] {
                Find<QRadioButton>("tabStatus_rbUHFMedium")->click();
                Find<QPushButton>("tabStatus_btnAverageSend")->click();
            },
            SwiftZ::SetFilter,
            [] {
                TSwiftZConfigurableInformation v;
                v.AdSampleRatio = 3;
                return SwiftZ::ConfigBody(SwiftZ::SetFilter, v);
            } },
        { "VSWR open", [&] { Find<QRadioButton>("rbVSWROpen")->click(); }, SwiftZ::SetRelayLogic,
            [&] {
                TSwiftZConfigurableInformation v = c;
                v.RelayLogicaConfig |= 1;
                return SwiftZ::ConfigBody(SwiftZ::SetRelayLogic, v);
            } },
        { "donor antenna open", [&] { Find<QRadioButton>("rbDonorOpen")->click(); },
            SwiftZ::SetRelayLogic,
            [&] {
                TSwiftZConfigurableInformation v = c;
                v.RelayLogicaConfig &= uint8_t(~2);
                return SwiftZ::ConfigBody(SwiftZ::SetRelayLogic, v);
            } },
        { "slave timeout",
            [&] { Find<QSpinBox>("tabConfiguration_speSlaveTimeout")->setValue(2400); },
            SwiftZ::SetUartTimeouts,
            [&] {
                TSwiftZConfigurableInformation v = c;
                v.TimeoutUartSlaveCommErrort200ms_MasterCommRetries = 12;
                return SwiftZ::ConfigBody(SwiftZ::SetUartTimeouts, v);
            } },
        { "RS485 ID",
            [&] {
                auto* combo = Find<QComboBox>("tabHardware_cbRS485ID");
                combo->setCurrentIndex(2);
                Q_EMIT combo->activated(2);
            },
            SwiftZ::SetInterface,
            [&] {
                TSwiftZConfigurableInformation v;
                v.UartMode = c.UartMode;
                v.RS485Address = 2;
                return SwiftZ::ConfigBody(SwiftZ::SetInterface, v);
            } },
        { "multiplier force",
            [&] {
                Find<QDoubleSpinBox>("tabEngineer_speMultiplier")->setValue(0.25);
                Find<QPushButton>("tabEngineer_btnForceMultiplier")->click();
            },
            SwiftZ::SetMultiplier,
            [] {
                TSwiftZConfigurableInformation v;
                v.Multiplicador = 250;
                return SwiftZ::ConfigBody(SwiftZ::SetMultiplier, v);
            } },
        { "alarm enabled",
            [&] { window.AlarmConfiguration(1)->findChild<QPushButton*>("btnEnabled")->click(); },
            SwiftZ::SetEnabledMask,
            [&] {
                TSwiftZConfigurableInformation v = c;
                v.AlarmsEnabledMaskByte[0] ^= 1;
                return SwiftZ::ConfigBody(SwiftZ::SetEnabledMask, v);
            } },
    };
    for (const TCase& t : cases) {
        TakeWrites();
        t.Act();
        const QList<TSwiftRequest> writes = TakeWrites();
        ASSERT_FALSE(writes.isEmpty()) << t.What;
        EXPECT_EQ(writes.front(), (TSwiftRequest { OrvoCommand::ConfigWrite, t.Index, t.Body() }))
            << t.What;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// "&Assign" sends the preset's writes in their order, and a digital board's power-low level
// shows the level the assignment gives it.
TEST_F(SwiftZWindow, AssignSendsThePresetsWrites)
{
    ReadAndOpen();
    Find<QComboBox>("tabHardware_cbBoardType")->setCurrentIndex(2);
    Find<QComboBox>("tabHardware_cbRS485ID")->setCurrentIndex(1);
    TakeWrites();
    Find<QPushButton>("tabHardware_btnAssign")->click();
    const int interface = SwiftZ::BoardTypePresets[2].CommunicationMode;
    QList<TSwiftRequest> expected;
    for (const TSwiftWrite& w : SwiftZ::AssignWrites(2, uint8_t(interface), 1))
        expected << TSwiftRequest { w.Cmd, w.Index, w.Body };
    EXPECT_EQ(TakeWrites(), expected);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("tabStatus_spePowerLowLevel")->value(), -30.0);
    EXPECT_TRUE(device->LogicalInformation(SwiftFlag::AlarmsInstalledChanged));
}

// Typing holds the threshold for 100 refreshes; Enter applies it, shortens the hold to 15, and
// the next timer tick sends 56/4 once.
TEST_F(SwiftZWindow, ThresholdTypedThenEnteredIsSentOnceByTheTimer)
{
    ReadAndOpen();
    window.show();
    const TOrvoEditArea& area = *FindEditArea(device->Definition(), "return loss");
    auto* threshold = Find<QDoubleSpinBox>("tabStatus_speRetLossThreshold");
    threshold->setFocus();
    threshold->selectAll();
    TakeWrites();
    QTest::keyClicks(threshold, QStringLiteral("12.5"));
    EXPECT_EQ(device->LogicalInformationCount(area.CountIndex), SwiftHold::UmbralTyping);
    window.RefreshDeviceForm();
    EXPECT_EQ(threshold->text().trimmed(), QStringLiteral("12.5"));
    window.VSWRDetectionTXPowerTick();
    EXPECT_TRUE(TakeWrites().isEmpty()) << "sent before Enter";

    QTest::keyClick(threshold, Qt::Key_Return);
    EXPECT_EQ(device->LogicalInformationCount(area.CountIndex), SwiftHold::UmbralApplied);
    EXPECT_EQ(device->Current().RetLossThreshold, 125);
    window.VSWRDetectionTXPowerTick();
    window.VSWRDetectionTXPowerTick();
    const TSwiftZChangeValues cur = device->Current();
    const QList<TSwiftRequest> writes = TakeWrites();
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].Index, SwiftZ::SetReturnLoss);
    EXPECT_EQ(writes[0].Body,
        SwiftZ::ReturnLossBody(
            { 125, cur.VSWRDetectionTXPower, uint16_t(cur.ReturnLossAlarmSensitivity) }));
    EXPECT_EQ(device->LastSetConfig4Count(), 1);
}

// A time limit of 1 h 0 min 30 s is 36300 tenths, sent by the power-low timer.
TEST_F(SwiftZWindow, TimeLimitIsSentInTenthsOfSeconds)
{
    ReadAndOpen();
    window.show();
    TakeWrites();
    auto* hours = Find<QDoubleSpinBox>("tabStatus_speHours");
    auto* minutes = Find<QDoubleSpinBox>("tabStatus_speMinutes");
    auto* seconds = Find<QDoubleSpinBox>("tabStatus_speSeconds");
    minutes->setValue(0);
    seconds->setValue(30);
    hours->setValue(1);
    EXPECT_EQ(device->Current().TxLowerPowerTimeLow, 36300u);
    window.PowerLowLevelTick();
    const QList<TSwiftRequest> writes = TakeWrites();
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].Index, SwiftZ::SetPowerLow);
    EXPECT_TRUE(writes[0].Body.endsWith(Octets({ 0xCC, 0x8D, 0x00 })))
        << writes[0].Body.toHex(' ').toStdString();
}

// Point 2 at the A/D reading of point 1 has no slope: the window says why and sends nothing.
TEST_F(SwiftZWindow, ACalibrationWithoutSlopeIsRefusedWithItsMessage)
{
    ReadAndOpen();
    Find<QPushButton>("tabConfiguration_btnSetMinima")->click();
    TakeWrites();
    Find<QPushButton>("btnCalcularMUltiplicador")->click();
    EXPECT_TRUE(TakeWrites().isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
}

} // namespace

namespace {

// An alarm made unavailable goes to the board; once the board reports the new set, its lamp
// goes and the others stay.
TEST_F(SwiftZWindow, LampsFollowTheInstalledSetTheBoardReports)
{
    ReadAndOpen();
    window.show();
    const TSwiftZConfigurableInformation c = device->DeviceConfigurableInformation();
    int k = 1;
    while (k <= 16 && !c.AlarmInstalledMask(k))
        ++k;
    ASSERT_LE(k, 16);
    ASSERT_NE(window.AlarmLamp(k), nullptr);
    window.AlarmConfiguration(k)->findChild<QPushButton*>("btnAvailable")->click();
    ASSERT_TRUE(Converse(
        [&] { return !device->DeviceConfigurableInformation().AlarmInstalledMask(k); }, 4000));
    window.RefreshDeviceForm();
    EXPECT_EQ(window.AlarmLamp(k), nullptr);
    for (int other = k + 1; other <= 16; ++other)
        EXPECT_EQ(window.AlarmLamp(other) != nullptr, c.AlarmInstalledMask(other)) << other;
}

} // namespace

namespace {

// Set and Calculate holds the point-2 fields for 100 refreshes, then they follow the board
// again.
TEST_F(SwiftZWindow, PointTwoIsHeldForAHundredRefreshes)
{
    ReadAndOpen();
    const TOrvoEditArea& area = *FindEditArea(device->Definition(), "calibration point 2");
    auto* final = Find<QDoubleSpinBox>("tabConfiguration_speFinal");
    final->setValue(final->maximum());
    Find<QPushButton>("btnCalcularMUltiplicador")->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(device->IsEditing(area));
    EXPECT_EQ(device->LogicalInformationCount(area.CountIndex), SwiftHold::PotFinal);
    // The hold runs out on the hundredth refresh, not before.
    TakeWrites();
    for (int i = 0; i < SwiftHold::PotFinal - 1; ++i)
        window.RefreshDeviceForm();
    EXPECT_TRUE(device->IsEditing(area));
    EXPECT_DOUBLE_EQ(final->value(), final->maximum());
    window.RefreshDeviceForm();
    EXPECT_FALSE(device->IsEditing(area));
    window.RefreshDeviceForm();
    EXPECT_DOUBLE_EQ(final->value(), device->DeviceConfigurableInformation().PotFinal / 10.0);
}

} // namespace

namespace {

// The alarm panel goes with the user between the General and Status tabs, lamps and all.
TEST_F(SwiftZWindow, AlarmPanelGoesToTheTabShown)
{
    ReadAndOpen();
    window.show();
    auto* panel = Find<QWidget>("pnlAlarm");
    auto* general = Find<QWidget>("tabGeneral");
    auto* status = Find<QWidget>("tabStatus");
    for (int round = 0; round < 2; ++round) {
        window.PageControl()->setCurrentWidget(general);
        EXPECT_TRUE(general->isAncestorOf(panel));
        window.PageControl()->setCurrentWidget(status);
        EXPECT_TRUE(status->isAncestorOf(panel));
    }
    int lamps = 0;
    for (int k = 1; k <= 16; ++k)
        lamps += window.AlarmLamp(k) && panel->isAncestorOf(window.AlarmLamp(k));
    EXPECT_GT(lamps, 0);
}

} // namespace

namespace {

// The Configuration tab's "&Edit" collects changes of the alarm frames and "&Accept" sends them
// together; the button is off while the hold that follows runs, and comes back when its
// countdown ends. Outside an edit a frame sends its change at once.
TEST_F(SwiftZWindow, ConfigurationEditCollectsFrameChangesAndWaitsForTheHold)
{
    ReadAndOpen();
    window.RefreshDeviceForm();
    auto* edit = Find<QPushButton>("TabConfiguration_btnEdit");
    auto* cancel = Find<QPushButton>("TabConfiguration_btnCancel");
    const TSwiftZConfigurableInformation c = device->DeviceConfigurableInformation();
    const auto toggle = [this](int k) {
        window.AlarmConfiguration(k)->findChild<QPushButton*>("btnEnabled")->click();
    };
    TakeWrites();
    ASSERT_TRUE(edit->isEnabled());
    edit->click();
    EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
    EXPECT_TRUE(cancel->isEnabled());
    toggle(1);
    toggle(2);
    EXPECT_TRUE(TakeWrites().isEmpty()) << "sent before Accept";
    window.RefreshDeviceForm();
    EXPECT_EQ(window.AlarmConfiguration(1)->IsEnabled(), !c.AlarmEnabledMask(1));

    edit->click();
    TSwiftZConfigurableInformation v = c;
    v.AlarmsEnabledMaskByte[0] ^= 0x03;
    const QList<TSwiftRequest> expected {
        { OrvoCommand::ConfigWrite, SwiftZ::SetEnabledMask,
            SwiftZ::ConfigBody(SwiftZ::SetEnabledMask, v) },
        { OrvoCommand::ConfigWrite, SwiftZ::SetInstalledMask,
            SwiftZ::ConfigBody(SwiftZ::SetInstalledMask, v) },
        { OrvoCommand::ConfigWrite, SwiftZ::SetRelaySet,
            SwiftZ::ConfigBody(SwiftZ::SetRelaySet, v) },
    };
    EXPECT_EQ(TakeWrites(), expected);
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    EXPECT_FALSE(cancel->isEnabled());
    const auto waitForTheHold = [&] {
        EXPECT_FALSE(edit->isEnabled());
        for (int i = 0; i < SwiftHold::Configuration - 1; ++i)
            window.RefreshDeviceForm();
        EXPECT_FALSE(edit->isEnabled());
        window.RefreshDeviceForm();
        EXPECT_TRUE(edit->isEnabled());
    };
    waitForTheHold();

    toggle(1);
    EXPECT_EQ(TakeWrites().size(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    waitForTheHold();
}

// The box lets the start of a serial number be typed; the Accept writes only the board's whole
// form, eight digits and the region. A part is refused with a message and the edit stays open.
TEST_F(SwiftZWindow, SerialNumberAcceptWritesOnlyAWholeSerialNumber)
{
    ASSERT_NO_FATAL_FAILURE(ReadAndOpen());
    window.SetUserType(TUserType::Technical);
    window.RefreshDeviceForm();
    auto* edit = Find<QPushButton>("tabConfiguration_btnSerialNumberEdit");
    auto* box = Find<QLineEdit>("tabConfiguration_edtSerialNumber");
    const auto serialWrites = [this] {
        QList<TSwiftRequest> out;
        for (const TSwiftRequest& r : QueuedSwiftRequests(*device)) {
            if (r.Cmd == OrvoCommand::SerialNumberWrite)
                out << r;
        }
        return out;
    };
    device->ClearAllTasks();
    edit->click();
    for (const char* typed : { "1", "1234", "1234567KR", "12345678" }) {
        SCOPED_TRACE(typed);
        box->setText(QString::fromLatin1(typed));
        errors.clear();
        edit->click();
        EXPECT_TRUE(serialWrites().isEmpty());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("eight digits and a region")));
        EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
        EXPECT_EQ(box->text(), QString::fromLatin1(typed));
    }
    box->setText(QStringLiteral("12345678FU"));
    edit->click();
    EXPECT_EQ(serialWrites(),
        QList<TSwiftRequest>({ { OrvoCommand::SerialNumberWrite, 0, QByteArray("12345678FU") } }));
}

// The forced setting starts from the board's calibration, refuses two points at one reading and
// asks before it writes.
TEST_F(SwiftZWindow, ForcedSettingStartsFromTheBoardAndAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(ReadAndOpen());
    window.SetUserType(TUserType::Engineer);
    window.RefreshDeviceForm();
    const TSwiftZConfigurableInformation c = device->DeviceConfigurableInformation();
    ASSERT_NE(c.ADInit, c.ADFinal);
    window.PageControl()->setCurrentWidget(Find<QWidget>("tabEngineer"));
    EXPECT_EQ(Find<QSpinBox>("tabEngineer_speForceADMinima")->value(), c.ADInit);
    EXPECT_EQ(Find<QSpinBox>("tabEngineer_speForceADFinal")->value(), c.ADFinal);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("tabEngineer_speForceMinima")->value(), c.PotInit / 10.0);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("tabEngineer_speForceFinal")->value(), c.PotFinal / 10.0);
    EXPECT_NEAR(
        Find<QDoubleSpinBox>("tabEngineer_speMultiplier")->value(), c.Multiplicador / 1000.0, 1e-9);

    QStringList questions;
    bool answer = false;
    window.SetConfirm([&](const QString& q) {
        questions << q;
        return answer;
    });
    device->ClearAllTasks();
    auto* force = Find<QPushButton>("tabEngineer_btnForceSetting");
    force->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("SWZ00001"))) << questions[0].toStdString();
    EXPECT_TRUE(TakeWrites().isEmpty());
    answer = true;
    force->click();
    const QByteArray points = SwiftZ::ConfigBody(SwiftZ::SetCalibrationPoints, c);
    EXPECT_EQ(TakeWrites(),
        QList<TSwiftRequest>({ { OrvoCommand::ConfigWrite, SwiftZ::SetCalibrationPoints, points },
            { OrvoCommand::ConfigWrite, SwiftZ::SetCalibrationPoints, points } }));
    Find<QPushButton>("tabEngineer_btnForceMultiplier")->click();
    EXPECT_EQ(TakeWrites(),
        QList<TSwiftRequest>({ { OrvoCommand::ConfigWrite, SwiftZ::SetMultiplier,
            SwiftZ::ConfigBody(SwiftZ::SetMultiplier, c) } }));

    // Two points at one reading: refused before the question.
    Find<QSpinBox>("tabEngineer_speForceADFinal")->setValue(int(c.ADInit));
    questions.clear();
    errors.clear();
    force->click();
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(TakeWrites().isEmpty());
}

// A long status page 0 of a SwiftZ: the forward A/D reading, the rest zero, then both timers
// (tenths of seconds).
QByteArray SwiftZStatusWith(uint16_t adcoup, uint32_t timeHigh, uint32_t timeLow)
{
    QByteArray b(24, '\0');
    b[3] = char(adcoup & 0xFF);
    b[4] = char(adcoup >> 8);
    for (const uint32_t t : { timeHigh, timeLow })
        b += Octets({ uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 16) });
    return SwiftReply(0x32, 0, b);
}

// The running timer and the limit are both tenths of seconds: the timer turns bold only once it
// has passed the limit the board reports (3600 tenths here), not at a tenth of it.
TEST_F(SwiftZWindow, TheTxLowTimerTurnsBoldOnlyPastTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(ReadAndOpen());
    ASSERT_EQ(device->ConfigTimesAsRead()->Low, 3600u);
    auto* timer = Find<QLineEdit>("tabStatus_edtAlarmTimer");
    struct TCase
    {
        uint32_t Low;
        bool Bold;
    };
    for (const TCase c : { TCase { 500, false }, TCase { 3600, false }, TCase { 3601, true } }) {
        SCOPED_TRACE(c.Low);
        window.ProcessOrvoFrame(SwiftZStatusWith(100, 0, c.Low));
        window.RefreshDeviceForm();
        EXPECT_EQ(timer->styleSheet().contains(QStringLiteral("bold")), c.Bold)
            << timer->styleSheet().toStdString();
    }
}

// "Set" shows the point-1 reading it has just sent, not the one before.
TEST_F(SwiftZWindow, SetShowsTheNewPointOneReading)
{
    ASSERT_NO_FATAL_FAILURE(ReadAndOpen());
    window.ProcessOrvoFrame(SwiftZStatusWith(777, 0, 0));
    ASSERT_NE(device->DeviceConfigurableInformation().ADInit, 777);
    Find<QPushButton>("tabConfiguration_btnSetMinima")->click();
    EXPECT_EQ(Find<QLineEdit>("tabConfiguration_edtADMinima")->text(), QStringLiteral("777"));
    window.RefreshDeviceForm();
    EXPECT_EQ(Find<QLineEdit>("tabConfiguration_edtADMinima")->text(), QStringLiteral("777"));
}

// A power-low level on a board that never reported its time limit cannot go out (56/6 carries
// both): it is refused at once with a message rather than held until some other change.
TEST(SwiftZWindowAlone, APowerLowLevelWithoutAKnownTimeLimitIsRefused)
{
    TfrmSwiftZ fresh;
    QStringList reported;
    fresh.SetErrorReporter([&reported](const QString& t) { reported << t; });
    fresh.show();
    auto* level = fresh.findChild<QDoubleSpinBox*>(QStringLiteral("tabStatus_spePowerLowLevel"));
    ASSERT_NE(level, nullptr);
    const TSwiftZChangeValues before = fresh.Device()->Current();
    level->setFocus();
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("-10"));
    QTest::keyClick(level, Qt::Key_Return);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Time Limit"))) << reported[0].toStdString();
    EXPECT_EQ(fresh.Device()->Current(), before);
    fresh.PowerLowLevelTick();
    for (const TSwiftRequest& r : QueuedSwiftRequests(*fresh.Device()))
        EXPECT_NE(r.Cmd, OrvoCommand::ConfigWrite) << r;
}

} // namespace

// What the Status tab says of each output relay is what read --json prints for it (the same
// object, from the same field list), for every relay logic and every set of driven relays (the
// alarms behind them, forced bits beside them).
TEST_F(SwiftZWindow, RelayContactsAgreeWithReadJsonForEveryLogicAndAlarmSet)
{
    ASSERT_NO_FATAL_FAILURE(ReadAndOpen());
    window.SetUserType(TUserType::Technical);
    // A driven relay byte has one of its low six bits set; the forced bits alone drive nothing.
    const uint8_t drivenBytes[] { 0x01, 0x20, 0x41 };
    const uint8_t idleBytes[] { 0x00, 0x40, 0x80 };
    for (uint8_t logic = 0; logic < 4; ++logic) {
        for (int driven = 0; driven < 16; ++driven) {
            SCOPED_TRACE(testing::Message() << "logic " << int(logic) << ", driven " << driven);
            TSwiftZConfigurableInformation c = device->DeviceConfigurableInformation();
            c.RelayLogicaConfig = logic;
            TSwiftZStatus s = device->Status();
            s.AlarmsRtdo = uint16_t(driven << 2 | 1);
            for (int r = 0; r < 4; ++r)
                s.Rele[std::size_t(r)] = (driven >> r & 1) ? drivenBytes[(r + driven) % 3]
                                                           : idleBytes[(r + driven) % 3];
            window.ProcessOrvoFrame(SwiftReply(OrvoCommand::Config, 0,
                OrvoEncodePage<SwiftPages::TSwiftZConfigPage0>(c)
                    + OrvoEncodePage<SwiftPages::TRS485AddressPage>(c)));
            window.ProcessOrvoFrame(SwiftReply(
                OrvoCommand::Status, 0, OrvoEncodePage<SwiftPages::TAlarmBoardStatusPage0>(s, c)));
            ASSERT_EQ(device->DeviceConfigurableInformation().RelayLogicaConfig, logic);
            ASSERT_EQ(device->Status().Rele, s.Rele);
            window.RefreshDeviceForm();
            const QJsonArray json
                = OrvoModelJson(*device).value(QStringLiteral("RelaysOpen")).toArray();
            ASSERT_EQ(json.size(), 4);
            for (int r = 1; r <= 4; ++r) {
                const QString shown = Find<QLabel>(
                    QStringLiteral("tabStatus_lblRelayOutput%1").arg(r).toLatin1().constData())
                                          ->text();
                ASSERT_TRUE(shown.endsWith(QStringLiteral(" Open"))
                    || shown.endsWith(QStringLiteral(" Closed")))
                    << shown.toStdString();
                EXPECT_EQ(shown.endsWith(QStringLiteral(" Open")), json.at(r - 1).toBool())
                    << "relay " << r << ": " << shown.toStdString();
            }
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}
