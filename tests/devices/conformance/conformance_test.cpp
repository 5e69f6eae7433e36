// Every registered model, through the same checks: a simulated device of the model inside the
// test, reached through the console's real link and communication thread. Identification and a
// whole reading, the polls, the configuration file where the model has one, every page cut short
// or padded, and every fault switch of the simulator. A model that registers is checked here
// without a line of its own.

#include "ModelTestName.h"
#include "TestOnlyModel.h"

#include "devices/configfile/OrvoModelConfigurationFile.h"
#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"
#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoDeviceReport.h"
#include "devices/report/OrvoFieldSettings.h"
#include "devices/sim/SimulatedSerialPort.h"
#include "devices/window/ClassOrvoDeviceForm.h"
#include "devices/window/DeviceWindowFactory.h"
#include "link/OrvoProtocol.h"
#include "support/DeviceConversation.h"
#include "support/QStringPrinter.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>

namespace {

TDevSimIdentity identityOf(const QString& model)
{
    TDevSimIdentity identity;
    identity.ModelName = model.toLatin1();
    identity.SerialNumber = "CONF0001";
    identity.CustomerModel = "Conformance";
    return identity;
}

struct TDeclaredRequest
{
    TOrvoCmd Page;
    QByteArray Data;
};

// The requests a complete reading and the polls make, each once: every page, a page addressed
// per unit for each of the model's units, and every production block.
QList<TDeclaredRequest> declaredRequests(const TOrvoDeviceDefinition& d)
{
    std::set<std::pair<uint8_t, uint8_t>> seen;
    QList<TDeclaredRequest> requests;
    auto add = [&](TOrvoCmd c) {
        if (seen.insert({ c.Cmd, c.Index }).second)
            requests << TDeclaredRequest { c, {} };
    };
    for (const TOrvoCmd& c : d.ReadOrder)
        add(c);
    for (const TOrvoCmd& c : d.InitialRequests)
        add(c);
    for (const TOrvoPollPage& p : d.PollPages)
        add({ OrvoCommandOf(p.Kind), p.Index });
    for (const TOrvoCmd& c : d.Units.Pages) {
        for (uint8_t unit = 0; unit < d.Units.UnitCount; ++unit)
            add({ c.Cmd, OrvoUnitIndex(unit, c.Index) });
    }
    const TOrvoProductionBlocks& production = d.ProductionBlocks;
    for (uint16_t b = 0; production.Declared() && b < production.BlockCount; ++b) {
        QByteArray number;
        OrvoAppendU16(number, b);
        requests << TDeclaredRequest { { production.ReadCommand, 0 }, number };
    }
    return requests;
}

class Conformance : public ::testing::TestWithParam<QString>
{
protected:
    const TOrvoModel& Model() const { return *FindOrvoModel(GetParam()); }

    // A simulated device of the model with these faults, and a conversation with it.
    bool Connect(const std::vector<TDevSimFault>& faults = {})
    {
        fSimulated = TSimulatedDevice::Create(identityOf(GetParam()), faults);
        return fConversation.ConnectTo(
            QStringLiteral("simulated"), fSimulated->PortFactory(), 8000);
    }

    // Where the replies behind write `w`'s own reply start, counting from reply `from`, or -1
    // when it never comes. A read of a page may already be on the line when a write is queued,
    // and its reply tells the old value: only replies behind the write show what it did.
    int RepliesBehind(const TOrvoPlannedWrite& w, int from)
    {
        const TOrvoCmd written { w.Cmd, w.Index };
        if (!WaitFor([&] { return fConversation.FirstReplyOf(written, from) >= 0; }, 30000))
            return -1;
        return fConversation.FirstReplyOf(written, from) + 1;
    }

    std::shared_ptr<TSimulatedDevice> fSimulated;
    DeviceConversation fConversation;
};

TEST_P(Conformance, IdentifiesReadsEverythingAndPolls)
{
    ASSERT_TRUE(Connect());
    EXPECT_EQ(fConversation.ModelName().trimmed().toUpper(), GetParam().toUpper());
    ASSERT_TRUE(fConversation.WaitReadComplete(30000));
    TClassOrvoDeviceInfo& device = fConversation.Device<TClassOrvoDeviceInfo>();
    EXPECT_EQ(device.FramesReadPercentage(), 100);
    EXPECT_EQ(device.SerialNumber().trimmed(), QStringLiteral("CONF0001"));

    // Every polled page comes again after the reading, and is decoded; pages polled only while
    // a flag is set (a technical user's) are polled with it set.
    for (const TOrvoPollPage& p : Model().Definition->PollPages) {
        if (p.OnlyWhileFlag >= 0)
            device.SetLogicalInformation(p.OnlyWhileFlag, true);
    }
    const int from = int(fConversation.Replies().size());
    for (const TOrvoPollPage& p : Model().Definition->PollPages) {
        const TOrvoCmd page { OrvoCommandOf(p.Kind), p.Index };
        EXPECT_TRUE(WaitFor([&] { return fConversation.RepliesOf(page, from) > 0; }, 30000))
            << "page " << int(page.Cmd) << "/" << int(page.Index) << " was not polled";
        EXPECT_TRUE(device.PageDecoded(page.Cmd, page.Index))
            << "page " << int(page.Cmd) << "/" << int(page.Index);
    }

    // Followed, every unit answers its own pages and each reply is filed under its unit.
    const TOrvoUnitPages& units = Model().Definition->Units;
    if (units.UnitCount < 2)
        return;
    device.SetPolledUnits(uint16_t((1u << units.UnitCount) - 1));
    for (const TOrvoPollPage& p : Model().Definition->PollPages) {
        const uint8_t cmd = OrvoCommandOf(p.Kind);
        if (!OrvoUnitPageOf(*Model().Definition, { cmd, p.Index }))
            continue;
        for (uint8_t unit = 0; unit < units.UnitCount; ++unit) {
            const uint8_t index = OrvoUnitIndex(unit, p.Index);
            EXPECT_TRUE(WaitFor([&] { return device.PageDecoded(cmd, index); }, 30000))
                << "page " << int(cmd) << "/" << int(index) << " was not polled";
        }
    }
    EXPECT_EQ(device.FramesReadPercentage(), 100);
}

// The production blocks, asked for once the reading is complete, come back whole and in order,
// a line of text each, and leave the reading as it was.
TEST_P(Conformance, ProductionBlocksAreReadApartFromTheTable)
{
    const TOrvoProductionBlocks& production = Model().Definition->ProductionBlocks;
    if (!production.Declared())
        GTEST_SKIP() << "the model declares no production blocks";
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(fConversation.WaitReadComplete(30000));
    TClassOrvoDeviceInfo& device = fConversation.Device<TClassOrvoDeviceInfo>();
    const int readOk = device.FramesReadOkCount();
    ASSERT_TRUE(device.QueueProductionRead());
    ASSERT_TRUE(WaitFor(
        [&] { return device.ProductionBlocks().size() == std::size_t(production.BlockCount); },
        60000));
    for (const auto& [number, block] : device.ProductionBlocks()) {
        SCOPED_TRACE(number);
        EXPECT_EQ(block.size(), production.BlockSize);
        const QString line = device.TakeProductionLine();
        QByteArray expected;
        OrvoAppendU16(expected, uint16_t(number));
        EXPECT_EQ(line, QString::fromLatin1((expected + block).toHex().toUpper()));
    }
    EXPECT_TRUE(device.TakeProductionLine().isEmpty());
    EXPECT_EQ(device.FramesReadOkCount(), readOk);
    EXPECT_EQ(device.FramesReadPercentage(), 100);
}

TEST_P(Conformance, ConfigurationFileSavedThenLoadedIsHeldByTheDevice)
{
    const TOrvoModelConfigurationFile& file = Model().ConfigurationFile;
    if (!file.Text || !file.LoadPlan)
        GTEST_SKIP() << "the model's configuration file is not loaded back";
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(fConversation.WaitReadComplete(30000));
    TClassOrvoDeviceInfo& device = fConversation.Device<TClassOrvoDeviceInfo>();
    QString text;
    {
        const auto lock = device.LockRecords();
        text = file.Text(device);
    }
    const TOrvoConfigurationLoadPlan plan = file.LoadPlan(text);
    ASSERT_TRUE(plan.Complete);
    ASSERT_FALSE(plan.Writes.isEmpty());
    EXPECT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(QLatin1Char(' ')).toStdString();

    const int from = int(fConversation.Replies().size());
    ASSERT_TRUE(QueueConfigurationLoadPlan(device, plan));
    const int behind = RepliesBehind(plan.Writes.last(), from);
    ASSERT_GE(behind, 0) << "the last write was not answered";
    for (const TOrvoCmd& read : plan.Reads)
        EXPECT_TRUE(WaitFor([&] { return fConversation.RepliesOf(read, behind) > 0; }, 30000));
    const auto lock = device.LockRecords();
    for (const TOrvoPlannedWrite& w : plan.Writes)
        EXPECT_EQ(file.Reported(device, w), w.Body) << file.WriteName(w).toStdString();
}

// Every field the model lets programs write, one at a time, through the same Accept as its
// window's edit area: the new value is what the device reports once the pages read back after
// the write have come again. This runs every write body the model declares against its
// simulated device.
TEST_P(Conformance, EveryWritableFieldShowsInTheNextPoll)
{
    const TOrvoModel& model = Model();
    if (!model.Fields || !model.Settings.Fields || !model.Settings.Accept)
        GTEST_SKIP() << "the model declares no writable fields";
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(fConversation.WaitReadComplete(30000));
    TClassOrvoDeviceInfo& device = fConversation.Device<TClassOrvoDeviceInfo>();
    // The identity texts with the model's own fields: a serial number can be written too.
    auto valueOf = [&](const QString& name) { return OrvoModelJson(device).value(name); };
    std::vector<TOrvoWritableField> writable;
    {
        const auto lock = device.LockRecords();
        writable = model.Settings.Fields(device);
    }
    ASSERT_FALSE(writable.empty());
    for (const TOrvoWritableField& f : writable) {
        SCOPED_TRACE(f.Name.toStdString());
        const QJsonValue before = valueOf(f.Name);
        ASSERT_FALSE(before.isNull() || before.isUndefined());
        // A number one step of the field's on (back where it is at its largest), or a text
        // field's example, which the field must take.
        TOrvoFieldChange change { f.Name, 0, {} };
        if (f.IsText()) {
            ASSERT_TRUE(f.TextRefusal(f.Example).isEmpty()) << f.Example.toStdString();
            ASSERT_NE(before.toString(), f.Example.trimmed());
            change.Text = f.Example;
        } else {
            const int now = before.isBool() ? (before.toBool() ? 1 : 0) : before.toInt();
            const int step = f.ShownFormat().Step;
            change.Value = now + step <= f.Maximum ? now + step : now - step;
            ASSERT_NE(change.Value, now);
        }
        const int from = int(fConversation.Replies().size());
        TOrvoAcceptedWrites accepted;
        {
            const auto lock = device.LockRecords();
            accepted = model.Settings.Accept(device, f.Area, { change });
        }
        ASSERT_TRUE(accepted.Queued);
        ASSERT_FALSE(accepted.Writes.isEmpty());
        ASSERT_FALSE(accepted.ReadBacks.isEmpty());
        const int behind = RepliesBehind(accepted.Writes.last(), from);
        ASSERT_GE(behind, 0) << "the write was not answered";
        for (const TOrvoCmd& read : accepted.ReadBacks)
            ASSERT_TRUE(WaitFor([&] { return fConversation.RepliesOf(read, behind) > 0; }, 30000));
        const QJsonValue after = valueOf(f.Name);
        if (f.IsText())
            EXPECT_EQ(after.toString(), f.Example.trimmed());
        else
            EXPECT_EQ(after.isBool() ? (after.toBool() ? 1 : 0) : after.toInt(), change.Value);
    }
}

// Every control a model's window binds to a field takes what orvo-cli set takes for that field:
// the same range, step and decimals in the units it shows, the same choices, the same length.
// A window that showed one range and a program that wrote another would disagree silently.
TEST_P(Conformance, EveryBoundControlTakesWhatItsFieldTakes)
{
    const TOrvoModel& model = Model();
    std::unique_ptr<TClassOrvoDeviceGUI> window(CreateDeviceWindow(model.Name, nullptr));
    if (!window || !model.Settings.Fields)
        GTEST_SKIP() << "the model has no window or no writable fields";
    const std::shared_ptr<TSimulatedDevice> simulated
        = TSimulatedDevice::Create(identityOf(GetParam()));
    TClassOrvoDeviceInfo& device = *window->OrvoDeviceInfo();
    ConverseWithSimulated(
        *window, *simulated, [&device] { return device.FramesReadPercentage() == 100; });
    ASSERT_EQ(device.FramesReadPercentage(), 100);
    window->RefreshDeviceForm();
    window->RefreshDeviceForm();
    std::vector<TOrvoWritableField> writable;
    {
        const auto lock = device.LockRecords();
        writable = model.Settings.Fields(device);
    }
    int named = 0;
    int compared = 0;
    for (const auto& [control, name] : window->BoundFieldControls()) {
        if (name.isEmpty())
            continue;
        ++named;
        SCOPED_TRACE(name.toStdString() + " " + control->objectName().toStdString());
        const auto field = std::find_if(writable.begin(), writable.end(),
            [&name](const TOrvoWritableField& f) { return f.Name == name; });
        if (field == writable.end())
            continue; // a read-only value shown by the window
        ++compared;
        const TOrvoFieldFormat format = field->ShownFormat();
        const double minimum = OrvoFieldShownValue(format, field->Minimum);
        const double maximum = OrvoFieldShownValue(format, field->Maximum);
        const double step = OrvoFieldShownValue(format, format.Step - format.Offset);
        if (const auto* box = qobject_cast<const QDoubleSpinBox*>(control)) {
            EXPECT_DOUBLE_EQ(box->minimum(), minimum);
            EXPECT_DOUBLE_EQ(box->maximum(), maximum);
            EXPECT_DOUBLE_EQ(box->singleStep(), step);
            EXPECT_EQ(box->decimals(), format.Decimals);
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            EXPECT_EQ(spin->minimum(), minimum);
            EXPECT_EQ(spin->maximum(), maximum);
            EXPECT_EQ(spin->singleStep(), step);
        } else if (const auto* slider = qobject_cast<const QSlider*>(control)) {
            EXPECT_EQ(slider->minimum(), field->Minimum);
            EXPECT_EQ(slider->maximum(), field->Maximum);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            ASSERT_EQ(std::size_t(combo->count()), format.Choices.size());
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_EQ(combo->itemData(i).toInt(), format.Choices[std::size_t(i)].Value);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            if (format.Length > 0)
                EXPECT_EQ(edit->maxLength(), format.Length);
        } else if (qobject_cast<const QAbstractButton*>(control)) {
            EXPECT_EQ(format.Kind, TOrvoFieldKind::Flag);
        }
    }
    // Names that match no field at all would make the check above pass by comparing nothing.
    if (named > 0)
        EXPECT_GT(compared, 0) << "no bound control's field is one set takes";
}

// Every page the model asks for (a page addressed per unit from each unit, and every production
// block), as the simulated device answers it, then cut at every length, padded with junk, empty,
// one byte, and replaced by 64 KiB of junk: never a read past the reply (the sanitizer builds see
// that), never a crash, and a reply cut short, padded, empty or of one byte changes nothing that
// the whole reply set. (The 64 KiB are not a frame: the link refuses them before any decoder, so
// what they would change is not asked here.)
TEST_P(Conformance, EveryPageCutShortOrPaddedIsDecodedWithinItsEnd)
{
    const TOrvoModel& model = Model();
    std::unique_ptr<TDevSimModel> simulated = CreateDevSimModel(identityOf(GetParam()));
    std::unique_ptr<TClassOrvoDeviceInfo> device = model.CreateDevice();
    // What the model's own report shows, the whole of its records that people see.
    auto report = [&device, &model] {
        const auto lock = device->LockRecords();
        device->UpdateDeviceInformationFromParameters();
        return (model.Report ? model.Report(*device) : OrvoReport::GenericReport(*device))
            .join(QLatin1Char('\n'));
    };
    const QList<TDeclaredRequest> requests = declaredRequests(*model.Definition);
    ASSERT_FALSE(requests.isEmpty());
    for (const TDeclaredRequest& declared : requests) {
        const TOrvoCmd page = declared.Page;
        QByteArray request;
        request.append(char(page.Cmd)).append(char(page.Index)).append(declared.Data);
        SCOPED_TRACE("request " + request.toHex(' ').toStdString());
        const std::optional<QByteArray> payload = simulated->Answer(request);
        ASSERT_TRUE(payload) << "the simulated device does not answer " << int(page.Cmd) << "/"
                             << int(page.Index);
        device->ProcessOrvoFrame(BuildOrvoFrame(*payload, false));
        EXPECT_TRUE(device->PageDecoded(page.Cmd, page.Index))
            << "page " << int(page.Cmd) << "/" << int(page.Index);
        const QString whole = report();
        QList<qsizetype> changedAt;
        for (qsizetype n = 0; n < payload->size(); ++n) {
            device->ProcessOrvoFrame(BuildOrvoFrame(payload->left(n), false));
            if (report() != whole)
                changedAt << n;
        }
        EXPECT_TRUE(changedAt.isEmpty())
            << "page " << int(page.Cmd) << "/" << int(page.Index) << " changed when cut at "
            << changedAt.size() << " lengths, the first " << changedAt.value(0);
        device->ProcessOrvoFrame(BuildOrvoFrame(*payload + QByteArray(16, char(0xA5)), false));
        device->ProcessOrvoFrame(QByteArray());
        device->ProcessOrvoFrame(QByteArray(1, char(page.Cmd)));
        EXPECT_EQ(report(), whole) << "page " << int(page.Cmd) << "/" << int(page.Index);
        // Junk the link would refuse (no frame at all) is still decoded within its end.
        device->ProcessOrvoFrame(QByteArray(65536, char(0x5A)));
        report();
    }
}

struct TFaultCase
{
    const char* Fault;
    // The conversation survives the fault and completes the reading.
    bool Completes;
};

// Each fault switch of the simulator on a few requests: the reading still completes (the link
// asks again), or, for a hang-up, the communication thread ends; never a hang.
TEST_P(Conformance, EveryFaultSwitchGivesABoundedOutcome)
{
    const TFaultCase cases[] {
        { "noreply@4-6", true },
        { "badcrc@4-6", true },
        { "split=20@4", true },
        { "garbage=7@4-5", true },
        { "wrongpage@4-6", true },
        { "alarm@4-", true },
        { "hangup@6", false },
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Fault);
        QString error;
        const std::optional<TDevSimFault> fault
            = ParseDevSimFault(QString::fromLatin1(c.Fault), &error);
        ASSERT_TRUE(fault) << error.toStdString();
        fConversation.Disconnect();
        const bool connected = Connect({ *fault });
        if (c.Completes) {
            ASSERT_TRUE(connected);
            EXPECT_TRUE(fConversation.WaitReadComplete(60000));
        } else {
            // The device may go before or after identification; either way the thread ends.
            EXPECT_TRUE(WaitFor(
                [&] {
                    return fConversation.Thread()
                        && (fConversation.Thread()->Ended()
                            || fConversation.Thread()->isFinished());
                },
                60000));
            EXPECT_TRUE(fSimulated->HungUp());
        }
    }
}

// The ThreadSanitizer run's models: every family once, by its first model, and the test-only
// model, which has no family, for itself.
TEST(TestOnlyModel, OnePerFamilyTakesEachFamilyOnce)
{
    const QStringList chosen = OrvoModelNamesOnePerFamily();
    EXPECT_TRUE(chosen.contains(QString::fromLatin1(TestOnlyModelName)));
    QStringList families;
    for (const TOrvoModel& m : OrvoModels()) {
        const QString family = m.Family.isEmpty() ? m.Name : m.Family;
        if (!families.contains(family))
            families << family;
    }
    ASSERT_EQ(chosen.size(), families.size());
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        const TOrvoModel* m = FindOrvoModel(chosen[i]);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Family.isEmpty() ? m->Name : m->Family, families[i])
            << chosen[i].toStdString();
    }
    for (const char* builtIn : { "PloverX", "HeronK", "SwiftZ" })
        EXPECT_TRUE(chosen.contains(QString::fromLatin1(builtIn))) << builtIn;
}

// The model registered only in this program has a window from the factory, a simulated device
// and a row in every check above, with nothing outside its folder naming it.
TEST(TestOnlyModel, IsKnownToTheWindowFactoryAndTheSimulator)
{
    EXPECT_TRUE(OrvoModelNames().contains(QString::fromLatin1(TestOnlyModelName)));
    EXPECT_TRUE(DeviceWindowModelNames().contains(QString::fromLatin1(TestOnlyModelName)));
    std::unique_ptr<TClassOrvoDeviceGUI> window(
        CreateDeviceWindow(QString::fromLatin1(TestOnlyModelName).toLower(), nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(TestOnlyModelName));
    ASSERT_NE(window->OrvoDeviceInfo(), nullptr);
    EXPECT_NE(dynamic_cast<TClassOrvoDeviceInfoTestOnly*>(window->OrvoDeviceInfo()), nullptr);
    TDevSimIdentity identity;
    identity.ModelName = TestOnlyModelName;
    EXPECT_EQ(CreateDevSimModel(identity)->Name(), QString::fromLatin1(TestOnlyModelName));
}

// Each unit of the test-only meter reports values of its own, so a reply filed under another
// unit than the one that sent it shows.
TEST(TestOnlyModel, EachUnitsReplyIsFiledUnderThatUnit)
{
    std::unique_ptr<TDevSimModel> simulated
        = CreateDevSimModel(identityOf(QString::fromLatin1(TestOnlyModelName)));
    TClassOrvoDeviceInfoTestOnly meter;
    for (uint8_t unit = 0; unit < TestOnlyUnitCount; ++unit) {
        const QByteArray request = QByteArray(1, char(OrvoCommand::Status))
            + char(OrvoUnitIndex(unit, TestOnlyUnitPage));
        const std::optional<QByteArray> payload = simulated->Answer(request);
        ASSERT_TRUE(payload);
        meter.ProcessOrvoFrame(BuildOrvoFrame(*payload, false));
    }
    for (uint8_t unit = 0; unit < TestOnlyUnitCount; ++unit) {
        EXPECT_EQ(meter.Unit(unit).Level, 10 + unit) << int(unit);
        EXPECT_EQ(meter.Unit(unit).Hours, 0x1000 + 0x111 * unit) << int(unit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RegisteredModels, Conformance, ::testing::ValuesIn(ConformanceModelNames()), ModelTestName);

} // namespace
