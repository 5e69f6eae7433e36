/*
 * Declares the fields of a Heron configuration record, grouped by the pages they are read from.
 * Small builders chain range, display format, edit area, caption and live-write page onto each
 * field. ConfigurationFieldGroups picks the groups by member: HeronK takes its nine bytes from
 * config page 3 and gets no page-2 group. HeronL adds a millisecond timer and a power-saving time
 * with no page. The other members get the power-saving time and the Hardware page's numbers and
 * flags. ConfigurationFields flattens the same groups into one list in group order.
 */
#include "devices/models/heron/HeronFieldLists.h"

#include "devices/report/OrvoDeviceFields.h"

#include <cstddef>

namespace Heron {

namespace {

using R = THeronNConfigurableInformation;
using namespace OrvoPage;

// Names each field with the record prefix, giving names such as
// "fDeviceConfigurableInformation.PowerSavingTimetoReactivate".
#define HERON_CONFIG_ENTRY(Member) ORVO_FIELD_ENTRY(R, "fDeviceConfigurableInformation.", Member)

// Written at once as its control changes: page 0 (HeronK's page 3) for the synthesizer offsets
// and the nine offset, DAC and coefficient bytes, page 2 for the power table's offsets and power
// saving. The Hardware page's controls are written only by the Accept.
constexpr int NineBytesPage = 0;
constexpr int PowerSavingPage = 2;

// Sets no range of its own; the field is edited in the configuration area and written to page 0 as
// soon as it changes.
TConfigurationField nineByte(TConfigurationField f, const char* caption)
{
    return std::move(f)
        .Shown(OrvoIntegerFormat())
        .In(ConfigurationArea)
        .Titled(QString::fromUtf8(caption))
        .LiveWrite(NineBytesPage);
}

// Power-table offsets take 0 to 59 and are written to page 2 as soon as they change.
TConfigurationField powerTableOffset(TConfigurationField f, const char* caption)
{
    return std::move(f)
        .Range(0, 59)
        .Shown(OrvoIntegerFormat())
        .In(ConfigurationArea)
        .Titled(QString::fromUtf8(caption))
        .LiveWrite(PowerSavingPage);
}

// A number of the Hardware page: written by the Accept, or only shown and kept (area empty).
TConfigurationField hardwareNumber(
    TConfigurationField f, int maximum, const char* caption, const QString& area = QString())
{
    // Takes no live-write page, so these values reach the device only with the Accept; the maximum
    // is 255 or 65535, as the callers pass it.
    return std::move(f)
        .Range(0, maximum)
        .Shown(OrvoIntegerFormat())
        .In(area)
        .Titled(QString::fromUtf8(caption));
}

TConfigurationField hardwareFlag(
    TConfigurationField f, const char* caption, const QString& area = QString())
{
    return std::move(f).Shown(OrvoFlagFormat()).In(area).Titled(QString::fromUtf8(caption));
}

TConfigurationField synthesizerOffset(int n)
{
    // n counts from 1, so synthesizer 1 is array entry 0.
    const std::size_t i = std::size_t(n - 1);
    TConfigurationField f;
    f.Field.Name = OrvoReport::SynthesizerFieldName(n, "NUserOffset");
    f.Get = [i](const R& c) { return int64_t(c.Synthesizer[i].UserOffset); };
    // The stored value is an int16_t, and the range of plus or minus 32000 keeps every accepted
    // value inside it.
    f.Set = [i](R& c, int64_t v) { c.Synthesizer[i].UserOffset = int16_t(v); };
    f.Json = [i](const R& c) { return OrvoJsonValue(c.Synthesizer[i].UserOffset); };
    return std::move(f)
        .Range(-SynthesizerOffsetLimit, SynthesizerOffsetLimit)
        .Shown(OrvoIntegerFormat())
        .In(ConfigurationArea)
        .LiveWrite(NineBytesPage);
}

} // namespace

const QString PowerSavingTimeField
    = QStringLiteral("fDeviceConfigurableInformation.PowerSavingTimetoReactivate");

namespace {

TConfigurationField powerSavingTime(const QString& area)
{
    TConfigurationField f = HERON_CONFIG_ENTRY(PowerSavingTimetoReactivate);
    // Checks, in debug builds, that the name the macro builds matches the exported constant that
    // the configuration file uses to find this field.
    Q_ASSERT(f.Name() == PowerSavingTimeField);
    return std::move(f)
        .Shown(PowerSavingTimeFormat)
        .In(area)
        .Titled(QStringLiteral("Time To Turn Off"))
        .LiveWrite(PowerSavingPage);
}

} // namespace

std::vector<TConfigurationFieldGroup> ConfigurationFieldGroups(
    THeronMember member, int synthesizers)
{
    const bool k = member == THeronMember::K;
    const bool l = member == THeronMember::L;
    std::vector<TConfigurationFieldGroup> groups;
    // Alarms enabled is reported with status page 0; no format, area or caption is set for it
    // here.
    groups.push_back({ { Status0 }, { HERON_CONFIG_ENTRY(AlarmsEnabled) } });
    // HeronK reports the nine offset, DAC and coefficient bytes on config page 3, the others on
    // page 0.
    groups.push_back({ { k ? Config3 : Config0 },
        {
            nineByte(HERON_CONFIG_ENTRY(AttenuationUplinkOffset), "Att. Offset UL"),
            nineByte(HERON_CONFIG_ENTRY(AttenuationDownlinkOffset), "Att. Offset DL"),
            nineByte(HERON_CONFIG_ENTRY(AttenuationIsoCtrlUplinkOffset), "Att. Offset Iso. UL"),
            nineByte(HERON_CONFIG_ENTRY(AttenuationIsoCtrlDownlinkOffset), "Att. Offset Iso. DL"),
            nineByte(HERON_CONFIG_ENTRY(AGCUplink_DACReference), "AGC UL DAC Ref."),
            nineByte(HERON_CONFIG_ENTRY(AGCDownlink_DACReference), "AGC DL DAC Ref."),
            nineByte(HERON_CONFIG_ENTRY(Door_DACReference), "Door DAC Ref."),
            nineByte(HERON_CONFIG_ENTRY(CoeffpaULTemperature), "Temp. Coeff. PA UL"),
            nineByte(HERON_CONFIG_ENTRY(CoeffpaDLTemperature), "Temp. Coeff. PA DL"),
        } });
    // Every member but HeronK reports power-table offsets and power saving on config page 2.
    if (!k)
        groups.push_back({ { Config2 },
            {
                powerTableOffset(HERON_CONFIG_ENTRY(OffsetPowerTable_UL), "Offset PowerTable UL"),
                powerTableOffset(HERON_CONFIG_ENTRY(OffsetPowerTable_DL), "Offset PowerTable DL"),
                powerTableOffset(HERON_CONFIG_ENTRY(OffsetPowerTable_ULPowerOff), "UL PowerOff"),
                powerTableOffset(HERON_CONFIG_ENTRY(OffsetPowerTable_ULPowerOn), "UL PowerOn"),
                HERON_CONFIG_ENTRY(PowerSavingEnabled)
                    .Shown(OrvoFlagFormat())
                    .In(ConfigurationArea)
                    .Titled(QStringLiteral("PowerSaving"))
                    .LiveWrite(PowerSavingPage),
            } });
    if (l) {
        // HeronL keeps its power-saving time in milliseconds, which its window does not show;
        // the window's time control is kept with the record and goes nowhere.
        groups.push_back({ { Config2 },
            { HERON_CONFIG_ENTRY(TimerToTurnOffms)
                    .Shown(OrvoIntegerFormat("ms"))
                    .In(ConfigurationArea)
                    .LiveWrite(PowerSavingPage) } });
        // A group with no pages: the time is kept with the record but has an empty area and is not
        // printed by read --json.
        groups.push_back({ {}, { powerSavingTime(QString()) } });
    }
    // HeronM, HeronN and HeronQ_T also get the Hardware page's settings.
    if (!k && !l) {
        groups.push_back({ { Config2 },
            {
                powerSavingTime(ConfigurationArea),
                hardwareNumber(HERON_CONFIG_ENTRY(OverloadInitValue), 255, "Overload Init Value",
                    ConfigurationArea),
                hardwareNumber(HERON_CONFIG_ENTRY(Rs485SlaveAddress), 255, "RS485 Slave Address",
                    ConfigurationArea),
                hardwareFlag(HERON_CONFIG_ENTRY(TemperatureSensor_Enabled), "Temperature Sensor",
                    ConfigurationArea),
                hardwareNumber(
                    HERON_CONFIG_ENTRY(OverloadReconnectValue), 255, "Overload Reconnect Value"),
                hardwareNumber(HERON_CONFIG_ENTRY(AdBatteryLevelOK), 65535, "AD Battery Level OK"),
                hardwareNumber(HERON_CONFIG_ENTRY(AdTemperatureOK), 65535, "AD Temperature OK"),
                // The window picks the rates from its list of rates.
                HERON_CONFIG_ENTRY(BaudRateLinkRs232).Titled(QStringLiteral("RS 232 BaudRate")),
                HERON_CONFIG_ENTRY(BaudRateLinkRs485).Titled(QStringLiteral("RS 485 Baud Rate")),
                hardwareFlag(HERON_CONFIG_ENTRY(Rs485IsSlave), "Device RS485"),
                hardwareFlag(HERON_CONFIG_ENTRY(PowerAmplifiers_Enabled), "Power Amplifiers"),
                hardwareFlag(HERON_CONFIG_ENTRY(PowerSaving_ShowInformation),
                    "Show PowerSaving Information"),
            } });
        // No pages, so read --json does not print these flags; they are edited only in the window.
        groups.push_back({ {},
            {
                hardwareFlag(HERON_CONFIG_ENTRY(OverloadCheck_Enabled), "Overload Check"),
                hardwareFlag(HERON_CONFIG_ENTRY(OverloadCheck_OnlyAGC), "Overload Only AGC"),
                hardwareFlag(HERON_CONFIG_ENTRY(IsolationCheck_Enabled), "Isolation Check"),
                hardwareFlag(HERON_CONFIG_ENTRY(OffsetDrivenByTemperature_Enabled),
                    "Offset Driven by Temperature"),
                hardwareFlag(HERON_CONFIG_ENTRY(PaStatus_ShowInformation), "PA Status Information"),
                hardwareFlag(HERON_CONFIG_ENTRY(PaPower_ShowInformation), "PA Power Information"),
            } });
    }
    // Printed with the synthesizers, from the page that reports them.
    TConfigurationFieldGroup offsets;
    // With zero synthesizers the group stays empty but is still added, so the offsets group is
    // always the last one.
    for (int n = 1; n <= synthesizers; ++n)
        offsets.Fields.push_back(synthesizerOffset(n));
    groups.push_back(std::move(offsets));
    return groups;
}

TConfigurationFieldList ConfigurationFields(THeronMember member, int synthesizers)
{
    TConfigurationFieldList fields;
    // The returned vector is a temporary that lives for the whole loop, so its fields can be moved
    // out.
    for (TConfigurationFieldGroup& group : ConfigurationFieldGroups(member, synthesizers)) {
        for (TConfigurationField& f : group.Fields)
            fields.push_back(std::move(f));
    }
    return fields;
}

} // namespace Heron
