// The Swift, SwiftX, SwiftY and Martin windows against their simulated boards inside the test: a
// full reading opens the member's tabs with the board's values, and the member's own writes
// reach the task list as the board's bodies; orvo-cli set, given a value in the units a window
// shows, writes what that window's control writes when a user gives it the same value.

#include "devices/models/swift/SwiftTestFrames.h"
#include "devices/models/swift/gui/MartinWindow.h"
#include "devices/models/swift/gui/SwiftWindow.h"
#include "devices/models/swift/gui/SwiftYWindow.h"
#include "devices/models/swift/gui/SwiftZWindow.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"
#include "devices/sim/SimulatedSerialPort.h"
#include "devices/views/FrameAlarmStatus.h"
#include "devices/views/FramePowerLevel.h"
#include "devices/window/DeviceWindowFactory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// A member's window and its simulated board, talking as the communication thread would.
struct TWindowOnBoard
{
    // Takes ownership of the window through `window`, so the window lives exactly as long as this
    // object. It builds a simulated board under the given model name and serial number. The error
    // reporter captures `this`, so every message the window reports lands in `errors` of this
    // object, which the tests expect to stay empty.
    explicit TWindowOnBoard(
        TClassOrvoDeviceGUI* w, const char* model, const QByteArray& serialNumber = "SW000001")
        : window(w)
    {
        // The default serial number "SW000001" is eight characters; the serial-number test also
        // passes 10- and 12-character ones through here.
        TDevSimIdentity identity;
        identity.ModelName = model;
        identity.SerialNumber = serialNumber;
        sim = TSimulatedDevice::Create(identity);
        window->SetErrorReporter([this](const QString& t) { errors << t; });
    }

    // Pumps the window and the board by hand: take the window's next task, hand it to the
    // simulator, feed any reply back to the window. It stops as soon as `done` holds or after
    // `exchanges` rounds, and returns `done()` once more so a state reached on the last round
    // still counts. The bound turns a reading that never finishes into a failed assertion instead
    // of a hang.
    bool Converse(const std::function<bool()>& done, int exchanges = 2000)
    {
        // An empty task still uses up one round, so `exchanges` limits idle polls as well as real
        // requests.
        for (int i = 0; i < exchanges && !done(); ++i) {
            const QByteArray task = window->GetNextTask();
            if (task.isEmpty())
                continue;
            // A request the simulator gives no reply to is not passed to the window; the loop
            // simply moves on to the next task.
            const QByteArray reply = sim->Exchange(task);
            if (!reply.isEmpty())
                window->ProcessOrvoFrame(reply);
        }
        return done();
    }

    // A full reading means every frame has been read (`FramesReadPercentage` at 100). Only then is
    // the form refreshed. The result is whether the window reports its device classes created,
    // which the tests treat as "the tabs are open".
    bool ReadAndOpen()
    {
        TClassOrvoDeviceInfo* d = window->OrvoDeviceInfo();
        if (!Converse([d] { return d->FramesReadPercentage() == 100; }))
            return false;
        // The user type is set before the refreshes, so they build the form for a technical user;
        // the expected tab lists are the ones that user gets.
        window->SetUserType(TUserType::Technical);
        window->RefreshDeviceForm();
        window->RefreshDeviceForm();
        return window->GetDeviceClassesCreated();
    }

    // Returns the texts of the tabs that are not hidden, in tab order. The tests compare the whole
    // list, so order matters as much as membership.
    QStringList VisibleTabs() const
    {
        QStringList visible;
        QTabWidget* tabs = window->PageControl();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                visible << tabs->tabText(i);
        }
        return visible;
    }

    // Decodes the device's queued frames, keeps those with the command `cmd`, then empties the
    // whole queue. Tests call it once and throw the result away just before an action. That clears
    // the reads and earlier writes, so the next call shows only what that action queued.
    QList<TSwiftRequest> TakeWrites(uint8_t cmd)
    {
        TClassOrvoDeviceInfo* d = window->OrvoDeviceInfo();
        QList<TSwiftRequest> writes;
        for (const TSwiftRequest& r : QueuedSwiftRequests(*d)) {
            if (r.Cmd == cmd)
                writes << r;
        }
        // Every queued task is dropped here, including reads and writes of other commands, not
        // only the ones returned.
        d->ClearAllTasks();
        return writes;
    }

    // Looks the control up by object name anywhere under the window. A name that isn't found shows
    // up as a failed expectation naming it.
    template <class T> T* Find(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Owns the window for the whole test; the board and the collected errors sit beside it.
    std::unique_ptr<TClassOrvoDeviceGUI> window;
    std::shared_ptr<TSimulatedDevice> sim;
    QStringList errors;
};

// Each member is built by name through the factory, read to the end on its simulated board and
// opened. Its window title must be the model name, its visible tabs must match the list exactly,
// the firmware name from the version page must be shown, and no error may be reported.
TEST(SwiftFamilyWindows, EveryMemberIsMadeByTheFactoryAndOpensItsTabs)
{
    struct TCase
    {
        const char* Model;
        QStringList Tabs;
    };
    const TCase cases[] {
        { "Swift", { "General", "Status", "Configuration" } },
        { "SwiftX", { "General", "Status", "Configuration" } },
        { "SwiftY", { "General", "Status", "Configuration", "Hardware", "Engineer" } },
        { "SwiftZ", { "General", "Status", "Configuration", "Hardware", "Engineer" } },
        { "Martin", { "General", "Configuration" } },
    };
    for (const TCase& c : cases) {
        // The factory returns a raw pointer; the next line hands it to `s`, which owns it until
        // the end of this loop pass, so `w` stays valid while it is used.
        TClassOrvoDeviceGUI* w = CreateDeviceWindow(QString::fromLatin1(c.Model), nullptr);
        ASSERT_NE(w, nullptr) << c.Model;
        TWindowOnBoard s(w, c.Model);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.Model));
        ASSERT_TRUE(s.ReadAndOpen()) << c.Model;
        EXPECT_EQ(s.VisibleTabs(), c.Tabs) << c.Model;
        // The firmware name label is filled from the version page read during the reading, so an
        // empty label means that page never reached the form.
        EXPECT_EQ(s.Find<QLabel>("tabGeneral_lblFirmwareName")->text().isEmpty(), false) << c.Model;
        EXPECT_TRUE(s.errors.isEmpty()) << c.Model << s.errors.join(' ').toStdString();
    }
}

// The SwiftY shows one plain lamp per alarm, with no second-style lamps and no power bars. Its
// return-loss and power-low settings are queued only when their buttons are clicked.
TEST(SwiftFamilyWindows, SwiftYHasPlainLampsNoBarsAndSendsItsSettingsByButton)
{
    TWindowOnBoard s(new TfrmSwiftY, "SwiftY");
    ASSERT_TRUE(s.ReadAndOpen());
    auto* window = static_cast<TfrmSwiftY*>(s.window.get());
    auto* d = window->Device();
    // Taken before any change, so the expected sensitivity is the board's stored value: only the
    // threshold spin is touched.
    const TSwiftZConfigurableInformation c = d->DeviceConfigurableInformation();
    int lamps = 0;
    // Lamps are looked up for numbers 1 to 16. A number with no lamp gives null and is skipped; at
    // least one must exist.
    for (int k = 1; k <= 16; ++k) {
        if (TfrmAlarmStatus* lamp = window->AlarmLamp(k)) {
            ++lamps;
            EXPECT_EQ(qobject_cast<TfrmAlarmStatusv2*>(lamp), nullptr) << k;
        }
    }
    EXPECT_GT(lamps, 0);
    EXPECT_TRUE(window->findChildren<TfrmPowerLevel*>().isEmpty());

    s.TakeWrites(OrvoCommand::ConfigWrite);
    s.Find<QDoubleSpinBox>("tabStatus_speRetLossThreshold")->setValue(12.5);
    // Moving the spin alone must queue no write.
    EXPECT_TRUE(s.TakeWrites(OrvoCommand::ConfigWrite).isEmpty()) << "sent before the button";
    s.Find<QPushButton>("tabStatus_btnSetReturnLoss")->click();
    TSwiftReturnLossSetting r;
    // The spin's 12.5 dB goes to the board in tenths: 12.5 × 10 = 125.
    r.Threshold = 125;
    // The minimum TX power is whatever the spin holds, in rounded tenths: for example -5.5 dBm
    // gives -55.
    r.MinimumTxPower = int16_t(
        std::lround(s.Find<QDoubleSpinBox>("tabStatus_speVSWRDetectionTXPower")->value() * 10));
    r.Sensitivity = c.UmbralCtaCantMediciones;
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite),
        QList<TSwiftRequest>(
            { { OrvoCommand::ConfigWrite, SwiftY::SetReturnLoss, SwiftY::ReturnLossBody(r) } }));

    // -5.0 dBm becomes `Level` -50 in tenths; the click queues exactly one power-low write.
    s.Find<QDoubleSpinBox>("tabStatus_spePowerLowLevel")->setValue(-5.0);
    s.Find<QPushButton>("tabStatus_btnSetPowerLow")->click();
    TSwiftPowerLowSetting p;
    p.Level = -50;
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite),
        QList<TSwiftRequest>(
            { { OrvoCommand::ConfigWrite, SwiftY::SetPowerLow, SwiftY::PowerLowBody(p) } }));
}

// The Swift shows forward power in thousandths. It sends its thresholds as one write and its
// status block through the Edit button.
TEST(SwiftFamilyWindows, SwiftShowsThousandthsAndSendsItsThresholdsAndStatusBlock)
{
    TWindowOnBoard s(new TfrmSwift, "Swift");
    ASSERT_TRUE(s.ReadAndOpen());
    auto* d = static_cast<TfrmSwift*>(s.window.get())->Device();
    const TSwiftStatus st = d->Status();
    // The forward power is shown to two decimals of the raw value divided by 1000, so a raw 12340
    // reads "12.34".
    EXPECT_EQ(s.Find<QLineEdit>("tabStatus_edtPwrForward")->text(),
        QString::number(st.PoweroutAcoplado / 1000.0, 'f', 2));

    // The simulated board reports its minimum TX power as 0xCE: -5.0 dBm read signed, 20.6 dBm
    // read unsigned. The spin takes only what both readings agree on and the byte shows as
    // reported; the threshold alone changed, the board's own byte goes back.
    auto* minimum = s.Find<QDoubleSpinBox>("tabConfiguration_speUmbralPtx");
    // Byte values 0x00 to 0x7F read the same signed or unsigned, giving 0 to 127 tenths. That is
    // why the spin is limited to 0.0 to 12.7 dBm.
    EXPECT_DOUBLE_EQ(minimum->minimum(), 0.0);
    EXPECT_DOUBLE_EQ(minimum->maximum(), 12.7);
    auto* reported = s.Find<QLabel>("tabConfiguration_lblUmbralPtxReported");
    EXPECT_FALSE(reported->isHidden());
    EXPECT_TRUE(reported->text().contains(
        QStringLiteral("byte 0xCE: -5.0 dBm read signed, 20.6 dBm read unsigned")))
        << reported->text().toStdString();
    s.TakeWrites(OrvoCommand::ConfigWrite);
    s.Find<QDoubleSpinBox>("tabConfiguration_speUmbral")->setValue(9.5);
    s.Find<QPushButton>("tabConfiguration_btnSetUmbral")->click();
    TSwiftConfigurableInformation c = d->DeviceConfigurableInformation();
    // Only the threshold changed (9.5 dB becomes 95 tenths). `UmbralPtx` stays -50, which is the
    // reported 0xCE read as a signed byte, even though the spin itself shows 0.0.
    c.Umbral = 95;
    c.UmbralPtx = -50;
    QList<TSwiftRequest> thresholds = s.TakeWrites(OrvoCommand::ConfigWrite);
    // One click on the threshold button gives exactly one write with the whole thresholds body.
    ASSERT_EQ(thresholds.size(), 1);
    EXPECT_EQ(thresholds[0],
        (TSwiftRequest { OrvoCommand::ConfigWrite, Swift::SetThresholds,
            Swift::ConfigBody(Swift::SetThresholds, c) }));
    // A value the user gives is one both readings agree on.
    minimum->setValue(-5.0);
    // -5.0 is below the spin's minimum and is clamped to 0.0.
    EXPECT_DOUBLE_EQ(minimum->value(), 0.0);
    minimum->setValue(5.0);
    s.Find<QPushButton>("tabConfiguration_btnSetUmbral")->click();
    // Once the user gives 5.0 dBm, its 50 tenths replace the board's byte in the next thresholds
    // write.
    c.UmbralPtx = 50;
    thresholds = s.TakeWrites(OrvoCommand::ConfigWrite);
    ASSERT_EQ(thresholds.size(), 1);
    EXPECT_EQ(thresholds[0],
        (TSwiftRequest { OrvoCommand::ConfigWrite, Swift::SetThresholds,
            Swift::ConfigBody(Swift::SetThresholds, c) }));

    // The Edit button toggles. The first click opens editing and queues no status write; the
    // second click queues one status write on index 0 with the status block body.
    auto* edit = s.Find<QPushButton>("TabStatus_btnEdit");
    edit->click();
    EXPECT_TRUE(s.TakeWrites(OrvoCommand::StatusWrite).isEmpty());
    edit->click();
    EXPECT_EQ(s.TakeWrites(OrvoCommand::StatusWrite),
        QList<TSwiftRequest>({ { OrvoCommand::StatusWrite, 0, Swift::StatusBlockBody() } }));
}

// The SwiftX scales forward power by 100, not 1000: a raw 1234 shows as "12.34".
TEST(SwiftFamilyWindows, SwiftXShowsHundredths)
{
    TWindowOnBoard s(new TfrmSwiftX, "SwiftX");
    ASSERT_TRUE(s.ReadAndOpen());
    auto* d = static_cast<TfrmSwiftX*>(s.window.get())->Device();
    EXPECT_EQ(s.Find<QLineEdit>("tabStatus_edtPwrForward")->text(),
        QString::number(d->Status().PoweroutAcoplado / 100.0, 'f', 2));
    // The return-loss settings sit on the Status tab.
    EXPECT_TRUE(s.Find<QWidget>("tabStatus")
                    ->isAncestorOf(s.Find<QDoubleSpinBox>("tabConfiguration_speUmbral")));
}

// The filter goes by either "Send", each enable choice at once; the board then reports both.
TEST(SwiftFamilyWindows, SwiftXSendsItsFilterAndAlarmEnableBits)
{
    TWindowOnBoard s(new TfrmSwiftX, "SwiftX");
    ASSERT_TRUE(s.ReadAndOpen());
    auto* d = static_cast<TfrmSwiftX*>(s.window.get())->DeviceX();
    // The test goes no further unless `IsVersion1_4orSuperior` holds for the board as read.
    ASSERT_TRUE(d->IsVersion1_4orSuperior());
    s.TakeWrites(OrvoCommand::ConfigWrite);
    auto* filter = s.Find<QComboBox>("tabStatus_cbFilter");
    filter->setCurrentIndex(2);
    // `setCurrentIndex` does not emit `activated`, which Qt raises only for a user's choice, so
    // the signal is raised by hand to act like a user pick.
    Q_EMIT filter->activated(2);
    EXPECT_TRUE(s.TakeWrites(OrvoCommand::ConfigWrite).isEmpty()) << "sent before Send";
    s.Find<QPushButton>("tabStatus_btnFilterSend")->click();
    // The filter body is the chosen row as one byte: row 2 gives 0x02, and row 4 ("16 Samples")
    // gives 0x04.
    const TSwiftRequest filterWrite { OrvoCommand::ConfigWrite, SwiftX::SetFilter,
        Octets({ 0x02 }) };
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite), QList<TSwiftRequest> { filterWrite });
    // The return-loss average choices set the same filter: "Slow" of PS 700/800 is 64 samples.
    s.Find<QAbstractButton>("tabStatus_rbPSSlow")->click();
    // The average radio only picks the value; the Average Send click queues it, here as filter
    // byte 0x06.
    s.Find<QPushButton>("tabStatus_btnAverageSend")->click();
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite),
        QList<TSwiftRequest>(
            { { OrvoCommand::ConfigWrite, SwiftX::SetFilter, Octets({ 0x06 }) } }));

    TSwiftConfigurableInformation c = d->DeviceConfigurableInformation();
    // Mask index 1 belongs to the second radio pair (the "2" controls): the window numbers from 1,
    // the mask from 0.
    ASSERT_TRUE(c.AlarmEnabledMask(1));
    // An enable choice is queued at once, with no Send. The body carries the whole mask with only
    // this bit changed, for example 0x0F becomes 0x0D.
    s.Find<QAbstractButton>("tabStatus_rbAlarmDisabled2")->click();
    c.SetAlarmEnabledMask(1, false);
    const TSwiftRequest enableWrite { OrvoCommand::ConfigWrite, SwiftX::SetAlarmsEnabled,
        SwiftX::AlarmsEnabledBody(c) };
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite), QList<TSwiftRequest> { enableWrite });
    // The board takes both and reports them; once the holds are over the window shows them.
    for (const TSwiftRequest& w : { filterWrite, enableWrite })
        d->AddCommandSetToTaskList(w.Cmd, w.Index, w.Body);
    // The reading goes on until the device holds both changes: alarm bit 1 off and the filter at
    // 2, the row written above.
    ASSERT_TRUE(s.Converse([d] {
        const TSwiftConfigurableInformation now = d->DeviceConfigurableInformation();
        return !now.AlarmEnabledMask(1) && now.ADCantSamples == 2;
    }));
    // Controls moved without a user's click hold nothing: the refresh puts the board's back.
    filter->setCurrentIndex(0);
    s.Find<QAbstractButton>("tabStatus_rbAlarmEnabled2")->setChecked(true);
    // Refreshing `SwiftHold::FilterChosen` times outlasts the holds set by the earlier clicks.
    // After that the refresh restores the board's filter and enable state over the controls moved
    // in code.
    for (int i = 0; i < SwiftHold::FilterChosen; ++i)
        s.window->RefreshDeviceForm();
    EXPECT_EQ(filter->currentIndex(), 2);
    EXPECT_TRUE(s.Find<QAbstractButton>("tabStatus_rbAlarmDisabled2")->isChecked());
    EXPECT_TRUE(s.Find<QAbstractButton>("tabStatus_rbAlarmEnabled1")->isChecked());
}

// In engineer mode the SwiftX window offers the forced settings, starting from what the board
// holds: the offsets and the power at the offset go as typed (56/2, 56/3), the multiplier in
// thousandths (56/4).
TEST(SwiftFamilyWindows, SwiftXEngineerForcesOffsetsMinimumAndMultiplier)
{
    // The SwiftX forced-setting panel stays hidden until the engineer-mode flag is set and the
    // form is refreshed, and it hides again when the flag is cleared.
    TWindowOnBoard s(new TfrmSwiftX, "SwiftX");
    ASSERT_TRUE(s.ReadAndOpen());
    auto* d = static_cast<TfrmSwiftX*>(s.window.get())->DeviceX();
    auto* panel = s.Find<QWidget>("pnlForcedSetting");
    EXPECT_TRUE(panel->isHidden());
    d->SetLogicalInformation(SwiftFlag::SwiftXEngMode, true);
    s.window->RefreshDeviceForm();
    ASSERT_FALSE(panel->isHidden());
    const TSwiftConfigurableInformation held = d->DeviceConfigurableInformation();
    // The forced spins start from the board's values: the forward offset as stored, the multiplier
    // as `Multiplicador` / 1000, so 1234 shows as 1.234.
    EXPECT_EQ(s.Find<QSpinBox>("tabEngineer_speForceADForward")->value(), held.bAcoplado);
    EXPECT_DOUBLE_EQ(
        s.Find<QDoubleSpinBox>("tabEngineer_speMultiplier")->value(), held.Multiplicador / 1000.0);

    s.TakeWrites(OrvoCommand::ConfigWrite);
    // 0x123 and 0x045 are 291 and 69, the values the set test gives `bAcoplado` and `bAislado`.
    s.Find<QSpinBox>("tabEngineer_speForceADForward")->setValue(0x123);
    s.Find<QSpinBox>("tabEngineer_speForceADReverse")->setValue(0x045);
    s.Find<QDoubleSpinBox>("tabEngineer_speForceMinima")->setValue(-12.5);
    // One click queues two writes in this order: the offsets, then the minimum power. Both are
    // built from the same settings, with `M` at -12.5 × 10 = -125.
    s.Find<QPushButton>("tabEngineer_btnForceSetting")->click();
    TSwiftConfigurableInformation c = held;
    c.bAcoplado = 0x123;
    c.bAislado = 0x045;
    c.M = -125;
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite),
        QList<TSwiftRequest>({ { OrvoCommand::ConfigWrite, SwiftX::SetOffsets,
                                   Swift::ConfigBody(Swift::SetOffsets, c) },
            { OrvoCommand::ConfigWrite, SwiftX::SetMinimumPower,
                Swift::ConfigBody(Swift::SetMinimumPower, c) } }));
    // The multiplier has its own button and goes as a separate, single write.
    s.Find<QDoubleSpinBox>("tabEngineer_speMultiplier")->setValue(0.0625);
    s.Find<QPushButton>("tabEngineer_btnForceMultiplier")->click();
    const QList<TSwiftRequest> multiplier = s.TakeWrites(OrvoCommand::ConfigWrite);
    ASSERT_EQ(multiplier.size(), 1);
    EXPECT_EQ(multiplier.at(0).Index, SwiftX::SetMultiplier);
    // 0.0625 is 63 thousandths (rounded), low byte first.
    EXPECT_EQ(multiplier.at(0).Body, Octets({ 0x3F, 0x00 }));

    // Clearing the flag and refreshing hides the panel again.
    d->SetLogicalInformation(SwiftFlag::SwiftXEngMode, false);
    s.window->RefreshDeviceForm();
    EXPECT_TRUE(panel->isHidden());
}

// The PC check of the forward and the reverse reading goes to the activity log as the sum with
// its parts, once per change rather than on every refresh.
TEST(SwiftFamilyWindows, PcCheckLinesGoToTheActivityLog)
{
    // Each case builds the lines it expects from the device's own state after the reading, so the
    // test doesn't depend on the simulator's particular values.
    struct TCase
    {
        const char* Model;
        std::function<QStringList(TClassOrvoDeviceInfo&)> Expected;
    };
    const TCase cases[] {
        { "Swift",
            [](TClassOrvoDeviceInfo& device) {
                auto& d = static_cast<TClassOrvoDeviceInfoSwift&>(device);
                const TSwiftStatus st = d.Status();
                const TSwiftConfigurableInformation c = d.DeviceConfigurableInformation();
                // The Swift checks each reading against its own offset: forward against
                // `bAcoplado`, reverse against `bAislado`, both with `M`.
                return QStringList { Swift::PcCheckLogLine(
                                         st.ADCOUP, c.bAcoplado, c.Multiplicador, c.M),
                    Swift::PcCheckLogLine(st.ADAIS, c.bAislado, c.Multiplicador, c.M) };
            } },
        { "SwiftZ",
            [](TClassOrvoDeviceInfo& device) {
                auto& d = static_cast<TClassOrvoDeviceInfoSwiftAlarmBoard&>(device);
                const TSwiftZStatus st = d.Status();
                const TSwiftZConfigurableInformation c = d.DeviceConfigurableInformation();
                // The SwiftZ checks both readings against the same `ADInit` and `PotInit`.
                return QStringList { Swift::PcCheckLogLine(
                                         st.ADCOUP, c.ADInit, c.Multiplicador, c.PotInit),
                    Swift::PcCheckLogLine(st.ADAIS, c.ADInit, c.Multiplicador, c.PotInit) };
            } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Model);
        TWindowOnBoard s(CreateDeviceWindow(QString::fromLatin1(c.Model), nullptr), c.Model);
        ASSERT_TRUE(s.ReadAndOpen());
        // Drains the activity log until `GetNextLog` returns an empty string and keeps the
        // PC-check lines. Draining consumes them, so a later call sees only lines logged after
        // this one.
        const auto checks = [&s] {
            QStringList lines;
            for (QString line = s.window->GetNextLog(); !line.isEmpty();
                 line = s.window->GetNextLog()) {
                if (line.contains(QStringLiteral("ADCoup(")))
                    lines << line;
            }
            return lines;
        };
        // Nothing has been read since the last refresh: what it logged is the board's state now.
        // Each line reads time, window and text.
        const QStringList logged = checks();
        const QString prefix = QString::fromLatin1(c.Model) + QStringLiteral(": ");
        for (const QString& line : c.Expected(*s.window->OrvoDeviceInfo()))
            EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                [&](const QString& l) { return l.endsWith(prefix + line); }))
                << (prefix + line).toStdString() << "\n"
                << logged.join(QLatin1Char('\n')).toStdString();
        // Nothing changed since the last refresh, so this refresh must log no new check line.
        s.window->RefreshDeviceForm();
        EXPECT_TRUE(checks().isEmpty());
    }
}

// The serial-number box leaves serial numbers of other forms and lengths than the write's as
// they are. The device keeps the first 10 characters of a longer one, as every reply's prefix is
// kept; the box itself cuts nothing.
TEST(SwiftFamilyWindows, SerialNumbersOfEveryLengthShowUnchanged)
{
    // Serials of 8, 10 and 12 characters. The 12-character "SN1234567890" shows as its first 10,
    // "SN12345678"; typed back in full, it stays 12 characters.
    for (const QByteArray serial :
        { QByteArray("SW000001"), QByteArray("12345678FU"), QByteArray("SN1234567890") }) {
        SCOPED_TRACE(serial.toStdString());
        TWindowOnBoard s(CreateDeviceWindow(QStringLiteral("SwiftZ"), nullptr), "SwiftZ", serial);
        ASSERT_TRUE(s.ReadAndOpen());
        s.window->RefreshDeviceForm();
        auto* box = s.Find<QLineEdit>("tabConfiguration_edtSerialNumber");
        EXPECT_EQ(box->text(), QString::fromLatin1(serial.left(10)));
        box->setText(QString::fromLatin1(serial));
        EXPECT_EQ(box->text(), QString::fromLatin1(serial));
    }
}

// Martin's six limits and its enable byte go out together as one write on index 0, but only when
// Edit is clicked a second time.
TEST(SwiftFamilyWindows, MartinAcceptSendsTheSixLimitsAndTheEnableByte)
{
    TWindowOnBoard s(new TfrmMartin, "Martin");
    ASSERT_TRUE(s.ReadAndOpen());
    auto* window = static_cast<TfrmMartin*>(s.window.get());
    window->show();
    const TMartinConfigurableInformation before = window->Device()->DeviceConfigurableInformation();
    auto* edit = s.Find<QPushButton>("tabConfiguration_btnEdit");
    s.TakeWrites(OrvoCommand::ConfigWrite);
    edit->click();
    // Control numbers count from 1 and the struct's arrays from 0, so Low2 is `ADUmbralMin[1]` and
    // Upper3 is `ADUmbralMax[2]`.
    s.Find<QSpinBox>("tabConfiguration_speLow2")->setValue(100);
    s.Find<QSpinBox>("tabConfiguration_speUpper3")->setValue(900);
    auto* enabled1 = s.Find<QAbstractButton>("tabConfiguration_chkEnabled1");
    // Enabled1 toggles bit 0 of the enable byte, which is why the expected byte is the old one XOR
    // 1.
    enabled1->click();
    // The refresh leaves what the user set while the edit is open.
    window->RefreshDeviceForm();
    // While editing is open, the refresh keeps the user's 100 instead of putting the board's value
    // back.
    EXPECT_EQ(s.Find<QSpinBox>("tabConfiguration_speLow2")->value(), 100);
    edit->click();
    TMartinConfigurableInformation c = before;
    c.ADUmbralMin[1] = 100;
    c.ADUmbralMax[2] = 900;
    c.AlarmsEnabledMaskByte ^= 1;
    EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite),
        QList<TSwiftRequest>({ { OrvoCommand::ConfigWrite, 0, Martin::ConfigBody(c) } }));
}

// What orvo-cli set queues for NAME=VALUE assignments on a board read as the window reads it:
// the same plan (the values parsed in the units the window shows) and the same Accept, without
// the line. Refusals are returned in `problems`.
QList<TSwiftRequest> SetWrites(
    const char* model, const QStringList& assignments, QStringList& problems)
{
    // A fresh window is read on its own board, so the plan is made against the same device state
    // the window would show. The board and window are dropped on return.
    TWindowOnBoard board(CreateDeviceWindow(QString::fromLatin1(model), nullptr), model);
    if (!board.ReadAndOpen()) {
        problems << QStringLiteral("the board was not read");
        return {};
    }
    TClassOrvoDeviceInfo& device = *board.window->OrvoDeviceInfo();
    const TOrvoModel* registered = FindOrvoModel(QString::fromLatin1(model));
    // Every field name of the model as read is passed to the planner, alongside the writable
    // fields.
    QStringList names;
    for (const TOrvoDeviceField& f : OrvoModelFields(device))
        names << f.Name;
    QList<TOrvoFieldAssignment> given;
    for (const QString& a : assignments)
        given.append({ a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1) });
    const TOrvoFieldSettingPlan plan
        = OrvoPlanFieldSettings(given, registered->Settings.Fields(device), names);
    // Refusals from planning are passed back. Areas the plan still holds are accepted below all
    // the same.
    problems << plan.Problems;
    QList<TSwiftRequest> writes;
    // Writes come out area by area, in the plan's order, each as command, index and body, so the
    // comparison with the window checks order too.
    for (const TOrvoAreaChanges& area : plan.Areas) {
        for (const TOrvoPlannedWrite& w :
            registered->Settings.Accept(device, area.Area, area.Changes).Writes)
            writes << TSwiftRequest { w.Cmd, w.Index, w.Body };
    }
    return writes;
}

// Fields set writes that no control of the member's window types in: shown only (the master
// timeout), or measured by the board rather than typed (Swift's offsets and slope).
const std::map<QString, QStringList> NotTypedInTheWindow {
    { QStringLiteral("SwiftZ"), { QStringLiteral("TimeOutUartSlave_ms") } },
    { QStringLiteral("SwiftY"), { QStringLiteral("TimeOutUartSlave_ms") } },
    { QStringLiteral("Swift"),
        { QStringLiteral("bAislado"), QStringLiteral("bAcoplado"),
            QStringLiteral("Multiplicador") } },
    { QStringLiteral("SwiftX"), {} },
    { QStringLiteral("Martin"), {} },
};

TEST(SwiftFamilyWindows, SetInTheWindowsUnitsWritesWhatTheWindowWrites)
{
    using TWindowAct = std::function<void(TWindowOnBoard&)>;
    // Tries an integer spin first and finds it without recording a failure. Otherwise it must be a
    // double spin. `int(value)` truncates, so only whole values go to integer spins. The button,
    // if named, is clicked after the value is set.
    const auto spin = [](const char* name, double value, const char* button = nullptr) {
        return [name, value, button](TWindowOnBoard& s) {
            if (QSpinBox* box = s.window->findChild<QSpinBox*>(QString::fromLatin1(name)))
                box->setValue(int(value));
            else
                s.Find<QDoubleSpinBox>(name)->setValue(value);
            if (button)
                s.Find<QPushButton>(button)->click();
        };
    };
    // Sets the row and raises `activated` as a user's pick would, then clicks the button if one is
    // named.
    const auto choose = [](const char* name, int row, const char* button = nullptr) {
        return [name, row, button](TWindowOnBoard& s) {
            auto* combo = s.Find<QComboBox>(name);
            combo->setCurrentIndex(row);
            Q_EMIT combo->activated(row);
            if (button)
                s.Find<QPushButton>(button)->click();
        };
    };
    const auto click = [](const char* name) {
        return [name](TWindowOnBoard& s) { s.Find<QAbstractButton>(name)->click(); };
    };
    // The SwiftZ sends its return-loss and power-low settings from its timers.
    const auto ticked = [](TWindowAct act) {
        // After the change, both tick handlers run twice; only then are the queued writes
        // compared.
        return [act](TWindowOnBoard& s) {
            act(s);
            auto* z = static_cast<TfrmSwiftZ*>(s.window.get());
            for (int i = 0; i < 2; ++i) {
                z->VSWRDetectionTXPowerTick();
                z->PowerLowLevelTick();
            }
        };
    };
    // Martin's limits go by "&Edit", the change, then "&Edit" again to accept.
    const auto edited = [](TWindowAct act) {
        return [act](TWindowOnBoard& s) {
            s.Find<QPushButton>("tabConfiguration_btnEdit")->click();
            act(s);
            s.Find<QPushButton>("tabConfiguration_btnEdit")->click();
        };
    };
    // Picks interface 2 and raises `activated` on the RS485 ID list at its current row, so the
    // board's own ID goes out with the new interface, as with "UartMode=2" or "RS232 Slave".
    const auto interfaceThenId = [](TWindowOnBoard& s) {
        s.Find<QAbstractButton>("tabHardware_rbInterface2")->click();
        auto* id = s.Find<QComboBox>("tabHardware_cbRS485ID");
        Q_EMIT id->activated(id->currentIndex());
    };
    // 1 hour, 0 minutes and 30 seconds make 3630 seconds, the value its set case gives
    // `UmbralTxLowerPowerTimeLow`.
    const auto timeLimit = [](TWindowOnBoard& s) {
        s.Find<QDoubleSpinBox>("tabStatus_speMinutes")->setValue(0);
        s.Find<QDoubleSpinBox>("tabStatus_speSeconds")->setValue(30);
        s.Find<QDoubleSpinBox>("tabStatus_speHours")->setValue(1);
    };
    struct TCase
    {
        const char* Model;
        QStringList Assignments; // the members of fDeviceConfigurableInformation, or a name
        TWindowAct Act;
    };
    // Values are given by number, by caption or with a unit suffix: "BOARD #3" is row 2 of the
    // RS485 ID list, "64 Samples" is row 6 of the filter list, and "-5.5dBm" and "1000ms" carry
    // their units.
    const QList<TCase> cases {
        { "SwiftZ", { "vrcon=20" }, spin("tabEngineer_speVref", 20) },
        { "SwiftZ", { "Multiplicador=0.25" },
            spin("tabEngineer_speMultiplier", 0.25, "tabEngineer_btnForceMultiplier") },
        { "SwiftZ", { "UmbralRetLoss=12.5" }, ticked(spin("tabStatus_speRetLossThreshold", 12.5)) },
        { "SwiftZ", { "UmbralRetLowPowerTxMin=-5.5dBm" },
            ticked(spin("tabStatus_speVSWRDetectionTXPower", -5.5)) },
        { "SwiftZ", { "UmbralCtaCantMediciones=7" },
            ticked(spin("tabStatus_speAlarmSensitivity", 7)) },
        { "SwiftZ", { "NivelAlarmaTxPowerLow=-10.5" },
            ticked(spin("tabStatus_spePowerLowLevel", -10.5)) },
        { "SwiftZ", { "UmbralTxLowerPowerTimeLow=3630" }, ticked(timeLimit) },
        { "SwiftZ", { "AdSampleRatio=64 Samples" },
            choose("tabStatus_cbFilter", 6, "tabStatus_btnFilterSend") },
        { "SwiftZ", { "RelayLogicaConfig=0" }, click("rbVSWRClosed") },
        { "SwiftZ", { "TimeoutUartSlaveCommErrort200ms_MasterCommRetries=2400" },
            spin("tabConfiguration_speSlaveTimeout", 2400) },
        { "SwiftZ", { "UartMode=RS232 Slave" }, interfaceThenId },
        { "SwiftZ", { "RS485Address=BOARD #3" }, choose("tabHardware_cbRS485ID", 2) },
        { "SwiftZ", { "BoardType=Digital SCA" },
            choose("tabHardware_cbBoardType", 5, "tabHardware_btnAssign") },

        { "SwiftY", { "vrcon=20" }, spin("tabEngineer_speVref", 20) },
        { "SwiftY", { "Multiplicador=0.25" },
            spin("tabEngineer_speMultiplier", 0.25, "tabEngineer_btnForceMultiplier") },
        { "SwiftY", { "UmbralRetLoss=12.5dB" },
            spin("tabStatus_speRetLossThreshold", 12.5, "tabStatus_btnSetReturnLoss") },
        { "SwiftY", { "UmbralRetLowPowerTxMin=5.5" },
            spin("tabStatus_speVSWRDetectionTXPower", 5.5, "tabStatus_btnSetReturnLoss") },
        { "SwiftY", { "UmbralCtaCantMediciones=7" },
            spin("tabStatus_speAlarmSensitivity", 7, "tabStatus_btnSetReturnLoss") },
        { "SwiftY", { "NivelAlarmaTxPowerLow=-5.0" },
            spin("tabStatus_spePowerLowLevel", -5.0, "tabStatus_btnSetPowerLow") },
        { "SwiftY", { "AdSampleRatio=2" },
            choose("tabStatus_cbFilter", 2, "tabStatus_btnFilterSend") },
        { "SwiftY", { "RelayLogicaConfig=0" }, click("rbVSWRClosed") },
        { "SwiftY", { "TimeoutUartSlaveCommErrort200ms_MasterCommRetries=1000ms" },
            spin("tabConfiguration_speSlaveTimeout", 1000) },
        { "SwiftY", { "UartMode=2" }, interfaceThenId },
        { "SwiftY", { "BoardType=2" },
            choose("tabHardware_cbBoardType", 2, "tabHardware_btnAssign") },

        { "Swift", { "vrcon=20" }, spin("tabConfiguration_speVref", 20) },
        { "Swift", { "M=-12.5" },
            spin("tabConfiguration_speMinimo", -12.5, "tabConfiguration_btnSetMinimum") },
        { "Swift", { "Umbral=9.5" },
            spin("tabConfiguration_speUmbral", 9.5, "tabConfiguration_btnSetUmbral") },
        { "Swift", { "UmbralPtx=5.0" },
            spin("tabConfiguration_speUmbralPtx", 5.0, "tabConfiguration_btnSetUmbral") },
        { "Swift", { "UmbralCtaCantMediciones=7" },
            spin("tabConfiguration_speCantMediciones", 7, "tabConfiguration_btnSetUmbral") },
        { "Swift", { "NivelAlarmaTxPowerLow=-10.5" },
            spin("tabConfiguration_spePowerLowLevel", -10.5, "tabConfiguration_btnSetPowerLow") },

        { "SwiftX", { "vrcon=20" }, spin("tabConfiguration_speVref", 20) },
        // The forced setting sends the offsets and the power at the offset together.
        { "SwiftX", { "bAcoplado=291", "bAislado=69", "M=-12.5" },
            [](TWindowOnBoard& s) {
                // 291 and 69 are the 0x123 and 0x045 of the forced-setting test; -12.5 dBm becomes
                // `M` -125.
                s.Find<QSpinBox>("tabEngineer_speForceADForward")->setValue(291);
                s.Find<QSpinBox>("tabEngineer_speForceADReverse")->setValue(69);
                s.Find<QDoubleSpinBox>("tabEngineer_speForceMinima")->setValue(-12.5);
                s.Find<QPushButton>("tabEngineer_btnForceSetting")->click();
            } },
        { "SwiftX", { "Multiplicador=0.063" },
            spin("tabEngineer_speMultiplier", 0.063, "tabEngineer_btnForceMultiplier") },
        { "SwiftX", { "Umbral=9.5" },
            spin("tabConfiguration_speUmbral", 9.5, "tabConfiguration_btnSetUmbral") },
        { "SwiftX", { "UmbralPtx=12.7" },
            spin("tabConfiguration_speUmbralPtx", 12.7, "tabConfiguration_btnSetUmbral") },
        { "SwiftX", { "UmbralCtaCantMediciones=7" },
            spin("tabConfiguration_speCantMediciones", 7, "tabConfiguration_btnSetUmbral") },
        { "SwiftX", { "NivelAlarmaTxPowerLow=-10.5" },
            spin("tabConfiguration_spePowerLowLevel", -10.5, "tabConfiguration_btnSetPowerLow") },
        { "SwiftX", { "ADCantSamples=16 Samples" },
            choose("tabStatus_cbFilter", 4, "tabStatus_btnFilterSend") },
        { "SwiftX", { "AlarmAntennaEnabled=off" }, click("tabStatus_rbAlarmDisabled1") },
        { "SwiftX", { "AlarmOverloadEnabled=false" }, click("tabStatus_rbAlarmDisabled2") },
        { "SwiftX", { "AlarmCommErrorEnabled=0" }, click("tabStatus_rbAlarmDisabled3") },
        { "SwiftX", { "AlarmTxPowerLowEnabled=false" }, click("tabStatus_rbAlarmDisabled4") },

        { "Martin", { "ADUmbralMin[1]=150" }, edited(spin("tabConfiguration_speLow1", 150)) },
        { "Martin", { "ADUmbralMax[1]=850" }, edited(spin("tabConfiguration_speUpper1", 850)) },
        { "Martin", { "ADUmbralMin[2]=100" }, edited(spin("tabConfiguration_speLow2", 100)) },
        { "Martin", { "ADUmbralMax[2]=950" }, edited(spin("tabConfiguration_speUpper2", 950)) },
        { "Martin", { "ADUmbralMin[3]=250" }, edited(spin("tabConfiguration_speLow3", 250)) },
        { "Martin", { "ADUmbralMax[3]=900" }, edited(spin("tabConfiguration_speUpper3", 900)) },
        { "Martin", { "AlarmsEnabledMaskByte=6" }, edited(click("tabConfiguration_chkEnabled1")) },
    };

    // Starts from the fields not typed in any window and gains every name the cases assign. The
    // loop at the end checks that this covers all fields set can write.
    std::map<QString, QStringList> covered = NotTypedInTheWindow;
    for (const TCase& c : cases) {
        const QString model = QString::fromLatin1(c.Model);
        QStringList assignments;
        for (const QString& a : c.Assignments) {
            covered[model] << a.section(QLatin1Char('='), 0, 0);
            // SwiftX names starting with "Alarm" go bare, as orvo-cli takes them; every other name
            // gets the "fDeviceConfigurableInformation." prefix.
            assignments << (a.startsWith(QLatin1String("Alarm")) && model == QLatin1String("SwiftX")
                    ? a
                    : QStringLiteral("fDeviceConfigurableInformation.") + a);
        }
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(model, assignments.join(QLatin1Char(' '))).toStdString());
        QStringList problems;
        // The expected writes come from one board; the window acts on a second, freshly read one,
        // so neither run disturbs the other.
        const QList<TSwiftRequest> set = SetWrites(c.Model, assignments, problems);
        ASSERT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(set.isEmpty());

        TWindowOnBoard s(CreateDeviceWindow(model, nullptr), c.Model);
        // Every confirmation the window asks for is answered yes, so no dialog stops the action.
        s.window->SetConfirm([](const QString&) { return true; });
        ASSERT_TRUE(s.ReadAndOpen());
        // A SwiftZ is read further, until `CurrentAndLastReadFirstTime` holds, before the action
        // runs.
        if (auto* z = dynamic_cast<TClassOrvoDeviceInfoSwiftZ*>(s.window->OrvoDeviceInfo()))
            ASSERT_TRUE(s.Converse([z] { return z->CurrentAndLastReadFirstTime(); }));
        s.window->show();
        // Empties the queue so only the action's writes are compared.
        s.TakeWrites(OrvoCommand::ConfigWrite);
        c.Act(s);
        // The window's writes must equal set's in number, order, index and body.
        EXPECT_EQ(s.TakeWrites(OrvoCommand::ConfigWrite), set);
        EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join(QLatin1Char(' ')).toStdString();
    }

    // Every field set writes is in the table, or said not to be typed in the window.
    for (const auto& [model, names] : covered) {
        // Each model is read on a fresh board so its writable fields are listed as set would list
        // them.
        TWindowOnBoard board(CreateDeviceWindow(model, nullptr), model.toLatin1().constData());
        ASSERT_TRUE(board.ReadAndOpen()) << model.toStdString();
        for (const TOrvoWritableField& f :
            FindOrvoModel(model)->Settings.Fields(*board.window->OrvoDeviceInfo())) {
            // Only the last dotted part is compared:
            // "fDeviceConfigurableInformation.UmbralRetLoss" is checked as "UmbralRetLoss".
            const QString member = f.Name.section(QLatin1Char('.'), -1);
            EXPECT_TRUE(names.contains(member))
                << model.toStdString() << " " << f.Name.toStdString();
        }
    }
}

} // namespace
