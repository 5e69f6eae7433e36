/*
 * Builds the named field lists that DeviceJson turns into one JSON object. Identity fields come
 * from a table of getter pointers. Synthesizer fields are closures that look up synthesizer n only
 * when they are called. DeviceJson holds the records lock, calls each field's Value only when all
 * of its pages have been decoded, and writes null otherwise.
 */
#include "devices/report/OrvoDeviceFields.h"

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/report/OrvoDeviceReport.h"

namespace {

// An empty page list returns true, so a field with no pages is always treated as known.
bool decoded(const TClassOrvoDeviceInfo& device, const QList<TOrvoCmd>& pages)
{
    for (const TOrvoCmd& p : pages) {
        if (!device.PageDecoded(p.Cmd, p.Index))
            return false;
    }
    return true;
}

// A property of synthesizer n; null for a synthesizer the device object does not have.
template <class TGet>
TOrvoDeviceField synthesizerField(int n, const char* property, QList<TOrvoCmd> pages, TGet get)
{
    // The name for n = 2 and "Channel" is "fSynthesizers[2].Channel". The synthesizer is looked up
    // inside the closure at call time, so one the device lacks at that moment yields null instead
    // of a dereference.
    return { OrvoReport::SynthesizerFieldName(n, property), std::move(pages),
        [n, get](TClassOrvoDeviceInfo& device) {
            const TClassSynthesizer41xxOrvoInfo* s = device.Synthesizer(n);
            return s ? OrvoJsonValue(get(*s)) : QJsonValue();
        } };
}

} // namespace

QJsonValue OrvoJsonValue(const QString& text)
{
    return OrvoReport::Shown(text);
}

// The value goes through its text form and back, so 1.23456 with 2 decimals becomes "1.23" and
// then 1.23, the same digits the window prints.
QJsonValue OrvoJsonDecimal(double value, int decimals)
{
    // Rounded as QString::number rounds for the window, not by a second rule of its own.
    return QString::number(value, 'f', decimals).toDouble();
}

namespace OrvoReport {

QString SynthesizerFieldName(int n, const char* property)
{
    // With n = 1 and "SynthOn" this gives "fSynthesizers[1].SynthOn"; n is printed as given, so
    // the caller's numbering from 1 carries through.
    return QStringLiteral("fSynthesizers[%1].%2").arg(n).arg(QLatin1String(property));
}

namespace {

// The base class names its identity texts fDevicetype and so on; their getters are spelled
// differently, so these names are written out.
struct TIdentityText
{
    const char* Name;
    TOrvoCmd Page;
    QString (TClassOrvoDeviceInfo::*Get)() const;
};
// Both IdentityTextNames and IdentityFields walk this table in the same order. The first four
// entries are known from identity page 0 and the description from page 1.
const TIdentityText IdentityTexts[] {
    { "fSerialNumber", OrvoPage::Init0, &TClassOrvoDeviceInfo::SerialNumber },
    { "fDevicetype", OrvoPage::Init0, &TClassOrvoDeviceInfo::DeviceType },
    { "fCustomerModel", OrvoPage::Init0, &TClassOrvoDeviceInfo::CustomerModel },
    { "fDeviceClassName", OrvoPage::Init0, &TClassOrvoDeviceInfo::DeviceClassName },
    { "fDescription", OrvoPage::Init1, &TClassOrvoDeviceInfo::Description },
};

} // namespace

QStringList IdentityTextNames()
{
    QStringList names;
    for (const TIdentityText& t : IdentityTexts)
        names << QLatin1String(t.Name);
    // fCIU is not in the table, so it is appended last, giving six names.
    return names << QStringLiteral("fCIU");
}

// Field order is the five texts, fCIU, then name, major and minor version for firmware, then the
// same three for hardware: eleven fields in all.
TOrvoDeviceFields IdentityFields()
{
    TOrvoDeviceFields fields;
    for (const TIdentityText& t : IdentityTexts)
        TOrvoDeviceRecord<TClassOrvoDeviceInfo, QString> { QLatin1String(t.Name), t.Get }.AddValue(
            fields, { t.Page });
    // The catalogue id comes from the parameter table only.
    ORVO_DEVICE_RECORD(TClassOrvoDeviceInfo, CIU).AddValue(fields, {});
    ORVO_DEVICE_RECORD(TClassOrvoDeviceInfo, FirmwareInfo)
        .AddFields(fields, { OrvoPage::Info0 },
            { ORVO_RECORD_FIELD(TFirmwareInfo, Name),
                ORVO_RECORD_FIELD(TFirmwareInfo, Version.Major),
                ORVO_RECORD_FIELD(TFirmwareInfo, Version.Minor) });
    ORVO_DEVICE_RECORD(TClassOrvoDeviceInfo, HardwareInfo)
        .AddFields(fields, { OrvoPage::Info0 },
            { ORVO_RECORD_FIELD(THardwareInfo, Name),
                ORVO_RECORD_FIELD(THardwareInfo, Version.Major),
                ORVO_RECORD_FIELD(THardwareInfo, Version.Minor) });
    return fields;
}

TOrvoDeviceFields SynthesizerFields(
    int count, const QList<TOrvoCmd>& statusPages, std::optional<TOrvoCmd> offsetPage)
{
    TOrvoDeviceFields fields;
    // Fields go synthesizer by synthesizer. A count of 2 gives four fields, or six with an offset
    // page; a count of zero or less gives none.
    for (int n = 1; n <= count; ++n) {
        fields.push_back(synthesizerField(n, "Channel", statusPages,
            [](const TClassSynthesizer41xxOrvoInfo& s) { return s.Channel(); }));
        fields.push_back(synthesizerField(n, "SynthOn", statusPages,
            [](const TClassSynthesizer41xxOrvoInfo& s) { return s.SynthOn(); }));
        // NUserOffset depends only on the offset page, not on the status pages that Channel and
        // SynthOn wait for.
        if (offsetPage)
            fields.push_back(synthesizerField(n, "NUserOffset", { *offsetPage },
                [](const TClassSynthesizer41xxOrvoInfo& s) { return s.Status().NUserOffset(); }));
    }
    return fields;
}

QJsonObject DeviceJson(
    TClassOrvoDeviceInfo& device, const QString& model, const TOrvoDeviceFields& fields)
{
    const TClassOrvoDeviceInfo::TRecordsLock lock = device.LockRecords();
    QJsonObject object;
    // "Model" is inserted first. QJsonObject::insert replaces an existing key, so a later field
    // with the same name overwrites the earlier value.
    object.insert(QStringLiteral("Model"), model);
    for (const TOrvoDeviceField& f : fields)
        object.insert(f.Name, decoded(device, f.Pages) ? f.Value(device) : QJsonValue());
    return object;
}

} // namespace OrvoReport
