// The Heron windows against the in-process simulated devices: a full reading fills the general
// and status tabs, the status and configuration tabs write what the technician set in the
// order and shape the devices take, the write-at-once controls queue their page as they change,
// the members show only the parts they have, and the PA is switched only where the protocol
// carries a switch.

#include "devices/models/heron/HeronRequests.h"
#include "devices/models/heron/gui/HeronWindows.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/report/OrvoFieldSettings.h"
#include "devices/sim/DevSimModel.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "gui/common/ControlFactory.h"
#include "link/OrvoProtocol.h"
#include "support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

const QByteArray SerialNumber = "12345678KR";

TDevSimIdentity identityOf(const char* model)
{
    TDevSimIdentity identity;
    identity.ModelName = model;
    identity.SerialNumber = SerialNumber;
    identity.CustomerModel = "HRN-TEST";
    identity.Description = "Heron under test";
    return identity;
}

// The data of a queued request: after start, length, command and index; before CRC and end.
QByteArray bodyOf(const QByteArray& frame)
{
    return frame.mid(5, frame.size() - 8);
}

// A window and the simulated device it talks to, one request at a time, on this thread.
class HeronWindowDriver
{
public:
    HeronWindowDriver(TfrmHeronFamily* window, const char* model)
        : fWindow(window)
        , fSimulated(CreateDevSimModel(identityOf(model)))
    {
        fWindow->SetErrorReporter([this](const QString& t) { fErrors << t; });
    }

    TfrmHeronFamily& Window() { return *fWindow; }
    TClassOrvoDeviceInfoHeron& Device() { return *fWindow->Device(); }
    const QStringList& Errors() const { return fErrors; }

    // One request to the device and its reply back; false when nothing was asked.
    bool Exchange()
    {
        const QByteArray task = fWindow->GetNextTask();
        if (task.size() < OrvoFrameMinLength)
            return false;
        const std::optional<QByteArray> reply
            = fSimulated->Answer(task.mid(3, task.size() - OrvoFrameOverhead));
        if (reply)
            fWindow->ProcessOrvoFrame(BuildOrvoFrame(*reply, false));
        return true;
    }

    // The whole reading, then the refreshes that build and fill the views.
    void ReadAll(TUserType user = TUserType::Default, bool changeModel = false)
    {
        fWindow->SetUserType(user);
        fWindow->SetChangeModelEnabled(changeModel);
        for (int i = 0; i < 20000 && Device().FramesReadPercentage() < 100; ++i)
            Exchange();
        ASSERT_EQ(Device().FramesReadPercentage(), 100);
        fWindow->RefreshDeviceForm();
        fWindow->RefreshDeviceForm();
        ASSERT_TRUE(fWindow->GetDeviceClassesCreated());
        fWindow->show();
        Device().ClearAllTasks();
    }

    // The writes queued since the last look, with command `cmd`, in their order.
    QList<QByteArray> Writes(uint8_t cmd)
    {
        QList<QByteArray> tasks { fWindow->GetNextTask() };
        QList<QByteArray> rest;
        Device().Tasks().GetTaskList(rest);
        tasks << rest;
        // What was looked at is gone: the next look sees only what was queued after it.
        Device().ClearAllTasks();
        QList<QByteArray> out;
        for (const QByteArray& t : tasks) {
            if (t.size() > 4 && uint8_t(t.at(3)) == cmd)
                out << t;
        }
        return out;
    }

    template <class T> T* Find(const QString& name) { return fWindow->findChild<T*>(name); }

    bool TabShown(const QString& name)
    {
        QTabWidget* tabs = fWindow->PageControl();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->objectName() == name)
                return tabs->isTabVisible(i);
        }
        return false;
    }

private:
    std::unique_ptr<TfrmHeronFamily> fWindow;
    std::unique_ptr<TDevSimModel> fSimulated;
    QStringList fErrors;
};

class HeronNWindow : public ::testing::Test
{
protected:
    HeronWindowDriver d { new TfrmHeronN, "HeronN" };
};

TEST_F(HeronNWindow, AFullReadingFillsGeneralAndStatus)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll());
    EXPECT_EQ(d.Window().ViewsBuiltCount(), 1);
    EXPECT_FALSE(d.TabShown(QStringLiteral("TabStartup")));
    EXPECT_TRUE(d.TabShown(QStringLiteral("tabGeneral")));
    EXPECT_TRUE(d.TabShown(QStringLiteral("tabStatus")));
    EXPECT_FALSE(d.TabShown(QStringLiteral("tabProductionMode")));

    EXPECT_EQ(d.Find<QLineEdit>(QStringLiteral("tabGeneral_edtSerialNumber"))->text(),
        QStringLiteral(" ") + QString::fromLatin1(SerialNumber));
    EXPECT_EQ(d.Find<QLabel>(QStringLiteral("tabGeneral_lblCustomerModel"))->text(),
        QStringLiteral("HRN-TEST"));
    const THeronNDeviceInfo ul = d.Device().InfoChainUplink();
    EXPECT_EQ(d.Find<QLabel>(QStringLiteral("tabGeneral_lblDeviceULGain"))->text(),
        QString::number(ul.Gain) + QStringLiteral(" dB"));
    EXPECT_FALSE(
        d.Find<QLabel>(QStringLiteral("tabGeneral_lblFirmware"))->text().trimmed().isEmpty());
    EXPECT_TRUE(d.Find<QLabel>(QStringLiteral("tabStatus_lblPAUplink"))
                    ->text()
                    .startsWith(QStringLiteral(" PA Uplink ")));

    // One viewer per filter, the first column from the top-left corner, a second column at 414
    // once the first is full.
    int viewers = 0;
    bool secondColumn = false;
    for (int n = 1; n <= d.Device().FiltersCount(); ++n) {
        if (!d.Device().Filter(n))
            continue;
        auto* v = d.Find<TClassOrvoFilterViewer_v2>(
            QStringLiteral("FilterViewer") + QString::number(n));
        ASSERT_NE(v, nullptr) << n;
        EXPECT_TRUE(v->x() == 4 || v->x() == 414) << v->x();
        secondColumn = secondColumn || v->x() == 414;
        ++viewers;
    }
    ASSERT_GT(viewers, 0);
    auto* first = d.Find<TClassOrvoFilterViewer_v2>(QStringLiteral("FilterViewer1"));
    if (first) {
        EXPECT_EQ(first->pos(), QPoint(4, 2));
    }
    if (viewers > 4) {
        EXPECT_TRUE(secondColumn);
    }
    EXPECT_TRUE(d.Errors().isEmpty()) << d.Errors().join(QStringLiteral("\n")).toStdString();
}

// The status Accept carries every synthesizer and every attenuator: 113 bytes, whatever the
// viewers changed, then a read of Status 0.
TEST_F(HeronNWindow, StatusAcceptSendsTheFullBody)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll());
    auto* edit = d.Find<QPushButton>(QStringLiteral("TabStatus_btnEdit"));
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
    {
        const auto lock = d.Device().LockRecords();
        d.Device().Attenuator(28)->Setdb(17);
        d.Device().Synthesizer(1)->SetChannel(321);
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    const QList<QByteArray> writes = d.Writes(OrvoCommand::StatusWrite);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(uint8_t(writes[0].at(4)), 0);
    const QByteArray body = bodyOf(writes[0]);
    ASSERT_EQ(body.size(), 113);
    EXPECT_EQ(uint8_t(body.at(0)), 5);
    EXPECT_EQ(uint8_t(body.at(2)), 321 & 0xFF);
    EXPECT_EQ(uint8_t(body.at(3)), 321 >> 8);
    EXPECT_EQ(uint8_t(body.at(112)), 17);
    EXPECT_EQ(d.Device().LogicalInformationEditingStatusTabCount(), Heron::EditCountdown);
}

// The configuration Accept writes page 15, 1, 2 and 0 (leading byte 1), in that order, then
// reads the configuration back.
TEST_F(HeronNWindow, ConfigurationAcceptWritesTheFourPagesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    auto* edit = d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnEdit"));
    auto* att = d.Find<QSpinBox>(QStringLiteral("speatt07db"));
    ASSERT_TRUE(edit && att);
    QTest::mouseClick(edit, Qt::LeftButton);
    att->setValue(att->value() == 99 ? 98 : 99);
    const int written = att->value();
    // A table row only marks the tab as edited: nothing goes until Accept.
    EXPECT_TRUE(d.Writes(OrvoCommand::ConfigWrite).isEmpty());
    QTest::mouseClick(edit, Qt::LeftButton);
    const QList<QByteArray> writes = d.Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(writes.size(), 4);
    EXPECT_EQ(uint8_t(writes[0].at(4)), 15);
    EXPECT_EQ(uint8_t(writes[1].at(4)), 1);
    EXPECT_EQ(uint8_t(writes[2].at(4)), 2);
    EXPECT_EQ(uint8_t(writes[3].at(4)), 0);
    EXPECT_EQ(uint8_t(bodyOf(writes[3]).at(0)), 1);
    EXPECT_EQ(uint8_t(bodyOf(writes[1]).at(7)), written);
    EXPECT_EQ(bodyOf(writes[2]).size(), 89);
}

// While the configuration tab is edited a refresh leaves the user's values alone; Cancel gives
// the tab back to the device's values.
TEST_F(HeronNWindow, RefreshKeepsTheUsersValuesWhileEditing)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    auto* att = d.Find<QSpinBox>(QStringLiteral("speattAGC12db"));
    const int reported = d.Device().DeviceConfigurableInformation().AGCTable[12];
    ASSERT_EQ(att->value(), reported);
    att->setValue(reported == 500 ? 501 : 500);
    const int typed = att->value();
    d.Window().RefreshDeviceForm();
    EXPECT_EQ(att->value(), typed);
    QTest::mouseClick(
        d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnCancel")), Qt::LeftButton);
    d.Window().RefreshDeviceForm();
    EXPECT_EQ(att->value(), reported);
}

// A synthesizer offset and its track bar follow each other and each change is written at once
// (page 0, leading byte 0); the power-table offsets are written at once with the power-off
// level brought back inside the table.
TEST_F(HeronNWindow, WriteAtOnceControls)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    auto* track = d.Find<QSlider>(QStringLiteral("tabConfiguration_trkbSynthesizer02offset"));
    auto* spin = d.Find<QSpinBox>(QStringLiteral("tabConfiguration_speSynthesizer02offset"));
    ASSERT_TRUE(track && spin);
    EXPECT_EQ(track->tickInterval(), 3200);
    track->setValue(-1234);
    EXPECT_EQ(spin->value(), -1234);
    QList<QByteArray> page0 = d.Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(page0.size(), 1);
    EXPECT_EQ(uint8_t(page0[0].at(4)), 0);
    const QByteArray body = bodyOf(page0[0]);
    EXPECT_EQ(uint8_t(body.at(0)), 0);
    // The offsets follow the leading byte, 16 bits each, low byte first.
    EXPECT_EQ(int16_t(uint8_t(body.at(3)) | (uint8_t(body.at(4)) << 8)), -1234);
    EXPECT_EQ(d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnEdit"))->text(),
        QStringLiteral("&Accept"));

    auto* off = d.Find<QSpinBox>(QStringLiteral("tabConfiguration_speOffsetPowerTableULPowerOff"));
    auto* ul = d.Find<QSpinBox>(QStringLiteral("tabConfiguration_speOffsetPowerTableUL"));
    ASSERT_TRUE(off && ul);
    off->setValue(15);
    d.Writes(OrvoCommand::ConfigWrite);
    ul->setValue(50);
    EXPECT_EQ(off->value(), 9);
    const QList<QByteArray> page2 = d.Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(page2.size(), 1);
    EXPECT_EQ(uint8_t(page2[0].at(4)), 2);
    EXPECT_EQ(uint8_t(bodyOf(page2[0]).at(60)), 50);
    EXPECT_EQ(uint8_t(bodyOf(page2[0]).at(62)), 9);
}

// The run-time controls exist under their names, and only as many rows as the pages have.
TEST_F(HeronNWindow, RunTimeControlsByName)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    struct TCase
    {
        const char* Present;
        const char* Absent;
    };
    const TCase cases[] {
        { "speatt39db", "speatt40db" },
        { "speattAGC40db", "speattAGC41db" },
        { "spepout59db", "spepout60db" },
        { "tabConfiguration_speSynthesizer28offset", "tabConfiguration_speSynthesizer00offset" },
        { "lblatt00db", "lblatt40db" },
        { "sdbattAGC00db", "sdbattAGC41db" },
    };
    for (const TCase& c : cases) {
        EXPECT_NE(d.Window().findChild<QWidget*>(QString::fromLatin1(c.Present)), nullptr)
            << c.Present;
        EXPECT_EQ(d.Window().findChild<QWidget*>(QString::fromLatin1(c.Absent)), nullptr)
            << c.Absent;
    }
    EXPECT_EQ(d.Find<QLabel>(QStringLiteral("lblatt05db"))->text(), QStringLiteral("05 db"));
    EXPECT_EQ(d.Find<QLabel>(QStringLiteral("tabConfiguration_lblSynthesizer03offset"))->text(),
        QStringLiteral("Synth 03"));
    // The device reports its own values into them.
    const THeronNConfigurableInformation c = d.Device().DeviceConfigurableInformation();
    EXPECT_EQ(d.Find<QSpinBox>(QStringLiteral("speattAGC40db"))->value(), c.AGCTable[40]);
    EXPECT_EQ(d.Find<QSpinBox>(QStringLiteral("spepout59db"))->value(), c.PowerOutTable[59]);
}

// The key command moves between the technical and the default periods.
TEST_F(HeronNWindow, KeyCommandTogglesThePeriods)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll());
    QApplication::setActiveWindow(&d.Window());
    const auto press = [&] {
        QTest::keyClick(
            &d.Window(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    };
    press();
    EXPECT_EQ(d.Device().FramesRate(), Heron::TechnicalRates);
    press();
    EXPECT_EQ(d.Device().FramesRate(), Heron::ViewRates);
}

// The serial number goes as typed, region letters included.
TEST_F(HeronNWindow, SerialNumberAcceptWritesTheField)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    auto* edit = d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnSerialNumberEdit"));
    auto* box = d.Find<QLineEdit>(QStringLiteral("tabConfiguration_edtSerialNumber"));
    QTest::mouseClick(edit, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("87654321"));
    auto* other = d.Find<QAbstractButton>(QStringLiteral("tabConfiguration_rbRegionOther"));
    ASSERT_TRUE(other->isEnabled());
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("8765432100"));
    QTest::mouseClick(edit, Qt::LeftButton);
    const QList<QByteArray> writes = d.Writes(OrvoCommand::SerialNumberWrite);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(bodyOf(writes[0]), QByteArray("8765432100"));
}

// The box lets the start of a serial number be typed; the Accept writes only a whole one. A part
// is refused with a message, nothing goes out, and the edit stays open with what was typed.
TEST_F(HeronNWindow, SerialNumberAcceptOfAPartWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    auto* edit = d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnSerialNumberEdit"));
    auto* box = d.Find<QLineEdit>(QStringLiteral("tabConfiguration_edtSerialNumber"));
    for (const char* typed : { "1", "1234", "1234567" }) {
        SCOPED_TRACE(typed);
        if (edit->text() != QStringLiteral("&Accept"))
            QTest::mouseClick(edit, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_TRUE(d.Writes(OrvoCommand::SerialNumberWrite).isEmpty());
        ASSERT_FALSE(d.Errors().isEmpty());
        EXPECT_TRUE(d.Errors().last().contains(QStringLiteral("eight digits")));
        EXPECT_EQ(edit->text(), QStringLiteral("&Accept"));
        EXPECT_EQ(box->text(), QString::fromLatin1(typed));
    }
    // The region choice after a part of the number gives blanks, not digits: refused too.
    QTest::mouseClick(
        d.Find<QAbstractButton>(QStringLiteral("tabConfiguration_rbRegionOther")), Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(d.Writes(OrvoCommand::SerialNumberWrite).isEmpty());
}

// Malformed hexadecimal in "Escribir Parametros" writes nothing and says what is wrong; the
// lines stay for the user to mend.
TEST_F(HeronNWindow, ProductionWriteOfBadHexWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical, true));
    EXPECT_TRUE(d.TabShown(QStringLiteral("tabProductionMode")));
    auto* memo = d.Find<QPlainTextEdit>(QStringLiteral("tabProductionMode_memWrite"));
    memo->setPlainText(
        QStringLiteral("0100") + QString(128, QLatin1Char('A')) + QStringLiteral("\nZZ"));
    QTest::mouseClick(
        d.Find<QPushButton>(QStringLiteral("tabProductionMode_btnEscribirParametros")),
        Qt::LeftButton);
    EXPECT_TRUE(d.Writes(OrvoCommand::Block64Write).isEmpty());
    ASSERT_FALSE(d.Errors().isEmpty());
    EXPECT_FALSE(memo->toPlainText().isEmpty());
}

// "Fix" writes this model's own image over the device in the 64-byte unit it takes: every
// byte of the 4256, the model string where the device looks for it.
TEST_F(HeronNWindow, FixWritesTheWholeImageInSixtyFourByteBlocks)
{
    d.Window().SetConfirm([](const QString&) { return true; });
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical, true));
    // The general tab is not the one showing: the button is pressed as a shortcut would.
    d.Find<QPushButton>(QStringLiteral("tabGeneral_btnFix"))->click();
    const QList<QByteArray> writes = d.Writes(OrvoCommand::Block64Write);
    ASSERT_EQ(writes.size(), 67);
    QByteArray image;
    for (int b = 0; b < writes.size(); ++b) {
        const QByteArray body = bodyOf(writes[b]);
        ASSERT_EQ(body.size(), 66);
        EXPECT_EQ(uint8_t(body.at(0)) | (uint8_t(body.at(1)) << 8), b);
        image += body.mid(2);
    }
    EXPECT_TRUE(image.mid(171, 20).startsWith("HeronN"));
    EXPECT_TRUE(d.Errors().isEmpty()) << d.Errors().join(QStringLiteral("\n")).toStdString();
}

// "Fix" is shown only with the Production Mode tab. It asks first, naming the device; declined,
// nothing is written; accepted, the progress follows the writes as they leave, and the end is
// reported.
TEST_F(HeronNWindow, FixIsAProductionToolThatAsksAndReportsItsProgress)
{
    QStringList questions;
    bool answer = false;
    d.Window().SetConfirm([&](const QString& q) {
        questions << q;
        return answer;
    });
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Default, true));
    auto* fix = d.Find<QPushButton>(QStringLiteral("tabGeneral_btnFix"));
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->isHidden());
    d.Window().SetUserType(TUserType::Technical);
    d.Window().SetChangeModelEnabled(false);
    d.Window().RefreshDeviceForm();
    EXPECT_TRUE(fix->isHidden());
    d.Window().SetChangeModelEnabled(true);
    d.Window().RefreshDeviceForm();
    ASSERT_TRUE(d.TabShown(QStringLiteral("tabProductionMode")));
    EXPECT_FALSE(fix->isHidden());

    fix->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("HRN-TEST, serial number 12345678KR")))
        << questions.first().toStdString();
    EXPECT_TRUE(questions.first().contains(QStringLiteral("67 block writes")));
    EXPECT_TRUE(d.Writes(OrvoCommand::Block64Write).isEmpty());

    answer = true;
    fix->click();
    auto* progress = d.Find<QProgressBar>(QStringLiteral("tabGeneral_pbFix"));
    auto* status = d.Find<QLabel>(QStringLiteral("tabGeneral_lblFix"));
    ASSERT_TRUE(progress && status);
    EXPECT_FALSE(progress->isHidden());
    EXPECT_EQ(progress->maximum(), 67);
    EXPECT_EQ(progress->value(), 0);
    EXPECT_FALSE(fix->isEnabled());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(d.Exchange());
    d.Window().RefreshDeviceForm();
    EXPECT_EQ(progress->value(), 10);
    EXPECT_FALSE(status->text().contains(QStringLiteral("done")));
    for (int i = 0; i < 20000 && d.Device().BlockWritesWaiting() > 0; ++i)
        d.Exchange();
    d.Window().RefreshDeviceForm();
    EXPECT_EQ(progress->value(), 67);
    EXPECT_EQ(status->text(),
        QStringLiteral("Fix done: 67 blocks sent to the device HRN-TEST, serial number "
                       "12345678KR."));
    EXPECT_TRUE(fix->isEnabled());
}

// A filter record names the gain blocks of both chains; each single-panel viewer shows and
// sets those of its own: filter 1 (uplink) and filter 2 (downlink) share the record's
// attenuators 1 and 2, and a change in one viewer leaves the other's box alone.
TEST_F(HeronNWindow, EachViewerShowsAndSetsItsOwnChainsGainBlocks)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    auto box = [&](int viewer, const char* name) {
        auto* v = d.Find<QWidget>(QStringLiteral("FilterViewer") + QString::number(viewer));
        return v ? v->findChild<QSpinBox*>(QString::fromLatin1(name)) : nullptr;
    };
    ASSERT_TRUE(box(1, "speAttenuationdb") && box(2, "speAttenuationdb"));
    const THeronNConfigurableInformation c = d.Device().DeviceConfigurableInformation();
    EXPECT_EQ(box(1, "speAttenuationdb")->value(), c.Attenuator[0]);
    EXPECT_EQ(box(2, "speAttenuationdb")->value(), c.Attenuator[1]);
    EXPECT_EQ(box(1, "speAGCdb")->value(), d.Device().StatusChainUplink().AGCAttenuation);
    EXPECT_EQ(box(2, "speAGCdb")->value(), d.Device().StatusChainDownlink().AGCAttenuation);
    ASSERT_NE(d.Device().StatusChainUplink().AGCAttenuation,
        d.Device().StatusChainDownlink().AGCAttenuation);

    const int before = box(2, "speAttenuationdb")->value();
    box(1, "speAttenuationdb")->setValue(before == 9 ? 8 : 9);
    d.Window().RefreshDeviceForm();
    EXPECT_EQ(box(2, "speAttenuationdb")->value(), before);
    EXPECT_EQ(d.Device().Attenuator(1)->db(), box(1, "speAttenuationdb")->value());
    EXPECT_EQ(d.Device().Attenuator(2)->db(), before);
}

// A live page-2 write (a power-table control) carries the slave address the device reported;
// the new address goes with the Accept only, on page 15 and page 2.
TEST_F(HeronNWindow, ALivePageTwoWriteCarriesTheReportedSlaveAddress)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    const int reported = d.Device().DeviceConfigurableInformation().Rs485SlaveAddress;
    auto* address = d.Find<QSpinBox>(QStringLiteral("tabConfiguration_speRs485SlaveAddress"));
    auto* ul = d.Find<QSpinBox>(QStringLiteral("tabConfiguration_speOffsetPowerTableUL"));
    ASSERT_TRUE(address && ul);
    address->setValue(reported == 42 ? 43 : 42);
    const int typed = address->value();
    EXPECT_TRUE(d.Writes(OrvoCommand::ConfigWrite).isEmpty());
    ul->setValue(ul->value() == 30 ? 31 : 30);
    const QList<QByteArray> live = d.Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(uint8_t(live[0].at(4)), 2);
    EXPECT_EQ(uint8_t(bodyOf(live[0]).at(60)), ul->value());
    EXPECT_EQ(uint8_t(bodyOf(live[0]).at(86)), reported);

    QTest::mouseClick(
        d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnEdit")), Qt::LeftButton);
    const QList<QByteArray> accepted = d.Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(accepted.size(), 4);
    EXPECT_EQ(bodyOf(accepted[0]), QByteArray(1, char(typed)));
    EXPECT_EQ(uint8_t(bodyOf(accepted[2]).at(86)), typed);
}

// A device that asks to show power saving to its users shows the default user the
// configuration tab with its power-saving page only, the offset panel on it without the chain
// offsets; without the flag the default user has no configuration tab.
TEST_F(HeronNWindow, DefaultModeShowsOnlyThePowerSavingPageWhenTheDeviceSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll());
    EXPECT_FALSE(d.TabShown(QStringLiteral("tabConfiguration")));

    THeronNConfigurableInformation c = d.Device().DeviceConfigurableInformation();
    c.PowerSaving_ShowInformation = true;
    // The device is told through the configuration Accept's pages, and reports it back.
    d.Device().QueueConfigurationWrite(c);
    for (int i = 0;
         i < 5000 && !d.Device().DeviceConfigurableInformation().PowerSaving_ShowInformation; ++i)
        d.Exchange();
    ASSERT_TRUE(d.Device().DeviceConfigurableInformation().PowerSaving_ShowInformation);
    d.Window().RefreshDeviceForm();
    EXPECT_TRUE(d.TabShown(QStringLiteral("tabConfiguration")));
    auto* pages = d.Find<QTabWidget>(QStringLiteral("tabConfiguration_pctrl"));
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->isTabVisible(i),
            pages->widget(i)->objectName() == QStringLiteral("tabConfiguration_tabPowerSavingMode"))
            << pages->widget(i)->objectName().toStdString();
    auto* offsets = d.Find<QWidget>(QStringLiteral("tabConfiguration_pnlPowerTableOffsets"));
    EXPECT_EQ(offsets->parentWidget()->objectName(),
        QStringLiteral("tabConfiguration_tabPowerSavingMode"));
    EXPECT_FALSE(d.Find<QWidget>(QStringLiteral("tabConfiguration_speOffsetPowerTableUL"))
                     ->isVisibleTo(offsets));
    EXPECT_TRUE(d.Find<QWidget>(QStringLiteral("tabConfiguration_speOffsetPowerTableULPowerOff"))
                    ->isVisibleTo(offsets));
    EXPECT_FALSE(d.Find<QWidget>(QStringLiteral("tabConfiguration_pnlFile"))
                     ->isVisibleTo(d.Find<QWidget>(QStringLiteral("tabConfiguration"))));

    // Back in the technical mode every page shows and the panel is home again.
    d.Window().ToggleUserType();
    d.Window().RefreshDeviceForm();
    EXPECT_EQ(
        offsets->parentWidget()->objectName(), QStringLiteral("tabConfiguration_tabPowerOut"));
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_TRUE(pages->isTabVisible(i)) << pages->widget(i)->objectName().toStdString();
}

// A baud rate the device reports outside the list shows as "- - -" and goes back as it was read;
// a rate the user chooses goes as chosen.
TEST_F(HeronNWindow, ABaudRateOutsideTheListIsWrittenBackAsRead)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    THeronNConfigurableInformation c = d.Device().DeviceConfigurableInformation();
    c.BaudRateLinkRs232 = 14400;
    d.Device().QueueConfigurationWrite(c);
    for (int i = 0;
         i < 5000 && d.Device().DeviceConfigurableInformation().BaudRateLinkRs232 != 14400; ++i)
        d.Exchange();
    ASSERT_EQ(d.Device().DeviceConfigurableInformation().BaudRateLinkRs232, 14400u);
    d.Window().RefreshDeviceForm();
    d.Device().ClearAllTasks();
    auto* rs232 = d.Find<QComboBox>(QStringLiteral("tabConfiguration_cmbBaudRateRs232"));
    auto* rs485 = d.Find<QComboBox>(QStringLiteral("tabConfiguration_cmbBaudRateRs485"));
    EXPECT_EQ(rs232->currentText(), QStringLiteral("- - -"));
    rs485->setCurrentText(QStringLiteral("57600"));
    auto* edit = d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnEdit"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QList<QByteArray> page2;
    for (const QByteArray& w : d.Writes(OrvoCommand::ConfigWrite)) {
        if (uint8_t(w.at(4)) == 2)
            page2 << bodyOf(w);
    }
    ASSERT_EQ(page2.size(), 1);
    const auto baud = [&](int at) {
        return uint8_t(page2[0].at(at)) | (uint8_t(page2[0].at(at + 1)) << 8)
            | (uint8_t(page2[0].at(at + 2)) << 16);
    };
    EXPECT_EQ(baud(72), 14400);
    EXPECT_EQ(baud(75), 57600);
}

// The configuration file saved from the window loads back and writes the machine section's
// pages.
TEST_F(HeronNWindow, ConfigurationFileRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("heron.txt"));
    QString error;
    ASSERT_TRUE(d.Window().SaveConfigurationTo(path, &error)) << error.toStdString();
    ASSERT_TRUE(d.Window().LoadConfigurationFrom(path, &error)) << error.toStdString();
    const QList<QByteArray> writes = d.Writes(OrvoCommand::ConfigWrite);
    ASSERT_EQ(writes.size(), 4);
    EXPECT_EQ(bodyOf(writes[1]).size(), 86);
}

// ---------------------------------------------------------------------------------------------
// The members

struct TMemberCase
{
    const char* Model;
    std::function<TfrmHeronFamily*()> Create;
    int StatusBodySize;
    int SynthesizerRows;
    QStringList Tabs; // technical user, production allowed
    QStringList ConfigurationPages;
    bool PaButtons;
};

class HeronMembers : public ::testing::TestWithParam<TMemberCase>
{
};

TEST_P(HeronMembers, HaveTheirOwnPartsAndSendTheFullStatusBody)
{
    const TMemberCase& m = GetParam();
    HeronWindowDriver d(m.Create(), m.Model);
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical, true));
    QTabWidget* tabs = d.Window().PageControl();
    QStringList shown;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            shown << tabs->widget(i)->objectName();
    }
    EXPECT_EQ(shown, m.Tabs);
    auto* pages = d.Find<QTabWidget>(QStringLiteral("tabConfiguration_pctrl"));
    auto* defaults = d.Find<QTabWidget>(QStringLiteral("tabConfiguration_pctrlDefault"));
    QStringList configuration;
    for (QTabWidget* t : { pages, defaults }) {
        for (int i = 0; i < t->count(); ++i)
            configuration << t->tabText(i);
    }
    EXPECT_EQ(configuration, m.ConfigurationPages);

    const QString last = QStringLiteral("tabConfiguration_speSynthesizer%1offset");
    if (m.SynthesizerRows > 0) {
        EXPECT_NE(d.Find<QSpinBox>(last.arg(TwoDigits(m.SynthesizerRows))), nullptr);
    }
    EXPECT_EQ(d.Find<QSpinBox>(last.arg(TwoDigits(m.SynthesizerRows + 1))), nullptr);

    // No member but HeronQ_T offers a PA switch: their protocol has none.
    QStringList paButtons;
    for (QAbstractButton* b : d.Window().findChildren<QAbstractButton*>()) {
        if (b->objectName().contains(QStringLiteral("btnPA")))
            paButtons << b->objectName();
    }
    EXPECT_EQ(paButtons.size(), m.PaButtons ? 4 : 0)
        << paButtons.join(QStringLiteral(" ")).toStdString();

    auto* edit = d.Find<QPushButton>(QStringLiteral("TabStatus_btnEdit"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    const QList<QByteArray> writes = d.Writes(OrvoCommand::StatusWrite);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(bodyOf(writes[0]).size(), m.StatusBodySize);
    EXPECT_TRUE(d.Errors().isEmpty()) << d.Errors().join(QStringLiteral("\n")).toStdString();
}

const QStringList DefaultPagesN { QStringLiteral("Default"),
    QStringLiteral("Device PowerOut and PowerSaving Mode"), QStringLiteral("Hardware"),
    QStringLiteral("Configuration PowerSaving Mode"), QStringLiteral(" Manual Attenuation "),
    QStringLiteral("Automatic Gain Control"), QStringLiteral(" Synthesizers "),
    QStringLiteral("Analog") };

INSTANTIATE_TEST_SUITE_P(Heron, HeronMembers,
    ::testing::Values(TMemberCase { "HeronN", [] { return new TfrmHeronN; }, 113, 28,
                          { QStringLiteral("tabGeneral"), QStringLiteral("tabStatus"),
                              QStringLiteral("tabConfiguration"), QStringLiteral("tabInfo"),
                              QStringLiteral("tabEngMode"), QStringLiteral("tabProductionMode") },
                          DefaultPagesN, false },
        TMemberCase { "HeronM", [] { return new TfrmHeronM; }, 113, 28,
            { QStringLiteral("tabGeneral"), QStringLiteral("tabStatus"),
                QStringLiteral("tabConfiguration"), QStringLiteral("tabInfo"),
                QStringLiteral("tabEngMode"), QStringLiteral("tabProductionMode") },
            DefaultPagesN, false },
        TMemberCase { "HeronL", [] { return new TfrmHeronL; }, 51, 16,
            { QStringLiteral("tabGeneral"), QStringLiteral("tabStatus"),
                QStringLiteral("tabConfiguration"), QStringLiteral("tabInfo"),
                QStringLiteral("tabEngMode"), QStringLiteral("tabProductionMode") },
            { QStringLiteral("Default"), QStringLiteral("Device PowerOut and PowerSaving Mode"),
                QStringLiteral("Configuration PowerSaving Mode"),
                QStringLiteral(" Manual Attenuation "), QStringLiteral("Automatic Gain Control"),
                QStringLiteral(" Synthesizers ") },
            false },
        TMemberCase { "HeronQ_T", [] { return new TfrmHeronQ_T; }, 113, 0,
            { QStringLiteral("tabGeneral"), QStringLiteral("tabStatus"),
                QStringLiteral("tabConfiguration"), QStringLiteral("tabProductionMode") },
            { QStringLiteral("Default"), QStringLiteral("Device PowerOut and PowerSaving Mode"),
                QStringLiteral("Hardware"), QStringLiteral("Configuration PowerSaving Mode"),
                QStringLiteral(" Manual Attenuation "), QStringLiteral("Automatic Gain Control"),
                QStringLiteral("Analog") },
            true },
        TMemberCase { "HeronK", [] { return new TfrmHeronK; }, 51, 16,
            { QStringLiteral("tabGeneral"), QStringLiteral("tabStatus"), QStringLiteral("tabInfo"),
                QStringLiteral("tabEngMode"), QStringLiteral("tabConfiguration") },
            { QStringLiteral("Default"), QStringLiteral(" Manual Attenuation "),
                QStringLiteral("Automatic Gain Control"), QStringLiteral(" Synthesizers ") },
            false }),
    [](const ::testing::TestParamInfo<TMemberCase>& info) {
        return std::string(info.param.Model);
    });

// ---------------------------------------------------------------------------------------------
// set and the window agree

struct TSetCase
{
    const char* Model;
    std::function<TfrmHeronFamily*()> Create;
};

class HeronSetAsTheWindow : public ::testing::TestWithParam<TSetCase>
{
};

// Each configuration field the window binds and orvo-cli set writes, on each member: set, given
// the value in the units the control shows, puts on the wire the same writes, page for page and
// byte for byte, as the control set to that value (its write at once, if any) and the Accept. The
// value is the field's largest, or its smallest where the device holds the largest already.
TEST_P(HeronSetAsTheWindow, SetInShownUnitsWritesWhatTheControlWrites)
{
    const TSetCase& m = GetParam();
    const TOrvoModel* model = FindOrvoModel(QString::fromLatin1(m.Model));
    ASSERT_TRUE(model && model->Settings.Fields && model->Settings.Accept);
    HeronWindowDriver probe(m.Create(), m.Model);
    ASSERT_NO_FATAL_FAILURE(probe.ReadAll(TUserType::Technical));
    std::vector<TOrvoWritableField> writable;
    {
        const auto lock = probe.Device().LockRecords();
        writable = model->Settings.Fields(probe.Device());
    }
    QStringList names;
    for (const TOrvoWritableField& f : writable)
        names << f.Name;
    const auto pagesAndBodies = [](const QList<QByteArray>& frames) {
        QList<QByteArray> out;
        for (const QByteArray& f : frames)
            out << (f.mid(4, 1) + bodyOf(f)).toHex();
        return out;
    };
    int compared = 0;
    for (const auto& [probed, name] : probe.Window().BoundFieldControls()) {
        const auto field = std::find_if(writable.begin(), writable.end(),
            [&name](const TOrvoWritableField& f) { return f.Name == name; });
        if (name.isEmpty() || field == writable.end()
            || field->Area != QLatin1String("configuration"))
            continue;
        SCOPED_TRACE(name.toStdString() + " " + probed->objectName().toStdString());
        // A window and device of their own for each field, as read from the device: what one
        // field's writes leave in the controls is not the next field's start.
        HeronWindowDriver d(m.Create(), m.Model);
        ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
        QWidget* control = d.Find<QWidget>(probed->objectName());
        auto* edit = d.Find<QPushButton>(QStringLiteral("tabConfiguration_btnEdit"));
        ASSERT_TRUE(control && edit);
        const TOrvoFieldFormat format = field->ShownFormat();
        auto* box = qobject_cast<QDoubleSpinBox*>(control);
        auto* spin = qobject_cast<QSpinBox*>(control);
        auto* button = qobject_cast<QAbstractButton*>(control);
        ASSERT_TRUE(box || spin || button) << "a control of a kind this test does not drive";
        const int64_t now = box
            ? std::llround(box->value() * format.Denominator / format.Numerator) - format.Offset
            : spin ? spin->value()
                   : (button->isChecked() ? 1 : 0);
        const int64_t raw = now != field->Maximum ? field->Maximum : field->Minimum;
        const QString shown = OrvoFieldShownText(format, raw);

        QTest::mouseClick(edit, Qt::LeftButton);
        if (box)
            box->setValue(OrvoFieldShownValue(format, raw));
        else if (spin)
            spin->setValue(int(raw));
        else
            button->click();
        QTest::mouseClick(edit, Qt::LeftButton);
        const QList<QByteArray> fromWindow = pagesAndBodies(d.Writes(OrvoCommand::ConfigWrite));

        const TOrvoFieldSettingPlan plan
            = OrvoPlanFieldSettings({ { name, shown } }, writable, names);
        ASSERT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(plan.Areas.size(), 1);
        {
            const auto lock = d.Device().LockRecords();
            ASSERT_TRUE(model->Settings
                            .Accept(d.Device(), plan.Areas.first().Area, plan.Areas.first().Changes)
                            .Queued);
        }
        const QList<QByteArray> fromSet = pagesAndBodies(d.Writes(OrvoCommand::ConfigWrite));
        ASSERT_FALSE(fromSet.isEmpty());
        EXPECT_EQ(fromSet, fromWindow) << shown.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Heron, HeronSetAsTheWindow,
    ::testing::Values(TSetCase { "HeronN", [] { return new TfrmHeronN; } },
        TSetCase { "HeronM", [] { return new TfrmHeronM; } },
        TSetCase { "HeronL", [] { return new TfrmHeronL; } },
        TSetCase { "HeronQ_T", [] { return new TfrmHeronQ_T; } },
        TSetCase { "HeronK", [] { return new TfrmHeronK; } }),
    [](const ::testing::TestParamInfo<TSetCase>& info) { return std::string(info.param.Model); });

// The Device Model tab: shown, as on every model with a catalogue target, only to the engineer
// and only while the catalogue is enabled; HeronK and HeronQ_T have none.
TEST(HeronDeviceModelTab, ShownOnlyToEngineersWhenTheCatalogueIsEnabled)
{
    const struct
    {
        const char* model;
        std::function<TfrmHeronFamily*()> create;
        bool hasTab;
    } windows[] = {
        { "HeronN", [] { return new TfrmHeronN; }, true },
        { "HeronM", [] { return new TfrmHeronM; }, true },
        { "HeronL", [] { return new TfrmHeronL; }, true },
        { "HeronK", [] { return new TfrmHeronK; }, false },
        { "HeronQ_T", [] { return new TfrmHeronQ_T; }, false },
    };
    const struct
    {
        bool enabled;
        TUserType user;
        bool shown;
    } cases[] = {
        { true, TUserType::Engineer, true },
        { true, TUserType::Technical, false },
        { true, TUserType::Default, false },
        { false, TUserType::Engineer, false },
    };
    for (const auto& w : windows) {
        HeronWindowDriver d(w.create(), w.model);
        d.Window().SetCatalogueEnabled(true);
        ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Engineer));
        EXPECT_EQ(d.Find<QWidget>(QStringLiteral("tabDeviceModel")) != nullptr, w.hasTab)
            << w.model;
        for (const auto& c : cases) {
            d.Window().SetCatalogueEnabled(c.enabled);
            d.Window().SetUserType(c.user);
            d.Window().RefreshDeviceForm();
            EXPECT_EQ(d.TabShown(QStringLiteral("tabDeviceModel")), c.shown && w.hasTab)
                << w.model << " enabled " << c.enabled << " user " << int(c.user);
        }
    }
}

// HeronQ_T's PA buttons: each press one clean control byte (0x29 index 15) with one switch bit,
// whatever was pressed before.
TEST(HeronQ_TWindow, EachPaButtonSendsOneCleanControlByte)
{
    HeronWindowDriver d(new TfrmHeronQ_T, "HeronQ_T");
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    struct TPress
    {
        const char* Button;
        uint8_t Byte;
    };
    const TPress presses[] { { "tabStatus_btnPAULon", HeronQ_T::PaUplinkOn },
        { "tabStatus_btnPADLoff", HeronQ_T::PaDownlinkOff },
        { "tabStatus_btnPAULoff", HeronQ_T::PaUplinkOff },
        { "tabStatus_btnPADLon", HeronQ_T::PaDownlinkOn } };
    for (const TPress& p : presses) {
        SCOPED_TRACE(p.Button);
        auto* button = d.Find<QPushButton>(QString::fromLatin1(p.Button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        const QList<QByteArray> writes = d.Writes(OrvoCommand::StatusWrite);
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(uint8_t(writes[0].at(4)), 15);
        EXPECT_EQ(bodyOf(writes[0]), QByteArray(1, char(p.Byte)));
    }
}

// HeronQ_T's four filters each use their own pair of its 28 attenuators: filters 3 and 4 show
// attenuators 5 and 8, past the synthesizer count, and a downlink filter its downlink AGC.
TEST(HeronQ_TWindow, EveryFilterShowsItsOwnAttenuatorAndAGC)
{
    HeronWindowDriver d(new TfrmHeronQ_T, "HeronQ_T");
    ASSERT_NO_FATAL_FAILURE(d.ReadAll(TUserType::Technical));
    const THeronNConfigurableInformation c = d.Device().DeviceConfigurableInformation();
    const struct
    {
        int Viewer;
        int Attenuator;
        bool Uplink;
    } cases[] { { 1, 1, true }, { 2, 4, false }, { 3, 5, true }, { 4, 8, false } };
    for (const auto& v : cases) {
        SCOPED_TRACE(v.Viewer);
        auto* viewer = d.Find<QWidget>(QStringLiteral("FilterViewer") + QString::number(v.Viewer));
        ASSERT_NE(viewer, nullptr);
        auto* att = viewer->findChild<QSpinBox*>(QStringLiteral("speAttenuationdb"));
        auto* agc = viewer->findChild<QSpinBox*>(QStringLiteral("speAGCdb"));
        ASSERT_TRUE(att && agc);
        EXPECT_TRUE(att->isEnabled());
        EXPECT_EQ(att->value(), c.Attenuator[std::size_t(v.Attenuator - 1)]);
        EXPECT_EQ(agc->value(),
            v.Uplink ? d.Device().StatusChainUplink().AGCAttenuation
                     : d.Device().StatusChainDownlink().AGCAttenuation);
    }
    // The status Accept carries what filter 3's viewer set.
    auto* edit = d.Find<QPushButton>(QStringLiteral("TabStatus_btnEdit"));
    QTest::mouseClick(edit, Qt::LeftButton);
    d.Find<QWidget>(QStringLiteral("FilterViewer3"))
        ->findChild<QSpinBox*>(QStringLiteral("speAttenuationdb"))
        ->setValue(11);
    QTest::mouseClick(edit, Qt::LeftButton);
    const QList<QByteArray> writes = d.Writes(OrvoCommand::StatusWrite);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(uint8_t(bodyOf(writes[0]).at(85 + 4)), 11);
}

TEST(HeronWindowTexts, PAStateMachineDACListAndCompositePower)
{
    // The default user is not shown a negative composite power; the technician is.
    EXPECT_EQ(TfrmHeronFamily::CompositePowerText(-3, true), QStringLiteral(" - - "));
    EXPECT_EQ(TfrmHeronFamily::CompositePowerText(-3, false), QStringLiteral(" -3"));
    EXPECT_EQ(TfrmHeronFamily::CompositePowerText(0, true), QStringLiteral(" 0"));
    EXPECT_EQ(TfrmHeronFamily::PAStateMachineText(10), QStringLiteral(" PA ON"));
    EXPECT_EQ(
        TfrmHeronFamily::PAStateMachineText(52), QStringLiteral(" PA PwrSaving Wait to reconnect"));
    EXPECT_TRUE(TfrmHeronFamily::PAStateMachineText(11).isEmpty());
    std::array<uint8_t, 16> dac {};
    dac[0] = 7;
    dac[13] = 200;
    const QStringList lines = TfrmHeronFamily::DACChannelList(dac).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.front(), QStringLiteral("canal[00]=007 (DOOR LEVEL)"));
    EXPECT_EQ(lines.back(), QStringLiteral("canal[13]=200 (ATT ISO UL)"));
}

} // namespace
