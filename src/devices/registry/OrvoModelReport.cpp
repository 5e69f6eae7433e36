/*
 * Each function looks the device's model up in the registry with OrvoModelOf and uses that model's
 * own hook (Report, StatusLine, Fields or ConfigurationFile.Text) when it has one. Otherwise it
 * falls back to the shared builder in OrvoReport. OrvoModelFields only builds named closures;
 * their values are read later by DeviceJson, under the records lock, when OrvoModelJson turns them
 * into one object.
 */
#include "devices/registry/OrvoModelReport.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/report/OrvoDeviceReport.h"

#include <QTime>

// Each of these reads the records while the communication thread may be decoding a reply into
// them, so each holds the device's records lock for the whole of what it reads.

QStringList OrvoModelReport(TClassOrvoDeviceInfo& device)
{
    const auto lock = device.LockRecords();
    // Done under the lock and before the model lookup, so the lookup and the report both see the
    // device information as this call updates it.
    device.UpdateDeviceInformationFromParameters();
    const TOrvoModel* model = OrvoModelOf(device);
    return model && model->Report ? model->Report(device) : OrvoReport::GenericReport(device);
}

QString OrvoModelStatusLine(TClassOrvoDeviceInfo& device)
{
    const auto lock = device.LockRecords();
    const TOrvoModel* model = OrvoModelOf(device);
    // The clock comes first, and the model's text is appended without a separator.
    // SynthesizerStatus starts with its own space, giving for example "14:03:07 S1 on ch 12".
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
        + (model && model->StatusLine ? model->StatusLine(device)
                                      : OrvoReport::SynthesizerStatus(device));
}

TOrvoDeviceFields OrvoModelFields(TClassOrvoDeviceInfo& device)
{
    const TOrvoModel* model = OrvoModelOf(device);
    TOrvoDeviceFields fields = OrvoReport::IdentityFields();
    // The fallback passes no status pages, so each synthesizer field counts as decoded at once and
    // DeviceJson never reports it as null.
    const TOrvoDeviceFields more = model && model->Fields
        ? model->Fields(device)
        : OrvoReport::SynthesizerFields(device.SynthesizersCount(), {});
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

QJsonObject OrvoModelJson(TClassOrvoDeviceInfo& device)
{
    const auto lock = device.LockRecords();
    return OrvoReport::DeviceJson(
        device, QString::fromLatin1(device.Definition().ModelName), OrvoModelFields(device));
}

QString OrvoModelConfigurationFileText(TClassOrvoDeviceInfo& device)
{
    const TOrvoModel* model = OrvoModelOf(device);
    // An empty string stands for both cases: no model was found, or the model has no configuration
    // file.
    return model && model->ConfigurationFile.Text ? model->ConfigurationFile.Text(device)
                                                  : QString();
}
