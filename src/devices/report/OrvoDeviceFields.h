#pragma once
// The device's decoded values for programs, one field each, named after the member that holds
// it, with the pages it comes from: a value no reply has brought yet is null, never the zero its
// record starts with. orvo-cli prints them as JSON and sets the writable ones by the same names.
//
// Names:
//   fMember              a member of the device object (fSerialNumber, fDevicetype)
//   fRecord.Member       a member of one of its records, fRecord being the member the getter
//                        Record() returns (fInfoChainUplink.Gain, fFirmwareInfo.Version.Major)
//   fSynthesizers[N].P   property P of synthesizer N, numbered from 1 as the filter definitions
//                        and the read report number them (fSynthesizers[1].Channel)
//   Getter               a value the device computes rather than holds
//                        (DownlinkCompositeOutputPower), or one the console computes from
//                        the records, by the function its window shows it with (RelaysOpen,
//                        UplinkPAForwardVolts)
//
// A model declares its records with ORVO_DEVICE_RECORD and their members with ORVO_RECORD_FIELD,
// so each name is spelled once, by the compiler, from the code it names:
//
//   const auto uplink = ORVO_DEVICE_RECORD(TClassOrvoDeviceInfoPloverFamily, InfoChainUplink);
//   uplink.AddFields(fields, { { OrvoCommand::Info, 0 } },
//       { ORVO_RECORD_FIELD(TPloverXDeviceInfo, Gain),
//           ORVO_RECORD_FIELD(TPloverXDeviceInfo, AGCRange) });

#include "link/OrvoProtocol.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class TClassOrvoDeviceInfo;

struct TOrvoDeviceField
{
    QString Name;
    // The value is known once every one of these has been decoded; with none it always is (a
    // value of the parameter table, complete once the device has been read).
    QList<TOrvoCmd> Pages;
    // Called with the device's records locked.
    std::function<QJsonValue(TClassOrvoDeviceInfo&)> Value;
};
using TOrvoDeviceFields = std::vector<TOrvoDeviceField>;

// A device text as people read it (up to its first zero byte, without surrounding blanks).
QJsonValue OrvoJsonValue(const QString& text);

// A value the console computes (volts, dBm) as its window shows it, rounded to `decimals`
// places, so a script reads the number a technician sees.
QJsonValue OrvoJsonDecimal(double value, int decimals);

// Flags as true or false, numbers as numbers, arrays as arrays of their elements.
template <class T> QJsonValue OrvoJsonValue(const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return qint64(value);
    } else {
        QJsonArray array;
        for (const auto& element : value)
            array.append(OrvoJsonValue(element));
        return array;
    }
}

// One member of a record: its name as written in the code (a nested member with its path), and
// its value.
template <class TRecord> struct TOrvoRecordField
{
    const char* Member;
    QJsonValue (*Value)(const TRecord&);
};

#define ORVO_RECORD_FIELD(Record, Member)                                                          \
    (::TOrvoRecordField<Record> {                                                                  \
        #Member, [](const Record& r) { return ::OrvoJsonValue(r.Member); } })

// A record of the device (or a single value) and the getter that returns a copy of it.
template <class TDevice, class TRecord> struct TOrvoDeviceRecord
{
    QString Name;
    TRecord (TDevice::*Get)() const;

    // "Name.Member" for each of `fields`, known once every one of `pages` has been decoded.
    void AddFields(TOrvoDeviceFields& out, const QList<TOrvoCmd>& pages,
        std::initializer_list<TOrvoRecordField<TRecord>> fields) const
    {
        for (const TOrvoRecordField<TRecord>& f : fields) {
            out.push_back({ Name + QLatin1Char('.') + QLatin1String(f.Member), pages,
                [get = Get, value = f.Value](TClassOrvoDeviceInfo& device) {
                    return value((static_cast<const TDevice&>(device).*get)());
                } });
        }
    }

    // The value itself, under Name.
    void AddValue(TOrvoDeviceFields& out, const QList<TOrvoCmd>& pages) const
    {
        out.push_back({ Name, pages, [get = Get](TClassOrvoDeviceInfo& device) {
                           return OrvoJsonValue((static_cast<const TDevice&>(device).*get)());
                       } });
    }
};

// The record the getter Device::Getter() returns, named fGetter after the member it copies.
#define ORVO_DEVICE_RECORD(Device, Getter)                                                         \
    (::TOrvoDeviceRecord<Device,                                                                   \
        std::remove_cvref_t<decltype(std::declval<const Device&>().Getter())>> {                   \
        QStringLiteral("f" #Getter), &Device::Getter })

namespace OrvoReport {

// "fSynthesizers[n].property".
QString SynthesizerFieldName(int n, const char* property);
// Identity texts, from identity pages 0 and 1 (or the parameter table once it has been read),
// and firmware and hardware with their versions, from information page 0.
TOrvoDeviceFields IdentityFields();
// The names of the identity fields that are texts (fSerialNumber, fCIU).
QStringList IdentityTextNames();
// Synthesizers 1 to `count`: Channel and SynthOn, known from `statusPages`; NUserOffset too when
// the model keeps the user offsets in the synthesizers, known from `offsetPage`.
TOrvoDeviceFields SynthesizerFields(
    int count, const QList<TOrvoCmd>& statusPages, std::optional<TOrvoCmd> offsetPage = {});
// "Model", then every field, null where a page it comes from has not been decoded. Takes the
// records lock, so the object shows one moment of the device.
QJsonObject DeviceJson(
    TClassOrvoDeviceInfo& device, const QString& model, const TOrvoDeviceFields& fields);

} // namespace OrvoReport
