// orvo-cli fields: for every model, a JSON list a standard parser reads, naming every field set
// takes for that model with its kind, unit and range, and every other field as read-only.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoHeadlessDevice.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/sim/SimulatedSerialPort.h"
#include "support/CliProcess.h"
#include "support/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// What set takes for the model's simulated device, read here as the tool reads it.
std::vector<TOrvoWritableField> writableFieldsOf(const TOrvoModel& model)
{
    TOrvoHeadlessDevice device(model.CreateDevice());
    TDevSimIdentity identity;
    identity.ModelName = model.Name.toLatin1();
    const std::shared_ptr<TSimulatedDevice> simulated = TSimulatedDevice::Create(identity);
    // Create can return null for a model the simulator has no identity for; the device is then
    // left unread and Fields sees only its default parameters, where a simulator exists the
    // conversation runs until the device reports its read complete.
    if (simulated)
        ConverseWithSimulated(device, *simulated, [&device] { return device.ReadComplete(); });
    // Derives the device information from the parameters just read, so Fields sees the same state
    // the tool would after reading a real device.
    device.Device().UpdateDeviceInformationFromParameters();
    // A model with no Fields function has nothing that set takes, so for it only the read-only
    // listing is checked.
    return model.Settings.Fields ? model.Settings.Fields(device.Device())
                                 : std::vector<TOrvoWritableField> {};
}

// Runs the real tool once per registered model and compares its JSON against the writable fields
// computed in-process for the same simulated device.
TEST(CliFields, EveryModelListsWhatSetTakesAsJson)
{
    // Without this check an empty registry would let the loop below pass without testing anything.
    ASSERT_FALSE(OrvoModels().empty());
    for (const TOrvoModel& model : OrvoModels()) {
        SCOPED_TRACE(model.Name.toStdString());
        const CliResult r = RunCli({ QStringLiteral("fields"), QStringLiteral("--model"),
            model.Name, QStringLiteral("--json") });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(document.object().value(QStringLiteral("Model")).toString(), model.Name);
        // Keys the listed entries by their name so each writable field can be looked up;
        // QMap::insert keeps the last entry if a name were listed twice.
        QMap<QString, QJsonObject> listed;
        for (const QJsonValue& v : document.object().value(QStringLiteral("fields")).toArray())
            listed.insert(v.toObject().value(QStringLiteral("name")).toString(), v.toObject());
        // Every model must list the serial number, whether or not set takes it, which covers the
        // read-only side of the listing.
        EXPECT_TRUE(listed.contains(QStringLiteral("fSerialNumber")));
        for (const TOrvoWritableField& w : writableFieldsOf(model)) {
            SCOPED_TRACE(w.Name.toStdString());
            // ASSERT rather than EXPECT, because the checks below read this entry.
            ASSERT_TRUE(listed.contains(w.Name));
            const QJsonObject f = listed.value(w.Name);
            EXPECT_TRUE(f.value(QStringLiteral("writable")).toBool());
            EXPECT_EQ(f.value(QStringLiteral("area")).toString(), w.Area);
            EXPECT_TRUE(f.value(QStringLiteral("unit")).isString());
            // The kind is compared through the shown format's key, not the stored one, because the
            // listing describes the value as a user sees and types it.
            EXPECT_EQ(
                f.value(QStringLiteral("kind")).toString(), OrvoFieldKindKey(w.ShownFormat().Kind));
            // Only number kinds carry a range, and its limits are compared after
            // OrvoFieldShownValue turns the stored Minimum and Maximum into shown units, so the
            // JSON range is in the same units as the values set accepts.
            if (w.ShownFormat().IsNumber()) {
                EXPECT_DOUBLE_EQ(f.value(QStringLiteral("minimum")).toDouble(),
                    OrvoFieldShownValue(w.ShownFormat(), w.Minimum));
                EXPECT_DOUBLE_EQ(f.value(QStringLiteral("maximum")).toDouble(),
                    OrvoFieldShownValue(w.ShownFormat(), w.Maximum));
            }
        }
    }
}

// Each list leaves out something the command needs: the model, a known model name, the value after
// --model, or the value after --port; each must exit 2 and print nothing on standard output.
TEST(CliFields, RefusesWhatItCannotList)
{
    for (const QStringList& args : { QStringList { QStringLiteral("fields") },
             QStringList { QStringLiteral("fields"), QStringLiteral("--model"),
                 QStringLiteral("NoSuchModel") },
             QStringList { QStringLiteral("fields"), QStringLiteral("--model") },
             QStringList { QStringLiteral("fields"), QStringLiteral("--model"),
                 QStringLiteral("PloverX"), QStringLiteral("--port") } }) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

} // namespace
