// orvo-cli fields: every field of a model that read --json prints, with its kind, unit, range,
// edit area and whether set can write it, so a technician or a script finds what set takes
// without reading code. Ranges that depend on the device (a synthesizer's channels) are those of
// the model's simulated device as built in, read in the program; a real device may report other
// channel ranges, which set checks against the device itself.

#include "CliCommands.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoHeadlessDevice.h"
#include "devices/registry/OrvoModelRegistry.h"
#include "devices/registry/OrvoModelReport.h"
#include "devices/sim/SimulatedSerialPort.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Reads the model's simulated device in the program; bounded, so a model whose simulator cannot
// complete a reading still lists what it knows.
void readSimulated(TOrvoHeadlessDevice& device, TSimulatedDevice& simulated)
{
    // The predicate ends the conversation as soon as the device reports a complete reading.
    ConverseWithSimulated(device, simulated, [&device] { return device.ReadComplete(); });
    // Rebuilds the device information from the parameters just read, so that Settings.Fields(info)
    // sees the simulated device's values rather than those of a freshly created device.
    device.Device().UpdateDeviceInformationFromParameters();
}

// A listed field: its name from OrvoModelFields and, when set can write it, a pointer into
// CliFields' `writable` vector, null meaning read-only. The pointer is valid only while that
// vector lives.
struct TListedField
{
    QString Name;
    const TOrvoWritableField* Writable = nullptr;
};

// A read-only field yields just name and writable:false. A writable one adds kind, unit and area,
// then by kind either minimum/maximum/step/decimals, choices, or a text length, and finally the
// "takes" sentence.
QJsonObject fieldJson(const TListedField& f)
{
    QJsonObject o { { QStringLiteral("name"), f.Name },
        { QStringLiteral("writable"), f.Writable != nullptr } };
    if (!f.Writable)
        return o;
    const TOrvoWritableField& w = *f.Writable;
    const TOrvoFieldFormat format = w.ShownFormat();
    o.insert(QStringLiteral("kind"), OrvoFieldKindKey(format.Kind));
    o.insert(QStringLiteral("unit"), QString::fromUtf8(format.Unit));
    o.insert(QStringLiteral("area"), w.Area);
    if (!w.Caption.isEmpty())
        o.insert(QStringLiteral("caption"), w.Caption);
    if (format.IsNumber()) {
        o.insert(QStringLiteral("minimum"), OrvoFieldShownValue(format, w.Minimum));
        o.insert(QStringLiteral("maximum"), OrvoFieldShownValue(format, w.Maximum));
        o.insert(QStringLiteral("step"), OrvoFieldShownValue(format, format.Step - format.Offset));
        o.insert(QStringLiteral("decimals"), format.Decimals);
    } else if (format.Kind == TOrvoFieldKind::Choice) {
        QJsonArray choices;
        for (const TOrvoFieldChoice& c : format.Choices)
            choices.append(QJsonObject { { QStringLiteral("value"), c.Value },
                { QStringLiteral("caption"), QString::fromUtf8(c.Caption) } });
        o.insert(QStringLiteral("choices"), choices);
    } else if (format.IsText() && format.Length > 0) {
        o.insert(QStringLiteral("length"), format.Length);
    }
    // For a text field with an example, "takes" holds the example in place of OrvoFieldTakes'
    // sentence.
    o.insert(QStringLiteral("takes"),
        w.IsText() && !w.Example.isEmpty() ? QStringLiteral("text such as ") + w.Example
                                           : OrvoFieldTakes(format, w.Minimum, w.Maximum));
    return o;
}

// One plain-text line per field: "NAME  read-only" or "NAME  AREA: TAKES".
QString fieldLine(const TListedField& f)
{
    if (!f.Writable)
        return f.Name + QStringLiteral("  read-only");
    const TOrvoWritableField& w = *f.Writable;
    const TOrvoFieldFormat format = w.ShownFormat();
    QString takes = OrvoFieldTakes(format, w.Minimum, w.Maximum);
    // Unlike the JSON form, the example is appended in parentheses after the takes sentence rather
    // than replacing it.
    if (w.IsText() && !w.Example.isEmpty())
        takes += QStringLiteral(" (such as ") + w.Example + QLatin1Char(')');
    return QStringLiteral("%1  %2: %3").arg(f.Name, w.Area, takes);
}

} // namespace

QString CliFieldsHelp()
{
    return QStringLiteral(
        "  fields   --model NAME [--json]\n"
        "             Lists every field of the model by the name read --json prints and\n"
        "             set takes: read-only, or the edit area that writes it and what it\n"
        "             takes (kind, range and step in the units the window shows, unit,\n"
        "             choices). Ranges that depend on the device are those of the\n"
        "             model's simulated device; set checks a real device's own.\n");
}

int CliFields(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString modelName;
    bool json = false;
    // Arguments are parsed by hand, without link options: a trailing --model with no value falls
    // to the else branch and is reported as an unexpected word. A repeated --model keeps the last
    // name.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--json")) {
            json = true;
        } else if (args[i] == QLatin1String("--model") && i + 1 < args.size()) {
            modelName = args[++i];
        } else {
            return CliUsageError(
                err, QStringLiteral("fields takes --model NAME and --json, not '%1'").arg(args[i]));
        }
    }
    if (modelName.isEmpty())
        return CliUsageError(err,
            QStringLiteral("fields needs --model NAME (one of %1)").arg(OrvoModelNamesSentence()));
    const TOrvoModel* model = FindOrvoModel(modelName);
    if (!model)
        return CliUsageError(err,
            QStringLiteral("no model is called '%1' (the models are %2)")
                .arg(modelName, OrvoModelNamesSentence()));

    // The device has no port; the only identity a simulator gets is the model name. If Create
    // gives no simulator, the fields are listed from the device unread.
    TOrvoHeadlessDevice device(model->CreateDevice());
    TDevSimIdentity identity;
    identity.ModelName = model->Name.toLatin1();
    if (const std::shared_ptr<TSimulatedDevice> simulated = TSimulatedDevice::Create(identity))
        readSimulated(device, *simulated);
    TClassOrvoDeviceInfo& info = device.Device();
    // A model without a Settings.Fields function has no writable fields, so every field is listed
    // as read-only.
    const std::vector<TOrvoWritableField> writable = model->Settings.Fields
        ? model->Settings.Fields(info)
        : std::vector<TOrvoWritableField> {};
    std::vector<TListedField> listed;
    // The list follows OrvoModelFields' order, and each name takes the first writable field with
    // that name. Writable fields whose names OrvoModelFields does not give are not listed.
    for (const TOrvoDeviceField& f : OrvoModelFields(info)) {
        const auto w = std::find_if(writable.begin(), writable.end(),
            [&f](const TOrvoWritableField& x) { return x.Name == f.Name; });
        listed.push_back({ f.Name, w == writable.end() ? nullptr : &*w });
    }
    if (json) {
        QJsonArray fields;
        for (const TListedField& f : listed)
            fields.append(fieldJson(f));
        // Prints one indented object: "Model" with the model name and "fields" with the array of
        // entries.
        out << QJsonDocument(QJsonObject { { QStringLiteral("Model"), model->Name },
                                 { QStringLiteral("fields"), fields } })
                   .toJson(QJsonDocument::Indented);
        return CliOk;
    }
    out << model->Name << "\n";
    for (const TListedField& f : listed)
        out << "  " << fieldLine(f) << "\n";
    return CliOk;
}
